#include <QtTest>
#include <csignal>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "needs_root.h"
#include "folder_entries.h"
#include "read_file.h"
#include "failure_line.h"
#include "message_recorder.h"
#include "carry_out_run.h"
#include "killed_run.h"
#include "named_files.h"
#include "raw_name_files.h"
#include "text_file.h"
#include "undo_last_run.h"
#include "undo_run.h"
#include "write_output_file.h"
#include "write_plan.h"

using namespace kvero;

namespace {

QByteArray Hash(const QByteArray& data) { return QCryptographicHash::hash(data, QCryptographicHash::Sha1); }

// Gives every name of `names` the base name "new" in `output`: a.txt -> new.txt, new 1.txt, ...
RunPlan PlanOf(const QString& source, const QString& output, TransferMode mode, const QStringList& names)
{
    RunPlan plan{QFile::encodeName(source), QFile::encodeName(output), ClashFormat::Spaced, {}, {}};
    for (const QString& name : names)
        plan.files << PlanFile(0, name, QFile::encodeName(name), {"new", "txt", true}, mode);
    AssignTargetNames(plan, TakenNames(QFile::encodeName(output)));
    return plan;
}

UndoOutcome Undo(const QString& journalPath)
{
    const JournalRead read = ReadJournal(journalPath);
    UndoneMarks marks(journalPath, read);
    return UndoRun(read, marks);
}

QByteArray Pattern(int size, char seed)
{
    QByteArray data(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i) data[i] = char(seed + i * 13 + i / 5003);
    return data;
}

// A small tmpfs at `folder` for the length of a test; false where the machine does not allow it.
struct SmallMount {
    QByteArray path;
    bool mount(const QString& folder, const char* size)
    {
        QDir().mkpath(folder);
        path = QFile::encodeName(folder);
        const QByteArray options = QByteArray("size=") + size;
        if (::mount("tmpfs", path.constData(), "tmpfs", 0, options.constData()) == 0) return true;
        path.clear();
        return false;
    }
    ~SmallMount()
    {
        if (!path.isEmpty()) ::umount2(path.constData(), MNT_DETACH);
    }
};

}  // namespace

class UndoRunTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void takesBackWhatTheRunDid_data();
    void takesBackWhatTheRunDid();
    void takesBackNamesOfAnyBytes_data();
    void takesBackNamesOfAnyBytes();
    void leavesAloneWhatChanged_data();
    void leavesAloneWhatChanged();
    void refusesJournalsNotOfThisRun_data();
    void refusesJournalsNotOfThisRun();
    void secondUndoHasNothingToTakeBack();
    void takesBackARunKilledHalfWay();
    void undoAcrossFileSystemsKilledMidCopy();
    void failedUndoKeepsWhatIsLeft();
    void undoFinishesAKilledInPlaceRunFirst();
    void takesBackAWrittenFile_data();
    void takesBackAWrittenFile();
    void writeThatDoesNotFitLeavesTheOldFile();
    void stopsBetweenFiles_data();
    void stopsBetweenFiles();
    void runOrUndoStopsBetweenFiles_data();
    void runOrUndoStopsBetweenFiles();

private:
    // An undo of the last run in the source folder, its messages and
    // questions recorded, every question answered yes.
    void undoLastRun(const JobSteps& steps = {})
    {
        const JobHost host{steps,
                           [this](const QString& text) {
                               questions_ << text;
                               return true;
                           },
                           [this](const ListingMessage& message) { messages_.texts << message.text(); }};
        if (const ListingMessage end = UndoLastRun("test", QFile::encodeName(source_), host); !end.text().isEmpty())
            messages_.texts << end.text();
    }

    QTemporaryDir root_;
    QString source_;
    QString output_;
    QString journalPath_;
    testsupport::MessageRecorder messages_;
    QStringList questions_;
};

void UndoRunTest::init()
{
    QVERIFY(root_.isValid());
    qputenv("XDG_STATE_HOME", QFile::encodeName(root_.path() + "/state"));
    // The trash of a file on the home folder's file system is the one in XDG_DATA_HOME.
    qputenv("HOME", QFile::encodeName(root_.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(root_.path() + "/data"));
    source_ = root_.path() + "/source/";
    output_ = root_.path() + "/output/";
    QDir().mkpath(output_);
    journalPath_ = JournalPath("test");
    QCOMPARE(journalPath_, root_.path() + "/state/kvero/test.journal");
    messages_.clear();
    questions_.clear();
}

void UndoRunTest::cleanup()
{
    QDir(root_.path()).removeRecursively();
    QDir().mkpath(root_.path());
}

void UndoRunTest::takesBackWhatTheRunDid_data()
{
    QTest::addColumn<bool>("inPlace");
    QTest::addColumn<bool>("copy");
    QTest::newRow("rename in place") << true << false;
    QTest::newRow("move to another folder") << false << false;
    QTest::newRow("copy to another folder") << false << true;
}

// Three files that all come out as "new.txt", one of them over its own name
// in place: after the undo every file has its old name and folder,
// and copies are in the trash, not deleted.
void UndoRunTest::takesBackWhatTheRunDid()
{
    QFETCH(bool, inPlace);
    QFETCH(bool, copy);
    const QStringList names{"a.txt", "new.txt", "z.txt"};
    MakeFiles(source_, names);
    const QString output = inPlace ? source_ : output_;
    const RunPlan plan = PlanOf(source_, output, copy ? TransferMode::Copy : TransferMode::Move, names);
    {
        RunJournal journal(journalPath_, QFile::encodeName(source_), QFile::encodeName(output));
        for (const TransferResult& result : WritePlan(plan, journal, [](qsizetype) {})) QVERIFY(result.ok);
        QVERIFY(journal.error().isEmpty());
    }
    QCOMPARE(testsupport::FolderEntries(output), QStringList({"new 1.txt", "new 2.txt", "new.txt"}));

    // A file that kept its name and folder has nothing to take back.
    const int placed = inPlace ? 2 : 3;
    undoLastRun();
    QCOMPARE(questions_.size(), 1);
    QVERIFY(questions_[0].contains(QString("Файлов: %1.").arg(placed)));
    QCOMPARE(messages_.texts, QStringList({QString("Отменено файлов: %1 из %1.").arg(placed)}));
    QCOMPARE(testsupport::FolderEntries(source_), names);
    for (const QString& name : names) QCOMPARE(testsupport::ReadText(source_ + name), name);
    if (!inPlace) QCOMPARE(testsupport::FolderEntries(output_), QStringList());
    const QStringList trashed = testsupport::FolderEntries(root_.path() + "/data/Trash/files/");
    QCOMPARE(trashed.size(), copy ? 3 : 0);
    QVERIFY(!QFile::exists(journalPath_));
}

void UndoRunTest::takesBackNamesOfAnyBytes_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("spaces and percent signs") << QByteArray("50% off %41 .txt");
    QTest::newRow("line break and tab") << QByteArray("a\nb\tc.txt");
    QTest::newRow("control character and DEL") << QByteArray("a\x01\x7f.txt");
    QTest::newRow("UTF-8") << QByteArray("Песня.mp3");
    QTest::newRow("Windows-1251") << QByteArray("\xcf\xe5\xf1\xed\xff.mp3");
}

// A file whose name holds what separates the journal's fields and lines,
// in a folder whose name does too (and is in Windows-1251), renamed in
// place and moved: the journal gives both paths back byte for byte.
void UndoRunTest::takesBackNamesOfAnyBytes()
{
    QFETCH(QByteArray, name);
    const RawTemporaryFolder raw;  // removed by bytes: a text path cannot name the folder
    const QByteArray folder = raw.bytes() + "папка 100% a%20b \xcf\xe0\xef\xea\xe0/";
    const QByteArray other = raw.bytes() + "другая папка/";
    for (const QByteArray& output : {folder, other}) {
        ::mkdir(folder.constData(), 0755);
        ::mkdir(other.constData(), 0755);
        const QByteArray path = folder + name;
        const int fd = ::open(path.constData(), O_CREAT | O_WRONLY, 0644);
        QVERIFY(fd >= 0);
        ::close(fd);
        RunPlan plan{folder, output, ClashFormat::Spaced, {}, {}};
        plan.files << PlanFile(0, QFile::decodeName(name), name, {"new", "txt", true}, TransferMode::Move);
        {
            RunJournal journal(journalPath_, folder, output);
            for (const TransferResult& result : WritePlan(plan, journal, [](qsizetype) {})) QVERIFY(result.ok);
        }
        QVERIFY(::access(path.constData(), F_OK) != 0);
        const JournalRead read = ReadJournal(journalPath_);
        QCOMPARE(read.state, JournalRead::State::Read);
        QCOMPARE(read.sourceFolder, folder);
        QCOMPARE(read.outputFolder, output);
        QCOMPARE(Undo(journalPath_).takenBack, 1);
        QVERIFY(::access(path.constData(), F_OK) == 0);
        ::unlink(path.constData());
    }
}

void UndoRunTest::leavesAloneWhatChanged_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("reason");
    QTest::newRow("written since") << "write" << "файл изменён после обработки";
    QTest::newRow("replaced by another file") << "replace" << "файл изменён после обработки";
    QTest::newRow("gone") << "remove" << "файла больше нет";
    QTest::newRow("old name taken") << "block" << "прежнее имя уже занято другим файлом";
}

// Of two renamed files, one is touched after the run: it stays as it is and
// is named; the other goes back. Nothing is overwritten.
void UndoRunTest::leavesAloneWhatChanged()
{
    QFETCH(QString, change);
    QFETCH(QString, reason);
    MakeFiles(source_, {"a.txt", "b.txt"});
    const RunPlan plan = PlanOf(source_, source_, TransferMode::Move, {"a.txt", "b.txt"});
    {
        RunJournal journal(journalPath_, QFile::encodeName(source_), QFile::encodeName(source_));
        WritePlan(plan, journal, [](qsizetype) {});
    }
    const QString placed = source_ + "new.txt";  // was a.txt
    if (change == "write") {
        QFile file(placed);
        QVERIFY(file.open(QIODevice::Append));
        file.write("!");
    } else if (change == "replace") {
        QVERIFY(QFile::remove(placed));
        MakeFiles(source_, {"new.txt"});
    } else if (change == "remove") {
        QVERIFY(QFile::remove(placed));
    } else {
        MakeFiles(source_, {"a.txt"});
    }
    const QString before = testsupport::ReadText(placed);

    const UndoOutcome outcome = Undo(journalPath_);
    QCOMPARE(outcome.takenBack, 1);
    QCOMPARE(outcome.left, QStringList({FailureLine("new.txt", reason)}));
    QCOMPARE(testsupport::ReadText(source_ + "b.txt"), "b.txt");
    QCOMPARE(testsupport::ReadText(placed), before);
    if (change == "block") QCOMPARE(testsupport::ReadText(source_ + "a.txt"), "a.txt");
}

void UndoRunTest::refusesJournalsNotOfThisRun_data()
{
    QTest::addColumn<QString>("journal");
    QTest::addColumn<QString>("message");
    const QString header = "kvero-run-journal 1\nsource %1\noutput %1\n";
    QTest::newRow("damaged") << "kvero-run-journal 1\nsource" << "не читается";
    QTest::newRow("not a journal") << "\x7f" "ELF\n\n\n\n" << "не читается";
    QTest::newRow("path outside its folders")
        << header + "move %1a.txt /etc/passwd 1 2 3 4\n" << "не читается";
    QTest::newRow("name with a slash") << header + "move %1a.txt %1sub/a.txt 1 2 3 4\n" << "не читается";
    QTest::newRow("bad number") << header + "move %1a.txt %1b.txt 1 x 3 4\n" << "не читается";
    QTest::newRow("another folder")
        << "kvero-run-journal 1\nsource /elsewhere/\noutput /elsewhere/\nmove /elsewhere/a /elsewhere/b 1 2 3 4\n"
        << "Последняя обработка была в папке\n/elsewhere/";
}

// A journal that does not belong to this folder's last run: a message that
// says so, no question, and no file moved.
void UndoRunTest::refusesJournalsNotOfThisRun()
{
    QFETCH(QString, journal);
    QFETCH(QString, message);
    MakeFiles(source_, {"b.txt"});
    QDir().mkpath(QFileInfo(journalPath_).path());
    QFile file(journalPath_);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(journal.replace("%1", source_).toUtf8());
    file.close();

    undoLastRun();
    QCOMPARE(messages_.texts.size(), 1);
    QVERIFY2(messages_.texts[0].contains(message), qPrintable(messages_.texts[0]));
    QVERIFY(questions_.isEmpty());
    QCOMPARE(testsupport::FolderEntries(source_), QStringList({"b.txt"}));
}

void UndoRunTest::secondUndoHasNothingToTakeBack()
{
    MakeFiles(source_, {"a.txt"});
    {
        RunJournal journal(journalPath_, QFile::encodeName(source_), QFile::encodeName(source_));
        WritePlan(PlanOf(source_, source_, TransferMode::Move, {"a.txt"}), journal, [](qsizetype) {});
    }
    undoLastRun();
    undoLastRun();
    QCOMPARE(messages_.texts.last(), "Отменять нечего: последняя обработка уже отменена.");
    QCOMPARE(testsupport::FolderEntries(source_), QStringList({"a.txt"}));
}

// A real run, killed with SIGKILL in the middle: what it did up to there is
// in the journal and goes back; the rest was never touched.
void UndoRunTest::takesBackARunKilledHalfWay()
{
    QStringList names;
    for (int i = 0; i < 10; ++i) names << QString("f%1.txt").arg(i);
    MakeFiles(source_, names);
    QProcess probe;
    probe.start(KVERO_BUILD_DIR "/common/run_probe", {source_, journalPath_});
    QVERIFY(probe.waitForStarted());
    QByteArray seen;
    while (!seen.contains("5\n") && probe.waitForReadyRead(5000)) seen += probe.readAllStandardOutput();
    QVERIFY(seen.contains("5\n"));
    ::kill(pid_t(probe.processId()), SIGKILL);
    QVERIFY(probe.waitForFinished());
    const QStringList renamed = testsupport::FolderEntries(source_).filter(QRegularExpression("\\.new$"));
    QVERIFY(renamed.size() >= 5 && renamed.size() < 10);

    const JournalRead journal = ReadJournal(journalPath_);
    QCOMPARE(journal.state, JournalRead::State::Read);
    QCOMPARE(journal.entries.size(), renamed.size());
    const UndoOutcome outcome = Undo(journalPath_);
    QCOMPARE(outcome.takenBack, renamed.size());
    QCOMPARE(testsupport::FolderEntries(source_), names);
    for (const QString& name : names) QCOMPARE(testsupport::ReadText(source_ + name), name);
}

// Files moved to another file system go back through a staged copy: an undo
// killed in the middle of one leaves no part of a file under any name, and
// the next undo finishes the work and counts the files the killed one had
// already taken back as taken back.
void UndoRunTest::undoAcrossFileSystemsKilledMidCopy()
{
    SmallMount other;
    if (!other.mount(output_, "256m")) SKIP_UNLESS_ROOT("this machine does not allow mounting a tmpfs");
    const QStringList names{"a.bin", "b.bin", "c.bin", "d.bin"};
    QMap<QString, QByteArray> contents;
    QDir().mkpath(source_);
    for (int i = 0; i < names.size(); ++i) {
        contents[names[i]] = Pattern(40 << 20, char(i));
        QFile file(source_ + names[i]);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents[names[i]]);
    }
    {
        RunJournal journal(journalPath_, QFile::encodeName(source_), QFile::encodeName(output_));
        const RunPlan plan = PlanOf(source_, output_, TransferMode::Move, names);
        for (const TransferResult& result : WritePlan(plan, journal, [](qsizetype) {})) QVERIFY(result.ok);
    }
    QCOMPARE(testsupport::FolderEntries(source_), QStringList());

    QProcess undo;
    undo.start(KVERO_BUILD_DIR "/common/run_probe", {"undo", journalPath_});
    QVERIFY(undo.waitForStarted());
    // Killed once a piece of the second file (the first undone is the last placed) is being written.
    QString piece;
    QElapsedTimer waited;
    waited.start();
    while (undo.state() == QProcess::Running && waited.elapsed() < 20000) {
        // The files back are listed before the pieces: a piece seen then is
        // not that of a file placed meanwhile.
        const QStringList back = testsupport::FolderEntries(source_);
        const QStringList staging = QDir(source_).entryList({".kvero-staging-*"}, QDir::Dirs | QDir::Hidden);
        const QStringList pieces =
            staging.isEmpty() ? QStringList() : QDir(source_ + staging[0] + "/.incomplete").entryList(QDir::Files);
        if (!back.isEmpty() && !pieces.isEmpty() && !back.contains(pieces[0])) {
            piece = source_ + staging[0] + "/.incomplete/" + pieces[0];
            break;
        }
    }
    ::kill(pid_t(undo.processId()), SIGKILL);
    QVERIFY(undo.waitForFinished());
    QVERIFY2(!piece.isEmpty() && QFileInfo(piece).size() < (40 << 20), "the undo was not killed in the middle of a copy");
    for (const QString& name : testsupport::FolderEntries(source_)) QCOMPARE(Hash(testsupport::ReadFile(source_ + name)), Hash(contents[name]));

    // Those the killed undo took back are no longer to do, nor reported as gone.
    const qsizetype left = ReadJournal(journalPath_).entries.size();
    QVERIFY(left < 4);
    undoLastRun();
    QCOMPARE(messages_.texts.last(), QString("Отменено файлов: %1 из %1.").arg(left));
    QCOMPARE(testsupport::FolderEntries(source_), names);
    for (const QString& name : names) QVERIFY2(testsupport::ReadFile(source_ + name) == contents[name], qPrintable(name));
    QCOMPARE(QDir(source_).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), names);
    QCOMPARE(testsupport::FolderEntries(output_), QStringList());
    QVERIFY(!QFile::exists(journalPath_));
}

// An undo that fails for want of space keeps the journal of what is left;
// once there is room, a second undo takes it back and says how many.
void UndoRunTest::failedUndoKeepsWhatIsLeft()
{
    SmallMount small;
    if (!small.mount(source_, "8m")) SKIP_UNLESS_ROOT("this machine does not allow mounting a tmpfs");
    const QStringList names{"a.bin", "b.bin", "c.bin"};
    for (int i = 0; i < names.size(); ++i) {
        QFile file(source_ + names[i]);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(Pattern(2 << 20, char(i)));
    }
    {
        RunJournal journal(journalPath_, QFile::encodeName(source_), QFile::encodeName(output_));
        for (const TransferResult& result :
             WritePlan(PlanOf(source_, output_, TransferMode::Move, names), journal, [](qsizetype) {}))
            QVERIFY(result.ok);
    }
    QFile filler(source_ + "filler");
    QVERIFY(filler.open(QIODevice::WriteOnly));
    while (filler.write(QByteArray(1 << 20, 'f')) > 0 && filler.flush()) {
    }
    filler.close();
    undoLastRun();
    QVERIFY2(messages_.texts.last().startsWith("Отменено файлов: 0 из 3."), qPrintable(messages_.texts.last()));
    QVERIFY(messages_.texts.last().contains("на диске нет места"));
    QCOMPARE(testsupport::FolderEntries(output_).size(), 3);
    QVERIFY(QFile::exists(journalPath_));

    QVERIFY(QFile::remove(source_ + "filler"));
    undoLastRun();
    QCOMPARE(messages_.texts.last(), QString("Отменено файлов: 3 из 3."));
    QCOMPARE(testsupport::FolderEntries(source_), names);
    QVERIFY(!QFile::exists(journalPath_));
}

// A run in place killed while one file was in its staging folder: the undo
// brings that file back first, and counts only what the run had placed.
void UndoRunTest::undoFinishesAKilledInPlaceRunFirst()
{
    MakeFiles(source_, {"a.txt", "b.txt"});
    {
        RunJournal journal(journalPath_, QFile::encodeName(source_), QFile::encodeName(source_));
        WritePlan(PlanOf(source_, source_, TransferMode::Move, {"a.txt"}), journal, [](qsizetype) {});
    }
    // What the kill left of the second file: in the staging folder, recorded.
    QVERIFY(QFile::remove(source_ + "b.txt"));
    LeaveKilledRun(source_, ".kvero-staging-killed", {"b.txt"});

    undoLastRun();
    QCOMPARE(messages_.texts.size(), 2);
    QVERIFY2(messages_.texts[0].contains("b.txt"), qPrintable(messages_.texts[0]));
    QCOMPARE(messages_.texts[1], QString("Отменено файлов: 1 из 1."));
    QCOMPARE(QDir(source_).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"a.txt", "b.txt"}));
}


void UndoRunTest::takesBackAWrittenFile_data()
{
    QTest::addColumn<bool>("oldFile");
    QTest::addColumn<bool>("changed");
    QTest::newRow("in place of an old file") << true << false;
    QTest::newRow("where there was none") << false << false;
    QTest::newRow("changed after the run") << true << true;
}

// A page written over an old one, which goes to the trash: the undo brings
// the old one back byte for byte and drops its record in the trash; a page
// that had no forerunner goes to the trash; a page changed since is left,
// and the old one stays in the trash, named.
void UndoRunTest::takesBackAWrittenFile()
{
    QFETCH(bool, oldFile);
    QFETCH(bool, changed);
    QDir().mkpath(source_);
    const QString page = output_ + "index.html";
    const QByteArray old("<p>old page</p>\r\n\0\xff", 19);
    if (oldFile) {
        QFile file(page);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    {
        RunJournal journal(journalPath_, QFile::encodeName(source_), QFile::encodeName(output_));
        const OutputWrite written = WriteOutputFile(QFile::encodeName(output_), "index.html", "new page", journal);
        QVERIFY2(written.ok, qPrintable(written.error));
        QCOMPARE(written.replaced, oldFile);
        QVERIFY(journal.error().isEmpty());
    }
    const QString trash = root_.path() + "/data/Trash/";
    QCOMPARE(testsupport::FolderEntries(output_), QStringList{"index.html"});  // nothing half written beside it
    QCOMPARE(testsupport::ReadFile(page), "new page");
    QCOMPARE(testsupport::FolderEntries(trash + "files"), oldFile ? QStringList{"index.html"} : QStringList());
    if (changed) {
        QFile file(page);
        QVERIFY(file.open(QIODevice::Append));
        file.write(" edited");
    }

    undoLastRun();
    QCOMPARE(messages_.texts.size(), 1);
    if (changed) {
        QVERIFY2(messages_.texts[0].startsWith("Отменено файлов: 0 из 1."), qPrintable(messages_.texts[0]));
        QVERIFY2(messages_.texts[0].contains("index.html - файл изменён после обработки; прежний файл оставлен в корзине: " +
                                       trash + "files/index.html"),
                 qPrintable(messages_.texts[0]));
        QCOMPARE(testsupport::ReadFile(page), "new page edited");
        QCOMPARE(testsupport::ReadFile(trash + "files/index.html"), old);
        QCOMPARE(testsupport::FolderEntries(trash + "info"), QStringList{"index.html.trashinfo"});
        return;
    }
    QCOMPARE(messages_.texts[0], "Отменено файлов: 1 из 1.");
    QCOMPARE(testsupport::FolderEntries(output_), oldFile ? QStringList{"index.html"} : QStringList());
    if (oldFile) QCOMPARE(testsupport::ReadFile(page), old);
    QCOMPARE(testsupport::FolderEntries(trash + "files"), oldFile ? QStringList() : QStringList{"index.html"});
    QCOMPARE(testsupport::FolderEntries(trash + "info").size(), oldFile ? 0 : 1);
    QVERIFY(!QFile::exists(journalPath_));
}


// A page that does not fit on the volume is not written at all: the old
// one keeps its place and content, and nothing is left beside it.
void UndoRunTest::writeThatDoesNotFitLeavesTheOldFile()
{
    SmallMount small;
    if (!small.mount(output_, "1m")) SKIP_UNLESS_ROOT("this machine does not allow mounting a tmpfs");
    const QString page = output_ + "index.html";
    {
        QFile file(page);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<p>old page</p>");
    }
    RunJournal journal(journalPath_, QFile::encodeName(source_), QFile::encodeName(output_));
    const OutputWrite written = WriteOutputFile(QFile::encodeName(output_), "index.html", Pattern(2 << 20, 'p'), journal);
    QVERIFY(!written.ok);
    QVERIFY2(written.error.startsWith("не удалось записать файл " + page + ": "), qPrintable(written.error));
    QCOMPARE(testsupport::FolderEntries(output_), QStringList{"index.html"});
    QCOMPARE(testsupport::ReadFile(page), "<p>old page</p>");
    QVERIFY(!QFile::exists(journalPath_));
}

void UndoRunTest::stopsBetweenFiles_data()
{
    QTest::addColumn<int>("stopAfter");
    QTest::newRow("before the first file") << 0;
    QTest::newRow("half way") << 2;
    QTest::newRow("after the last file") << 5;
}

// An undo told to stop takes back and marks the files before it was told and
// touches none after; it tells its progress before each file, from the first.
// The next undo takes back the rest.
void UndoRunTest::stopsBetweenFiles()
{
    QFETCH(int, stopAfter);
    const QStringList names{"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"};
    MakeFiles(source_, names);
    {
        RunJournal journal(journalPath_, QFile::encodeName(source_), QFile::encodeName(source_));
        WritePlan(PlanOf(source_, source_, TransferMode::Move, names), journal, [](qsizetype) {});
    }
    QList<std::pair<qsizetype, qsizetype>> told;
    JobSteps steps;
    steps.progress = [&told](qsizetype done, qsizetype total) { told.append({done, total}); };
    steps.stopRequested = [&told, stopAfter] { return told.size() == stopAfter; };
    UndoOutcome outcome;
    {
        const JournalRead read = ReadJournal(journalPath_);
        UndoneMarks marks(journalPath_, read);
        outcome = UndoRun(read, marks, steps);
    }
    QCOMPARE(outcome.takenBack, stopAfter);
    QCOMPARE(outcome.stopped, stopAfter < names.size());
    QCOMPARE(outcome.left, QStringList());
    for (int i = 0; i < told.size(); ++i) QCOMPARE(told[i], std::pair(qsizetype(i), names.size()));
    QCOMPARE(told.size(), stopAfter);
    const QStringList after = testsupport::FolderEntries(source_);
    QCOMPARE(after.size(), names.size());
    QCOMPARE(after.filter(QRegularExpression("^[a-e]\\.txt$")).size(), stopAfter);
    QCOMPARE(ReadJournal(journalPath_).entries.size(), names.size() - stopAfter);

    QCOMPARE(Undo(journalPath_).takenBack, names.size() - stopAfter);
    QCOMPARE(testsupport::FolderEntries(source_), names);
}

void UndoRunTest::runOrUndoStopsBetweenFiles_data()
{
    QTest::addColumn<bool>("undo");
    QTest::addColumn<bool>("copy");
    QTest::newRow("run, copy") << false << true;
    QTest::newRow("run, move") << false << false;
    QTest::newRow("undo, copy") << true << true;
    QTest::newRow("undo, move") << true << false;
}

// A run or an undo told to stop while its fourth file is in hand finishes
// that file (placed and journalled, or taken back and marked), leaves every
// later one untouched and says how many it did; an undo then takes back
// everything still placed.
void UndoRunTest::runOrUndoStopsBetweenFiles()
{
    QFETCH(bool, undo);
    QFETCH(bool, copy);
    QStringList names;
    QList<QByteArray> contents;
    QVERIFY(QDir().mkpath(source_));
    for (int i = 0; i < 8; ++i) {
        names << QString("f%1.txt").arg(i);
        contents << Pattern(200000 + i, char('a' + i));
        QVERIFY(WriteWholeFile(source_ + names.last(), contents.last()));
    }
    constexpr qsizetype kStopAt = 3;
    bool stop = false;
    const JobSteps steps{[&stop](qsizetype done, qsizetype) { stop = stop || done == kStopAt; }, [&stop] { return stop; }};
    RunRequest request;
    request.program = "test";
    request.plan = [&] { return PlanOf(source_, output_, copy ? TransferMode::Copy : TransferMode::Move, names); };
    const RunOutcome outcome = CarryOutRun(request, undo ? JobSteps{} : steps);
    QVERIFY(outcome.failures.isEmpty());
    const qsizetype placedCount = undo ? 8 - (kStopAt + 1) : kStopAt + 1;
    if (undo) {
        undoLastRun(steps);
        QVERIFY2(messages_.texts.last().startsWith("Отмена обработки прервана: пройдено файлов 4 из 8."),
                 qPrintable(messages_.texts.last()));
    } else {
        QCOMPARE(outcome.fileCount, 8);
        QCOMPARE(outcome.doneCount, kStopAt + 1);
        QVERIFY2(StoppedRunText(outcome).startsWith("Обработка прервана: обработано файлов 4 из 8."),
                 qPrintable(StoppedRunText(outcome)));
    }
    // Each placed file is whole and one of the sources; the others are where they were.
    QList<QByteArray> placed;
    for (const QString& name : testsupport::FolderEntries(output_)) placed << testsupport::ReadFile(output_ + name);
    QCOMPARE(placed.size(), placedCount);
    QList<QByteArray> inSource;
    for (const QString& name : testsupport::FolderEntries(source_)) inSource << testsupport::ReadFile(source_ + name);
    QCOMPARE(inSource.size(), copy ? 8 : 8 - placedCount);
    for (const QByteArray& content : placed) {
        QVERIFY(contents.contains(content));
        QCOMPARE(inSource.contains(content), copy);
    }
    QCOMPARE(ReadJournal(journalPath_).entries.size(), placedCount);

    undoLastRun();
    QCOMPARE(messages_.texts.last(), QString("Отменено файлов: %1 из %1.").arg(placedCount));
    QCOMPARE(testsupport::FolderEntries(output_), QStringList());
    QCOMPARE(testsupport::FolderEntries(source_), names);
    for (int i = 0; i < names.size(); ++i) QCOMPARE(testsupport::ReadFile(source_ + names[i]), contents[i]);
}

QTEST_GUILESS_MAIN(UndoRunTest)
#include "tst_undo_run.moc"
