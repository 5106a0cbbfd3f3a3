/*
 * Exercises FileWriteOut, which moves or copies a file into an output folder under a new base name
 * and extension, and RecoverStagedFiles, which deals with the staging folders and records a killed
 * run leaves behind. Each test builds files in a QTemporaryDir and runs its transfers inside a
 * scope, so the writer is destroyed before the checks. The checks then compare folder listings,
 * file contents or substrings of the TransferResult error text. initTestCase points XDG_STATE_HOME
 * at a private temporary folder, and the fault and interruption tests build partial states with
 * FaultyOps, StagingRecord or LeaveKilledRun before recovery runs.
 */
#include <QtTest>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/mount.h>
#include <unistd.h>

#include "faulty_ops.h"
#include "needs_root.h"
#include "folder_entries.h"
#include "other_user.h"
#include "killed_run.h"
#include "named_files.h"
#include "raw_name_files.h"
#include "staging_record.h"
#include "file_write_out.h"
#include "recovery_report.h"

using namespace kvero;

// Needed so ClashFormat can be a QTest data column and a QFETCH target.
Q_DECLARE_METATYPE(kvero::ClashFormat)

namespace {

// name -> content of every file below `folder`, staging folders included.
QMultiMap<QString, QString> ContentsBelow(const QString& folder)
{
    // Keyed by content, with the path as value. MakeFiles writes each file's name as its content,
    // as clashes confirms, so counting a key tells how many copies of one original survive,
    // wherever they were renamed or staged. A multimap keeps duplicates, so a doubled file counts
    // 2.
    QMultiMap<QString, QString> contents;
    // Hidden is included so dot-named files are counted too.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        // A file that cannot be opened is silently left out of the map.
        if (file.open(QIODevice::ReadOnly)) contents.insert(QString::fromUtf8(file.readAll()), file.fileName());
    }
    return contents;
}

}  // namespace

class TransferFileTest : public QObject {
    Q_OBJECT
private:
    // Ends in a slash so callers can append "staging" to reach the folder whose emptiness several
    // tests check.
    QString StateFolder() const { return state_.path() + "/kvero/"; }
    // Lives as long as the test object, so the state folder set in initTestCase stays valid for
    // every test function.
    QTemporaryDir state_;

private slots:
    // Set once before any test, so records kept under XDG_STATE_HOME land in this temporary
    // folder. readOnlyOutputFolder changes it for one run and sets it back.
    void initTestCase() { qputenv("XDG_STATE_HOME", QFile::encodeName(state_.path())); }

    void clashes_data()
    {
        QTest::addColumn<bool>("copy");
        QTest::addColumn<bool>("sameFolder");
        QTest::addColumn<ClashFormat>("format");
        QTest::addColumn<QStringList>("sources");      // transferred in this order
        QTest::addColumn<QStringList>("newBases");     // one per source, extension kept
        QTest::addColumn<QStringList>("outputBefore"); // already in a separate output folder
        // Expected listings are compared with FolderEntries, whose results the expected values
        // show sorted by name.
        QTest::addColumn<QStringList>("sourceAfter");
        QTest::addColumn<QStringList>("outputAfter");

        const QStringList none;
        // All three files are moved in place to "Name". a takes "Name.mp3", b gets "Name 1.mp3"
        // and c gets "Name 2.mp3".
        QTest::newRow("same name twice in a run")
            << false << true << ClashFormat::Spaced << QStringList{"a.mp3", "b.mp3", "c.mp3"} << QStringList{"Name", "Name", "Name"}
            << none << QStringList{"Name 1.mp3", "Name 2.mp3", "Name.mp3"} << none;
        // Renaming a file to the name it already has gives no clash number.
        QTest::newRow("name equal to the old one") << false << true << ClashFormat::Spaced << QStringList{"a.mp3"}
                                                   << QStringList{"a"} << none << QStringList{"a.mp3"} << none;
        // The file being renamed does not clash with itself, so only the letter case changes.
        QTest::newRow("case-only rename") << false << true << ClashFormat::Spaced << QStringList{"song.mp3"} << QStringList{"Song"}
                                          << none << QStringList{"Song.mp3"} << none;
        // a wants "b" while b.mp3 still exists and gets "b 1.mp3". b then moves to "x", which
        // frees "b.mp3" without moving a again.
        QTest::newRow("swap into a taken name") << false << true << ClashFormat::Spaced << QStringList{"a.mp3", "b.mp3"}
                                                << QStringList{"b", "x"} << none << QStringList{"b 1.mp3", "x.mp3"}
                                                << none;
        // Glued numbering puts no space before the number. The original stays, so the copy becomes
        // "test1.mp3".
        QTest::newRow("copy beside the original, number glued")
            << true << true << ClashFormat::Glued << QStringList{"test.mp3"} << QStringList{"test"} << none
            << QStringList{"test.mp3", "test1.mp3"} << none;
        // The output already holds b.mp3, so the copy becomes "b 1.mp3" and the source keeps
        // a.mp3.
        QTest::newRow("copy to another folder") << true << false << ClashFormat::Spaced << QStringList{"a.mp3"} << QStringList{"b"}
                                                << QStringList{"b.mp3"} << QStringList{"a.mp3"}
                                                << QStringList{"b 1.mp3", "b.mp3"};
        // The third file frees "n 1" after the first two took "n" and "n 2":
        // the search for the fourth goes on above 2, not from 1 again.
        QTest::newRow("clash numbers go on within a run")
            << false << true << ClashFormat::Spaced << QStringList{"a.mp3", "b.mp3", "n 1.mp3", "c.mp3"}
            << QStringList{"n", "n", "x", "n"} << none << QStringList{"n 2.mp3", "n 3.mp3", "n.mp3", "x.mp3"}
            << none;
        // b is moved to "n" while n.mp3 exists and becomes "n 1.mp3". n.mp3 is then renamed to
        // "n", which is its own name, so it stays.
        QTest::newRow("own name kept after a clash on it")
            << false << true << ClashFormat::Spaced << QStringList{"b.mp3", "n.mp3"} << QStringList{"n", "n"} << none
            << QStringList{"n 1.mp3", "n.mp3"} << none;
        // With n.mp3 already in the output, the two moves get "n 1.mp3" and "n 2.mp3", and the
        // source folder ends empty.
        QTest::newRow("move to another folder") << false << false << ClashFormat::Spaced << QStringList{"a.mp3", "b.mp3"}
                                                << QStringList{"n", "n"} << QStringList{"n.mp3"} << none
                                                << QStringList{"n 1.mp3", "n 2.mp3", "n.mp3"};
    }
    // Each transfer's target is read back and must hold the source's original name as content.
    // This proves which file landed under result.targetName(), not just that a name appeared.
    void clashes()
    {
        QFETCH(bool, copy);
        QFETCH(bool, sameFolder);
        QFETCH(ClashFormat, format);
        QFETCH(QStringList, sources);
        QFETCH(QStringList, newBases);
        QFETCH(QStringList, outputBefore);

        QTemporaryDir dir;
        const QString source = dir.path() + "/src/";
        // With sameFolder the output is the source path itself, so every transfer renames in
        // place.
        const QString output = sameFolder ? source : dir.path() + "/out/";
        QDir().mkpath(source);
        QDir().mkpath(output);
        MakeFiles(source, sources);
        MakeFiles(output, outputBefore);
        {
            // The writer lives only inside this block, so the listings below are taken after its
            // destructor has run.
            FileWriteOut writeOut(output.toUtf8(), format);
            for (qsizetype i = 0; i < sources.size(); ++i) {
                const TransferResult result = writeOut.transfer(
                    {(source + sources[i]).toUtf8(), newBases[i].toUtf8(), "mp3", true, copy ? TransferMode::Copy : TransferMode::Move});
                QVERIFY2(result.ok, qPrintable(result.error));
                QFile written(output + result.targetName());
                QVERIFY(written.open(QIODevice::ReadOnly));
                QCOMPARE(QString::fromUtf8(written.readAll()), sources[i]);
            }
        }
        // QTEST compares the listing with the column of that name in the current row.
        QTEST(testsupport::FolderEntries(source, QDir::Files | QDir::Dirs), "sourceAfter");
        // When sameFolder is set the output is the source, already checked above, and outputAfter
        // is empty in those rows.
        if (!sameFolder) QTEST(testsupport::FolderEntries(output, QDir::Files | QDir::Dirs), "outputAfter");
    }

    // A copy must carry the source's permission bits and its modification time.
    void copyKeepsPermissionsAndTime()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + '/';
        MakeFiles(folder, {"a.txt"});
        // Owner and group may only read. The copy must still succeed, and these restricted bits
        // must come across unchanged.
        QFile::setPermissions(folder + "a.txt", QFile::ReadOwner | QFile::ReadGroup);
        const QDateTime old = QDateTime::currentDateTime().addYears(-3);
        {
            QFile file(folder + "a.txt");
            QVERIFY(file.open(QIODevice::ReadOnly));
            // The time is set three years back so that a copy stamped with the current time could
            // not pass by accident.
            QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
        }
        FileWriteOut writeOut(folder.toUtf8(), ClashFormat::Spaced);
        const TransferResult result = writeOut.transfer({(folder + "a.txt").toUtf8(), "b", "txt", true, TransferMode::Copy});
        QVERIFY(result.ok);
        const QFileInfo copy(folder + "b.txt");
        QCOMPARE(copy.permissions(), QFileInfo(folder + "a.txt").permissions());
        // Compared in whole seconds, so any sub-second difference between file systems does not
        // matter.
        QCOMPARE(copy.lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch());
    }

    void refusedNames_data()
    {
        // Each row gives a name the writer must refuse, plus a substring its error text must
        // contain.
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<bool>("hasDot");
        QTest::addColumn<QString>("reason");
        // A slash in the base would place the file in another folder.
        QTest::newRow("slash") << "a/b" << "mp3" << true << "недопустимое";
        // An empty base with a dot and an empty extension makes the name ".". The next row makes
        // "..".
        QTest::newRow("dot") << "" << "" << true << "точки";
        QTest::newRow("dot dot") << "." << "" << true << "точки";
        // No dot and no extension leaves an entirely empty name.
        QTest::newRow("empty") << "" << "" << false << "пустое";
        // 252 two-byte letters plus ".mp3" come to 508 bytes in UTF-8.
        QTest::newRow("too long") << QString(252, u'я') << "mp3" << true << "слишком длинное";
    }
    void refusedNames()
    {
        QFETCH(QString, base);
        QFETCH(QString, extension);
        QFETCH(bool, hasDot);
        QTemporaryDir dir;
        const QString folder = dir.path() + '/';
        MakeFiles(folder, {"a.mp3"});
        {
            FileWriteOut writeOut(folder.toUtf8(), ClashFormat::Spaced);
            const TransferResult result =
                writeOut.transfer({(folder + "a.mp3").toUtf8(), base.toUtf8(), extension.toUtf8(), hasDot, TransferMode::Move});
            // The refusal is expected before anything is touched, and the listing below shows
            // a.mp3 still in place.
            QVERIFY(!result.ok);
            QFETCH(QString, reason);
            QVERIFY2(result.error.contains(reason), qPrintable(result.error));
        }
        QCOMPARE(testsupport::FolderEntries(folder, QDir::Files | QDir::Dirs), QStringList{"a.mp3"});
    }

    // The clash number may make a name that fits too long: refused, file kept.
    void clashNumberMakesNameTooLong()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + '/';
        // 251 one-byte letters plus ".mp3" make 255 bytes, which fits. The existing file forces
        // the clash number " 1", giving 257 bytes.
        const QString base(251, u'x');
        MakeFiles(folder, {"a.mp3", base + ".mp3"});
        {
            FileWriteOut writeOut(folder.toUtf8(), ClashFormat::Spaced);
            const TransferResult result = writeOut.transfer({(folder + "a.mp3").toUtf8(), base.toUtf8(), "mp3", true, TransferMode::Move});
            QVERIFY(!result.ok);
        }
        // Both original files are still there and nothing else is left, so no staged copy remains.
        QCOMPARE(testsupport::FolderEntries(folder, QDir::Files | QDir::Dirs).size(), 2);
        QVERIFY(QFile::exists(folder + "a.mp3"));
    }

    void vanishedSource()
    {
        QTemporaryDir dir;
        FileWriteOut writeOut((dir.path() + '/').toUtf8(), ClashFormat::Spaced);
        // The source does not exist. The transfer must fail with an error text rather than create
        // anything.
        const TransferResult result =
            writeOut.transfer({(dir.path() + "/gone.mp3").toUtf8(), "x", "mp3", true, TransferMode::Move});
        QVERIFY(!result.ok);
        QVERIFY(!result.error.isEmpty());
    }

    // A failure at any single step leaves every file exactly once, whole, in
    // the source or the output folder, and only placed files count as done.
    void injectedFaults_data()
    {
        QTest::addColumn<bool>("copy");
        QTest::addColumn<bool>("sameFolder");
        QTest::addColumn<int>("error");
        // Every errno in this list is tried for each of the three transfer kinds.
        for (const auto& [name, error] : {std::pair{"EIO", EIO}, {"ENOSPC", ENOSPC}, {"EXDEV", EXDEV},
                                          {"EEXIST", EEXIST}, {"EPERM", EPERM}, {"ENOSYS", ENOSYS}}) {
            QTest::addRow("move in place, %s", name) << false << true << error;
            QTest::addRow("move to another folder, %s", name) << false << false << error;
            QTest::addRow("copy to another folder, %s", name) << true << false << error;
        }
    }
    void injectedFaults()
    {
        QFETCH(bool, copy);
        QFETCH(bool, sameFolder);
        QFETCH(int, error);
        const QStringList names{"a.mp3", "b.mp3", "c.mp3"};
        // FaultyOps fails its failAt-th call with the given errno. failAt climbs run by run until
        // a run makes fewer calls than failAt, which means every step has had its failure.
        for (int failAt = 1;; ++failAt) {
            QTemporaryDir dir;
            const QString source = dir.path() + "/src/";
            const QString output = sameFolder ? source : dir.path() + "/out/";
            QDir().mkpath(source);
            QDir().mkpath(output);
            MakeFiles(source, names);
            // Created fresh for every run, so its call count starts at zero.
            FaultyOps ops(failAt, error);
            QStringList done;
            {
                // The third argument routes the writer's file operations through the faulty ops.
                FileWriteOut writeOut(output.toUtf8(), ClashFormat::Spaced, ops);
                for (const QString& name : names) {
                    const TransferResult result = writeOut.transfer(
                        {(source + name).toUtf8(), "Same", "mp3", true, copy ? TransferMode::Copy : TransferMode::Move});
                    // Only successful transfers count as done. A failure must still explain itself
                    // in its error text.
                    if (result.ok) done << result.targetName();
                    else QVERIFY(!result.error.isEmpty());
                }
            }
            // Runs after the writer is gone, to bring back whatever a failed step left staged.
            RecoverStagedFiles(output.toUtf8());
            const auto inSource = ContentsBelow(source);
            // In place, the output is the source, so it is left empty here to avoid counting each
            // file twice.
            const auto inOutput = sameFolder ? decltype(inSource)() : ContentsBelow(output);
            for (const QString& name : names) {
                if (copy) {
                    // A copy never gives up its source, and at most one copy may reach the output.
                    QCOMPARE(inSource.count(name), 1);
                    QVERIFY(inOutput.count(name) <= 1);
                } else {
                    // A move leaves each file exactly once across the two folders.
                    QCOMPARE(inSource.count(name) + inOutput.count(name), 1);
                }
            }
            for (const QString& target : done) QVERIFY2(QFile::exists(output + target), qPrintable(target));
            // In a separate output folder, every file there must be a reported success, so nothing
            // was placed unreported.
            if (!sameFolder) QCOMPARE(done.size(), inOutput.size());
            QVERIFY2(testsupport::FolderEntries(StateFolder() + "staging", QDir::Files | QDir::Dirs).isEmpty(), "a record outlived its run");
            // If the run never reached the failAt-th call, no fault fired, and higher values would
            // not fire either.
            if (ops.calls < failAt) break;  // every step has failed once
        }
    }

    // States a killed run can leave a copy or a move across file systems in,
    // as its private record and the staging folder show them to recovery.
    void interruptedCopies_data()
    {
        QTest::addColumn<QString>("staged");      // "piece", "whole" or "" when placed
        // Whether the killed run was noted as a move rather than a copy.
        QTest::addColumn<bool>("move");
        // Whether the source still exists when recovery runs.
        QTest::addColumn<bool>("sourceThere");
        QTest::addColumn<QString>("placedAs");    // a placed copy in the output folder
        QTest::addColumn<bool>("placedSame");     // false: same size and time, other bytes
        // Output listing after recovery.
        QTest::addColumn<QStringList>("outputAfter");
        // Whether the source exists after recovery.
        QTest::addColumn<bool>("sourceAfter");
        QTest::addColumn<QString>("reported");    // a text the report holds, "" for an empty report
        const QStringList none;
        // A piece whose source is still there is dropped without a report, and the output stays
        // empty.
        QTest::newRow("piece of a copy, source there") << "piece" << false << true << "" << false << none << true << "";
        QTest::newRow("piece of a move, source there") << "piece" << true << true << "" << false << none << true << "";
        // With the source gone, the piece is the only data left. It is kept under a marked name
        // and reported.
        QTest::newRow("piece, source gone") << "piece" << false << false << "" << false
                                            << QStringList{"a.mp3.неполный"} << false << "a.mp3.неполный";
        // A whole staged copy is placed under its name and the source stays.
        QTest::newRow("whole copy not yet placed")
            << "whole" << false << true << "" << false << QStringList{"a.mp3"} << true << "a.mp3";
        // For a move, the whole staged file is placed and the source removed.
        QTest::newRow("whole move not yet placed")
            << "whole" << true << true << "" << false << QStringList{"a.mp3"} << false << "a.mp3";
        // Placed with identical bytes, so recovery finishes the move by removing the source, with
        // nothing to report.
        QTest::newRow("placed move, source left")
            << "" << true << true << "new.mp3" << true << QStringList{"new.mp3"} << false << "";
        // Size and time prove nothing: only the same bytes let the source go.
        QTest::newRow("placed move, same size and time, other bytes")
            << "" << true << true << "new.mp3" << false << QStringList{"new.mp3"} << true << "new.mp3 - ";
        // The source is already gone, so the placed file is simply kept.
        QTest::newRow("placed move, source removed")
            << "" << true << false << "new.mp3" << true << QStringList{"new.mp3"} << false << "";
    }
    // Builds a killed run's state by hand. It makes a staging folder with .incomplete, creates the
    // record and notes the folder's device and inode. It then notes the move or copy, puts the
    // file in the staged state the row names and may note a placement.
    void interruptedCopies()
    {
        QFETCH(QString, staged);
        QFETCH(bool, move);
        QFETCH(bool, sourceThere);
        QFETCH(QString, placedAs);
        QFETCH(bool, placedSame);
        QTemporaryDir dir;
        const QString source = dir.path() + "/src/a.mp3";
        const QString output = dir.path() + "/out/";
        QDir().mkpath(dir.path() + "/src");
        MakeFiles(dir.path() + "/src/", {"a.mp3"});
        const QString staging = output + ".kvero-staging-test/";
        {
            QDir().mkpath(staging + ".incomplete");
            StagingRecord record;
            // create reports success as 0.
            QCOMPARE(record.create(output.toUtf8(), ".kvero-staging-test", ClashFormat::Spaced), 0);
            struct stat st;
            QCOMPARE(::stat(QFile::encodeName(staging).constData(), &st), 0);
            // The device and inode from stat tie the record to this exact folder.
            QVERIFY(record.noteFolder(st.st_dev, st.st_ino));
            QVERIFY(move ? record.noteMove("a.mp3", source.toUtf8()) : record.noteCopy("a.mp3", source.toUtf8()));
            // A piece goes into .incomplete, while a whole staged file sits at the staging
            // folder's root.
            if (!staged.isEmpty()) QVERIFY(QFile::copy(source, staging + (staged == "piece" ? ".incomplete/" : "") + "a.mp3"));
            if (!placedAs.isEmpty()) {
                QVERIFY(record.notePlaced("a.mp3", placedAs.toUtf8()));
                QVERIFY(QFile::copy(source, output + placedAs));
                // Opened ReadWrite without truncation, so writing "X" overwrites the first byte
                // and keeps the size. Restoring the source's time then leaves size and time equal
                // but bytes different.
                if (!placedSame) {
                    const QDateTime time = QFileInfo(source).lastModified();
                    QFile placed(output + placedAs);
                    QVERIFY(placed.open(QIODevice::ReadWrite));
                    placed.write("X");
                    QVERIFY(placed.setFileTime(time, QFileDevice::FileModificationTime));
                }
            }
        }  // the run is killed: its record stays, unlocked
        // Removed only after the record scope, so the record still names a source that is now
        // gone.
        if (!sourceThere) QVERIFY(QFile::remove(source));

        // Recovery's result is turned into report text, which is empty when nothing needs telling.
        const QString report = RecoveryReport(RecoverStagedFiles(output.toUtf8())).text();
        QTEST(testsupport::FolderEntries(output, QDir::Files | QDir::Dirs), "outputAfter");
        QTEST(QFile::exists(source), "sourceAfter");
        QFETCH(QString, reported);
        if (reported.isEmpty()) QCOMPARE(report, QString());
        else QVERIFY2(report.contains(reported), qPrintable(report));
        // Recovery must also remove the killed run's record.
        QVERIFY(testsupport::FolderEntries(StateFolder() + "staging", QDir::Files | QDir::Dirs).isEmpty());
    }

    // A piece whose source is gone keeps its name's bytes, shortened where
    // the mark would not fit.
    void keptPiecesKeepTheirBytes_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("kept");
        // The name's bytes are not valid UTF-8. The kept piece must keep them as they are, with
        // the mark appended.
        QTest::newRow("invalid UTF-8") << QByteArray("bad \xff\xfe.mp3") << QByteArray("bad \xff\xfe.mp3.неполный");
        const QByteArray longName = QString(125, u'я').toUtf8() + ".mp3";  // 254 bytes
        // The mark ".неполный" takes 17 bytes, and 254 + 17 would exceed 255. Cutting the base to
        // 117 two-byte letters gives 234 + 4 + 17 = 255 bytes.
        QTest::newRow("255 bytes") << longName << QString(117, u'я').toUtf8() + ".mp3.неполный";
    }
    void keptPiecesKeepTheirBytes()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, kept);
        const RawTemporaryFolder dir;  // removed by bytes: the kept piece's name is not UTF-8
        const QString output = dir.path() + "out/";
        QDir().mkpath(output);
        // Leaves an unlocked record for the named staging folder with no files listed.
        LeaveKilledRun(output, ".kvero-staging-test", {});
        QVERIFY(QDir().mkdir(output + ".kvero-staging-test/.incomplete"));
        // The raw open() takes the name as bytes, which a QString path could not carry unchanged.
        const int piece = ::open((QFile::encodeName(output + ".kvero-staging-test/.incomplete/") + name).constData(),
                                 O_CREAT | O_WRONLY, 0600);
        QVERIFY(piece >= 0);
        ::close(piece);
        const StagedRecovery recovery = RecoverStagedFiles(output.toUtf8());
        QCOMPARE(recovery.incomplete.size(), 1);
        // Checked with access() on bytes for the same reason.
        QVERIFY(::access((QFile::encodeName(output) + kept).constData(), F_OK) == 0);
    }

    // A staged file comes back under a clash number in the format of the
    // run that left it; a record made before the format was noted is the
    // renamer's.
    void recoveryNumbersAsTheRunDid_data()
    {
        QTest::addColumn<ClashFormat>("format");
        QTest::addColumn<bool>("noted");
        QTest::addColumn<QString>("returnedAs");
        QTest::newRow("renamer's run") << ClashFormat::Spaced << true << "a 1.mp3";
        QTest::newRow("transliterator's run") << ClashFormat::Glued << true << "a1.mp3";
        // With the clash line stripped from the record, recovery numbers in Spaced format even
        // though the run used Glued.
        QTest::newRow("record without the format") << ClashFormat::Glued << false << "a 1.mp3";
    }
    void recoveryNumbersAsTheRunDid()
    {
        QFETCH(ClashFormat, format);
        QFETCH(bool, noted);
        QTemporaryDir dir;
        const QString output = dir.path() + "/out/";
        QDir().mkpath(output);
        MakeFiles(output, {"a.mp3"});
        // a.mp3 already exists in the output, so the staged a.mp3 can only come back under a clash
        // number.
        LeaveKilledRun(output, ".kvero-staging-test", {"a.mp3"}, format);
        if (!noted) {
            // The record file sits in StagingRecordFolder, named after the staging folder plus
            // ".record".
            QFile record(QFile::decodeName(StagingRecordFolder()) + ".kvero-staging-test.record");
            QVERIFY(record.open(QIODevice::ReadWrite));
            const QByteArray lines = record.readAll();
            // The record is line-based, and the format is held in a "clash <word>" line.
            QVERIFY(lines.contains("\nclash "));
            // The file is truncated and rewritten with that line removed, leaving every other line
            // intact.
            QVERIFY(record.resize(0) && record.seek(0));
            record.write(QByteArray(lines).replace("clash " + ClashFormatWord(format) + '\n', ""));
        }
        const StagedRecovery recovery = RecoverStagedFiles(output.toUtf8());
        QFETCH(QString, returnedAs);
        QCOMPARE(recovery.returned, QStringList{returnedAs});
        // Sorted to match FolderEntries' order.
        QStringList expected{returnedAs, "a.mp3"};
        expected.sort();
        QCOMPARE(testsupport::FolderEntries(output, QDir::Files | QDir::Dirs), expected);
    }

    // What another user can leave in a shared folder (mode 1777) or on a
    // stick: nothing of it is read or changed by a run there and its
    // recovery, and nothing outside the run changes.
    void hostilePlantings_data()
    {
        // Selects one of the plantings below by number.
        QTest::addColumn<int>("planting");
        QTest::newRow("old records pointing outside, relative") << 0;
        QTest::newRow("old records pointing outside, absolute, victim's size and time") << 1;
        QTest::newRow("staging folder as a link to the victim's folder") << 2;
        QTest::newRow("staging folder of our pattern that no record names") << 3;
        QTest::newRow("recorded staging folder now another user's") << 4;
        QTest::newRow("recorded staging folder now a link to the victim's folder") << 5;
    }
    void hostilePlantings()
    {
        QFETCH(int, planting);
        QTemporaryDir dir;
        const QString shared = dir.path() + "/shared/";
        const QString victim = dir.path() + "/victim/";
        const QString source = dir.path() + "/src/";
        for (const QString& folder : {shared, victim + "docs/", source}) QDir().mkpath(folder);
        // Others may enter and read the temporary folder but not write there, so ActAsNobody
        // reaches shared and the victim folder.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                              QFile::ExeOther);
        // Sticky and writable by all, like a shared temporary folder.
        QVERIFY(::chmod(QFile::encodeName(shared).constData(), 01777) == 0);
        MakeFiles(victim, {"precious.txt", "notes.txt", "docs/private1.txt"});
        MakeFiles(source, {"a.mp3"});
        // Renaming song.mp3 to "Song" clashes with Song.mp3, so the run must make a staging
        // folder.
        MakeFiles(shared, {"song.mp3", "Song.mp3"});
        // Planting 4 needs a folder that belongs to another user, which only root can set up.
        const bool asOther = planting == 4;
        if (asOther && ::geteuid() != 0) QSKIP("another user's folder needs root to make");
        // Made as ourselves: a record for ".kvero-staging-ours" with its folder noted and a move
        // of the victim's precious.txt. The folder is then deleted so the other user can recreate
        // it.
        if (planting >= 4) {  // a run of ours was killed after noting its folder
            StagingRecord record;
            QCOMPARE(record.create(shared.toUtf8(), ".kvero-staging-ours", ClashFormat::Spaced), 0);
            QVERIFY(QDir().mkdir(shared + ".kvero-staging-ours"));
            struct stat st;
            QCOMPARE(::stat(QFile::encodeName(shared + ".kvero-staging-ours").constData(), &st), 0);
            QVERIFY(record.noteFolder(st.st_dev, st.st_ino));
            QVERIFY(record.noteMove("precious.txt", (victim + "precious.txt").toUtf8()));
            QVERIFY(QDir(shared + ".kvero-staging-ours").removeRecursively());
        }
        {
            const ActAsNobody other;
            // If the switch to another user did not take effect, the plantings would be ours and
            // prove nothing.
            if (::geteuid() == 0) QFAIL("cannot act as another user here");
            switch (planting) {
            case 0:
            case 1: {
                // Mimics a staging layout in which the move-of and placed-as links point at the
                // victim's files.
                const QString old = shared + ".kvero-staging/1-abc/";
                for (const char* part : {".move-of", ".placed-as", ".incomplete"}) QVERIFY(QDir().mkpath(old + part));
                // Row 0 climbs out with a relative path, and row 1 names the victim's file by an
                // absolute path.
                const QString target = planting == 0 ? "../../../victim/precious.txt" : victim + "notes.txt";
                QVERIFY(QFile::link(target, old + ".move-of/x"));
                QVERIFY(QFile::link("x", old + ".placed-as/x"));
                // The staged file x is a byte-for-byte copy of its target, so size and time match
                // the victim's file.
                QVERIFY(QFile::copy(victim + (planting == 0 ? "precious.txt" : "notes.txt"), old + "x"));
                break;
            }
            // The staging folder name is a link into the victim folder.
            case 2: QVERIFY(QFile::link(victim, shared + ".kvero-staging")); break;
            case 3:
                // A folder that matches the staging pattern but that no record names.
                QVERIFY(QDir().mkpath(shared + ".kvero-staging-zz/.incomplete"));
                MakeFiles(shared + ".kvero-staging-zz/", {"planted.mp3", ".incomplete/piece.mp3"});
                break;
            case 4:
                // Recreated by the other user under the recorded name, holding a file named like
                // the noted one.
                QVERIFY(QDir().mkpath(shared + ".kvero-staging-ours"));
                MakeFiles(shared + ".kvero-staging-ours/", {"precious.txt"});
                break;
            // The recorded name now links to the victim folder.
            case 5: QVERIFY(QFile::link(victim, shared + ".kvero-staging-ours")); break;
            }
        }
        // Snapshots are taken by content after planting, so any change, move or deletion of a
        // planted or victim file shows.
        const auto victimBefore = ContentsBelow(victim);
        auto sharedBefore = ContentsBelow(shared);
        // Content "song.mp3" belongs to the file this run moves, so it is removed from the
        // comparison.
        sharedBefore.remove("song.mp3");  // the run's own
        {
            FileWriteOut writeOut(shared.toUtf8(), ClashFormat::Spaced);
            // The move lands as "Song 1.mp3", since Song.mp3 stays.
            QVERIFY(writeOut.transfer({(shared + "song.mp3").toUtf8(), "Song", "mp3", true, TransferMode::Move}).ok);
            QVERIFY(writeOut.transfer({(source + "a.mp3").toUtf8(), "a", "mp3", true, TransferMode::Copy}).ok);
        }
        const QString report = RecoveryReport(RecoverStagedFiles(shared.toUtf8())).text();
        // The victim folder must be unchanged down to its contents.
        QCOMPARE(ContentsBelow(victim), victimBefore);
        auto sharedAfter = ContentsBelow(shared);
        // Exactly one new file each for the copy and the moved song. Everything else must match
        // the snapshot.
        QVERIFY(sharedAfter.remove("a.mp3") == 1);
        QVERIFY(sharedAfter.remove("song.mp3") == 1);
        QCOMPARE(sharedAfter, sharedBefore);
        QCOMPARE(QDir(shared).entryList({"Song*.mp3"}, QDir::Files, QDir::Name), QStringList({"Song 1.mp3", "Song.mp3"}));
        // Every planting except the unrecorded folder of case 3 must show up in the report with
        // this text.
        if (planting != 3) QVERIFY2(report.contains("не тронута"), qPrintable(report));
    }

    // A record still locked belongs to a run under way: its staging folder is
    // left alone.
    void stagingOfRunUnderWayIsLeft()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + '/';
        MakeFiles(folder, {"a.mp3", "b.mp3"});
        // The writer stays alive through the checks, so its record is still locked.
        FileWriteOut writeOut(folder.toUtf8(), ClashFormat::Spaced);
        // Copying a to "b" beside the existing b.mp3 makes the writer use a staging folder.
        QVERIFY(writeOut.transfer({QFile::encodeName(folder + "a.mp3"), "b", "mp3", true, TransferMode::Copy}).ok);
        // Takes the first hidden folder that matches the staging pattern.
        const QString staging = QDir(folder).entryList({".kvero-staging-*"}, QDir::Dirs | QDir::Hidden).value(0);
        QVERIFY(!staging.isEmpty());
        MakeFiles(folder + staging + '/', {"staged.mp3"});
        // A locked record means the run is under way. Recovery returns nothing and leaves the file
        // planted in its staging folder.
        QVERIFY(RecoverStagedFiles(folder.toUtf8()).isEmpty());
        QVERIFY(QFile::exists(folder + staging + "/staged.mp3"));
    }

    void readOnlyOutputFolder()
    {
        QTemporaryDir dir;
        // Writable by others so the nobody user can create src, out and state inside.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                              QFile::WriteOther | QFile::ExeOther);
        TransferResult copied, moved;
        const QString source = dir.path() + "/src/";
        const QString output = dir.path() + "/out/";
        {
            const ActAsNobody nobody;
            if (::geteuid() == 0) QFAIL("cannot act as another user here");
            // The state folder must be writable by nobody, so it is moved into dir for this run.
            qputenv("XDG_STATE_HOME", QFile::encodeName(dir.path() + "/state"));
            QDir().mkpath(source);
            QDir().mkpath(output);
            MakeFiles(source, {"a.mp3"});
            // The owner can read and enter the output but not write to it.
            QFile::setPermissions(output, QFile::ReadOwner | QFile::ExeOwner);
            {
                FileWriteOut writeOut(output.toUtf8(), ClashFormat::Spaced);
                copied = writeOut.transfer({(source + "a.mp3").toUtf8(), "b", "mp3", true, TransferMode::Copy});
                // Tried after the copy failed, with the same source still in place.
                moved = writeOut.transfer({(source + "a.mp3").toUtf8(), "b", "mp3", true, TransferMode::Move});
            }
            // Write permission is restored so the temporary folder can be removed.
            QFile::setPermissions(output, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("XDG_STATE_HOME", QFile::encodeName(state_.path()));
        QVERIFY(!copied.ok);
        QVERIFY(!moved.ok);
        // The error text must contain the expected reason substring.
        QVERIFY(moved.error.contains("нет прав"));
        QCOMPARE(testsupport::FolderEntries(source, QDir::Files | QDir::Dirs), QStringList{"a.mp3"});
        // Neither the failed copy nor the failed move may leave anything, staging included, in the
        // output.
        QVERIFY(testsupport::FolderEntries(output, QDir::Files | QDir::Dirs).isEmpty());
    }

    void fullDisk()
    {
        QTemporaryDir dir;
        const QString source = dir.path() + "/src/";
        const QString output = dir.path() + "/out/";
        QDir().mkpath(source);
        QDir().mkpath(output);
        // A 256 KiB tmpfs over the output folder makes space run out. Mounting needs root, so the
        // test is skipped without it.
        if (::mount("tmpfs", QFile::encodeName(output).constData(), "tmpfs", 0, "size=256k") != 0)
            SKIP_UNLESS_ROOT("this machine does not allow mounting a small tmpfs");
        QFile big(source + "big.bin");
        QVERIFY(big.open(QIODevice::WriteOnly));
        // 1 MiB cannot fit in 256 KiB.
        big.write(QByteArray(1024 * 1024, 'x'));
        big.close();
        MakeFiles(source, {"small.txt"});
        TransferResult bigResult, smallResult;
        {
            FileWriteOut writeOut(output.toUtf8(), ClashFormat::Spaced);
            bigResult = writeOut.transfer({(source + "big.bin").toUtf8(), "big", "bin", true, TransferMode::Move});
            // The small move comes after the failed big one and must still succeed, so the partial
            // big file must not hold the space.
            smallResult = writeOut.transfer({(source + "small.txt").toUtf8(), "small", "txt", true, TransferMode::Move});
        }
        // Listed before unmounting, while the tmpfs is still in place.
        const QStringList left = testsupport::FolderEntries(output, QDir::Files | QDir::Dirs);
        ::umount(QFile::encodeName(output).constData());
        QVERIFY(!bigResult.ok);
        QVERIFY(bigResult.error.contains("нет места"));
        QVERIFY2(smallResult.ok, qPrintable(smallResult.error));
        // Only small.txt, so nothing of the big file remains.
        QCOMPARE(left, QStringList{"small.txt"});
        // The failed move must leave the big source whole.
        QCOMPARE(QFileInfo(source + "big.bin").size(), 1024 * 1024);
    }
};

// Builds a main without a GUI application. The moc include serves the Q_OBJECT class defined in
// this source file.
QTEST_GUILESS_MAIN(TransferFileTest)
#include "tst_transfer_file.moc"
