#include <QtTest>
#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>

#include "faulty_ops.h"
#include "folder_entries.h"
#include "message_recorder.h"
#include "named_files.h"
#include "read_file.h"
#include "undo_last_run.h"
#include "undo_run.h"
#include "write_output_file.h"
#include "write_plan.h"

// Every step of the output file's write, the trash, the journal and undo
// failing in turn (out of space, a disk error, a name the volume refuses,
// another file system) or killed before it: no file is lost, a failure is
// told in Russian and never as success, and what a kill leaves is taken
// back by the next undo.
using namespace kvero;
using testsupport::FolderEntries;
using testsupport::ReadFile;

namespace {

void Write(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

// Runs `step` with its call numbered `failAt` failing with `error`, or, for
// FaultyOps::kKilled, in a child process that dies before that call, as a
// killed program does. False when `step` made fewer calls.
template <typename Step>
bool WithFault(int failAt, int error, Step step)
{
    if (error != FaultyOps::kKilled) {
        FaultyOps ops(failAt, error);
        step(ops);
        return ops.reached();
    }
    const pid_t child = ::fork();
    if (child == 0) {
        FaultyOps ops(failAt, error);
        step(ops);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == FaultyOps::kKilled;
}

void AddFaultRows(const QList<std::pair<const char*, bool>>& cases)
{
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("withOld");
    const std::pair<const char*, int> errors[] = {
        {"ENOSPC", ENOSPC}, {"EIO", EIO}, {"EINVAL", EINVAL}, {"EXDEV", EXDEV}, {"killed", FaultyOps::kKilled}};
    for (const auto& [name, error] : errors) {
        for (const auto& [what, withOld] : cases) QTest::addRow("%s, %s", name, what) << error << withOld;
    }
}

const QByteArray kOldPage = "<p>old page</p>";
const QByteArray kNewPage = "<p>new page</p>";

}  // namespace

class FileFaultsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void outputFile_data();
    void outputFile();
    void journal_data();
    void journal();
    void undo_data();
    void undo();

private:
    void fresh();

    QTemporaryDir root_;
    testsupport::MessageRecorder messages_;
    QString source_;
    QString output_;
    QString trash_;
    QString journalPath_;
};

void FileFaultsTest::initTestCase()
{
    QVERIFY(root_.isValid());
    // The journal, and the trash of the home folder's file system, below the test's own folder.
    const std::pair<const char*, const char*> places[] = {{"XDG_STATE_HOME", "/state"}, {"HOME", ""}, {"XDG_DATA_HOME", "/data"}};
    for (const auto& [variable, folder] : places) qputenv(variable, QFile::encodeName(root_.path() + folder));
    source_ = root_.path() + "/source/";
    output_ = root_.path() + "/output/";
    trash_ = root_.path() + "/data/Trash/";
    journalPath_ = JournalPath("test");
}


void FileFaultsTest::fresh()
{
    for (const QString& folder : {source_, output_, trash_, root_.path() + "/state/"}) QDir(folder).removeRecursively();
    QDir().mkpath(source_);
    QDir().mkpath(output_);
}

void FileFaultsTest::outputFile_data() { AddFaultRows({{"a new name", false}, {"over an old file", true}}); }

// The page written over an old one or under a new name, each step failing
// in turn: written and recorded (or the journal's failure told), or not
// written with the old page at its name; killed, the old page is at its
// name or in the trash with its record.
void FileFaultsTest::outputFile()
{
    QFETCH(int, error);
    QFETCH(bool, withOld);
    const QString page = output_ + "index.html";
    for (int failAt = 1;; ++failAt) {
        fresh();
        if (withOld) Write(page, kOldPage);
        OutputWrite written;
        QString journalError;
        const bool reached = WithFault(failAt, error, [&](FileOps& ops) {
            RunJournal journal(journalPath_, QFile::encodeName(source_), QFile::encodeName(output_), ops);
            written = WriteOutputFile(QFile::encodeName(output_), "index.html", kNewPage, journal, std::nullopt, ops);
            journalError = journal.error();
        });
        const QString step = QStringLiteral("step %1").arg(failAt);
        if (!reached) {
            QVERIFY2(error == FaultyOps::kKilled || (written.ok && journalError.isEmpty()), qPrintable(step));
            break;
        }
        const QByteArray now = ReadFile(page);
        const bool oldTrashed = ReadFile(trash_ + "files/index.html") == kOldPage &&
                                FolderEntries(trash_ + "info") == QStringList{"index.html.trashinfo"};
        if (withOld) QVERIFY2(now == kOldPage || oldTrashed, qPrintable(step));
        if (error == FaultyOps::kKilled) {
            QVERIFY2(now.isEmpty() || now == kOldPage || now == kNewPage, qPrintable(step));
            continue;
        }
        if (written.ok) {
            QVERIFY2(now == kNewPage, qPrintable(step));
            QCOMPARE(written.replaced, withOld);
            QVERIFY2(!withOld || oldTrashed, qPrintable(step));
            // Recorded for an undo, or the run tells that it cannot be undone.
            const JournalRead read = ReadJournal(journalPath_);
            QVERIFY2(!journalError.isEmpty() || (read.state == JournalRead::State::Read && read.entries.size() == 1), qPrintable(step));
        } else {
            QVERIFY2(written.error.startsWith("не удалось записать файл " + page + ": "), qPrintable(written.error));
            QVERIFY2(now == (withOld ? kOldPage : QByteArray()) || written.error.contains("прежний файл в корзине"),
                     qPrintable(step + written.error));
            QCOMPARE(FolderEntries(output_), withOld ? QStringList{"index.html"} : QStringList());
        }
    }
}

void FileFaultsTest::journal_data() { AddFaultRows({{"written", false}}); }

// A journal of moves that spans more than a block, written and read back,
// each step failing in turn: read back whole, or its failure told when
// written; read back it holds the entries recorded, in order, and a journal
// that cannot be read to its end is never taken for a shorter one.
void FileFaultsTest::journal()
{
    QFETCH(int, error);
    QList<QByteArray> names;
    for (int i = 0; i < 3000; ++i) names << QByteArray::number(i).rightJustified(200, 'x') + ".txt";
    for (int failAt = 1;; ++failAt) {
        fresh();
        QString journalError;
        const bool reached = WithFault(failAt, error, [&](FileOps& ops) {
            RunJournal journal(journalPath_, QFile::encodeName(source_), QFile::encodeName(output_), ops);
            for (const QByteArray& name : names) journal.record(TransferMode::Move, name, name, FileIdentity{1, 2, 3, 4});
            journalError = journal.error();
        });
        const QString step = QStringLiteral("writing, step %1").arg(failAt);
        const JournalRead read = ReadJournal(journalPath_);
        if (!reached) {
            QCOMPARE(read.state, JournalRead::State::Read);
            QCOMPARE(read.entries.size(), names.size());
            break;
        }
        if (error != FaultyOps::kKilled && journalError.isEmpty()) {
            QCOMPARE(read.state, JournalRead::State::Read);
            QVERIFY2(read.entries.size() == names.size(), qPrintable(step));
        }
        for (qsizetype i = 0; read.state == JournalRead::State::Read && i < read.entries.size(); ++i)
            QCOMPARE(read.entries[i].newPath, QFile::encodeName(output_) + names[i]);
    }
    for (int failAt = 1;; ++failAt) {
        JournalRead read;
        const bool reached = WithFault(failAt, error, [&](FileOps& ops) { read = ReadJournal(journalPath_, ops); });
        if (!reached) break;
        if (error != FaultyOps::kKilled && read.state == JournalRead::State::Read)
            QVERIFY2(read.entries.size() == names.size(), qPrintable(QStringLiteral("reading, step %1").arg(failAt)));
    }
}

void FileFaultsTest::undo_data() { AddFaultRows({{"moved", false}, {"copied", true}}); }

// Three files moved or copied to another folder and a page written over an
// old one, then undone with each step failing in turn: each file is taken
// back or left as it is and named with why; after the next undo every file
// is where it was before the run.
void FileFaultsTest::undo()
{
    QFETCH(int, error);
    QFETCH(bool, withOld);
    const bool copied = withOld;
    const QStringList names{"a.txt", "b.txt", "c.txt"};
    for (int failAt = 1;; ++failAt) {
        fresh();
        MakeFiles(source_, names);
        Write(output_ + "index.html", kOldPage);
        {
            RunPlan plan{QFile::encodeName(source_), QFile::encodeName(output_), ClashFormat::Spaced, {}, {}};
            for (const QString& name : names)
                plan.files << PlanFile(0, name, QFile::encodeName(name), {name.chopped(4), "txt", true},
                                       copied ? TransferMode::Copy : TransferMode::Move);
            AssignTargetNames(plan, TakenNames(QFile::encodeName(output_)));
            RunJournal journal(journalPath_, plan.sourceFolder, plan.outputFolder);
            for (const TransferResult& result : WritePlan(plan, journal, [](qsizetype) {})) QVERIFY(result.ok);
            QVERIFY(WriteOutputFile(plan.outputFolder, "index.html", kNewPage, journal).ok);
        }
        UndoOutcome outcome;
        const bool reached = WithFault(failAt, error, [&](FileOps& ops) {
            const JournalRead read = ReadJournal(journalPath_, ops);
            UndoneMarks marks(journalPath_, read, ops);
            outcome = UndoRun(read, marks, {}, ops);
        });
        const QString step = QStringLiteral("step %1").arg(failAt);
        if (!reached) {
            QVERIFY(error == FaultyOps::kKilled || (outcome.takenBack == 4 && outcome.left.isEmpty()));
            break;
        }
        if (error != FaultyOps::kKilled) {
            QVERIFY2(outcome.takenBack + outcome.left.size() <= 4, qPrintable(step));
            for (const QString& line : outcome.left)
                QVERIFY2(line.contains(QRegularExpression(" - [а-яё]")), qPrintable(line));
        }
        // The undo that follows a faulty one is answered yes.
        UndoLastRun("test", QFile::encodeName(source_), {{}, [](const QString&) { return true; }, {}});
        QVERIFY2(FolderEntries(source_) == names, qPrintable(step + ": " + FolderEntries(source_).join(", ")));
        for (const QString& name : names) QCOMPARE(ReadFile(source_ + name), name.toUtf8());
        QVERIFY2(FolderEntries(output_) == QStringList{"index.html"}, qPrintable(step + ": " + FolderEntries(output_).join(", ")));
        QVERIFY2(ReadFile(output_ + "index.html") == kOldPage, qPrintable(step));
        QCOMPARE(FolderEntries(trash_ + "files").size(), copied ? 3 : 0);
    }
}

QTEST_GUILESS_MAIN(FileFaultsTest)
#include "tst_file_faults.moc"
