/*
 * Runs the rename and transfer code on a fresh exFAT, FAT32 or NTFS volume for each data row,
 * eight scenarios per kind. Each row builds a RunPlan with Plan, which settles target names
 * against the names already in the output folder. It then writes the plan with Run through a
 * journal kept under a temporary XDG_STATE_HOME and checks the files by reading their contents
 * back as their first names. The undo row remounts the volume and undoes the run from its journal;
 * the crash row kills a separate driver process mid-copy and then calls RecoverStagedFiles. Every
 * row ends by checking that the staging folder under the state home is empty.
 */
#include <QtTest>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>

#include "needs_root.h"
#include "folder_entries.h"
#include "file_name_parts.h"
#include "named_files.h"
#include "test_volume.h"
#include "recover_staged_files.h"
#include "undo_run.h"
#include "write_plan.h"

using namespace kvero;

// Runs on the file systems of sticks, cards and players (exFAT, FAT32) and of
// Windows partitions (NTFS), each on a fresh volume of its own: the same
// names as on a Linux file system, except where the volume cannot hold a
// name, and every file whole, once.
namespace {

// Name -> the name it had first (its content says it).
QMap<QString, QString> Origins(const QString& folder)
{
    // Keys are the names now in the folder and values are the names they started with, so an entry
    // {"B.mp3", "b.mp3"} means b.mp3 was renamed to B.mp3.
    QMap<QString, QString> origins;
    // Hidden and system files are listed too, so a record or dot file left on the volume shows up
    // as an extra key and fails the comparison.
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        QFile file(folder + name);
        // A file that cannot be opened is left out of the map; the map comparison then fails on
        // the missing key.
        if (!file.open(QIODevice::ReadOnly)) continue;
        origins[name] = QString::fromUtf8(file.readAll());
    }
    return origins;
}

RunPlan Plan(const QString& source, const QString& output, TransferMode mode,
             const QList<std::pair<QString, QString>>& renames)
{
    // ClashFormat::Spaced gives the clash names the scenarios expect, a space and a number before
    // the extension, as in "SONG 1.mp3".
    RunPlan plan{QFile::encodeName(source), QFile::encodeName(output), ClashFormat::Spaced, {}, {}};
    for (const auto& [from, to] : renames)
        plan.files << PlanFile(int(plan.files.size()), from, QFile::encodeName(from), SplitFileName(to), mode);
    // Names are settled here, before any file is written, so plan.files[i].targetName is the
    // preview that the scenarios compare with what the run actually did.
    AssignTargetNames(plan, TakenNames(plan.outputFolder));
    return plan;
}

// Writes the plan out as a run does; the results in plan order.
QList<TransferResult> Run(const RunPlan& plan, const QString& journalPath)
{
    // Every run opens the journal at the one shared path with the plan's two folders; the undo row
    // later reads that journal back with ReadJournal.
    RunJournal journal(journalPath, plan.sourceFolder, plan.outputFolder);
    return WritePlan(plan, journal, [](qsizetype) {});
}

}  // namespace

class RemovableVolumesTest : public QObject {
    Q_OBJECT
    QTemporaryDir home_;
    // One journal path, set once in initTestCase and used by every row.
    QString journal_;

private slots:
    void initTestCase()
    {
        // The state home sits inside home_, so the journal and the staging folder checked at the
        // end of runs() belong to this test alone.
        qputenv("XDG_STATE_HOME", QFile::encodeName(home_.path() + "/state"));
        journal_ = JournalPath("volume");
    }

    void runs_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("scenario");
        // Three kinds times eight scenarios make 24 rows, and every row gets a volume of its own.
        for (const char* kind : {"exfat", "fat32", "ntfs"}) {
            for (const char* scenario : {"letter case in place", "two names become one", "forbidden characters",
                                         "copy onto", "move onto", "move off", "undo after a new mount",
                                         "killed mid-copy onto, then the next run"})
                QTest::addRow("%s: %s", kind, scenario) << QString(kind) << QString(scenario);
        }
    }
    void runs()
    {
        QFETCH(QString, kind);
        QFETCH(QString, scenario);
        // The crash row gets the larger size because it copies a 48 MiB file onto the volume.
        const TestVolume volume(kind, scenario.startsWith("killed") ? 256 : 64);
        // When the volume cannot be made, the row goes to SKIP_UNLESS_ROOT with the volume's
        // error.
        if (!volume.ok()) SKIP_UNLESS_ROOT(qPrintable(volume.error()));
        // The FUSE driver of FAT32 writes no names beyond ASCII.
        const bool ascii = kind == "fat32";
        const QString stick = volume.path() + (ascii ? "Music/" : "Музыка/");
        const QString home = home_.path() + "/home-" + kind + "/";
        // home_ lasts across rows, so each row first empties its kind's home folder, which earlier
        // rows of the same kind have used.
        QDir(home).removeRecursively();
        QDir().mkpath(stick);
        QDir().mkpath(home);
        // Names on exFAT and FAT32 that differ only in letter case count as one name; on NTFS they
        // count as two.
        const bool foldsCase = kind != "ntfs";

        if (scenario == "letter case in place") {
            const QString lower = ascii ? "kino - gruppa krovi.mp3" : "кино - группа крови.mp3";
            const QString title = ascii ? "Kino - Gruppa Krovi.mp3" : "Кино - Группа Крови.mp3";
            MakeFiles(stick, {lower, "b.mp3"});
            // Renaming a file to its own name in other letter case must not count as a clash with
            // itself, so the target keeps the title exactly.
            const RunPlan plan = Plan(stick, stick, TransferMode::Move, {{lower, title}, {"b.mp3", "B.mp3"}});
            QCOMPARE(plan.files[0].targetName, title);
            for (const TransferResult& result : Run(plan, journal_)) QVERIFY2(result.ok, qPrintable(result.error));
            QCOMPARE(Origins(stick), (QMap<QString, QString>{{"B.mp3", "b.mp3"}, {title, lower}}));
        } else if (scenario == "two names become one") {
            MakeFiles(stick, {"x.mp3", "y.mp3"});
            const RunPlan plan = Plan(stick, stick, TransferMode::Move, {{"x.mp3", "Song.mp3"}, {"y.mp3", "SONG.mp3"}});
            // On a case-folding volume "SONG.mp3" clashes with "Song.mp3" and becomes "SONG
            // 1.mp3"; NTFS keeps both names as written.
            const QString second = foldsCase ? "SONG 1.mp3" : "SONG.mp3";
            QCOMPARE(plan.files[1].targetName, second);  // the preview says it before the run
            const QList<TransferResult> results = Run(plan, journal_);
            QCOMPARE(results[1].targetName(), second);
            QCOMPARE(Origins(stick), (QMap<QString, QString>{{"Song.mp3", "x.mp3"}, {second, "y.mp3"}}));
        } else if (scenario == "forbidden characters") {
            MakeFiles(stick, {"a.mp3"});
            const RunPlan plan = Plan(stick, stick, TransferMode::Move, {{"a.mp3", "Artist: Title?.mp3"}});
            const QList<TransferResult> results = Run(plan, journal_);
            // exFAT and FAT32 refuse ':' and '?' both in the plan and in the run, and a.mp3 stays
            // as it was; NTFS takes the name.
            if (foldsCase) {
                QVERIFY2(plan.files[0].refusal.contains("нельзя"), qPrintable(plan.files[0].refusal));
                QVERIFY(!results[0].ok);
                QVERIFY2(results[0].error.contains("нельзя"), qPrintable(results[0].error));
                QCOMPARE(testsupport::FolderEntries(stick, QDir::AllEntries | QDir::System), QStringList{"a.mp3"});
            } else {
                QVERIFY2(results[0].ok, qPrintable(results[0].error));
                QCOMPARE(testsupport::FolderEntries(stick, QDir::AllEntries | QDir::System), QStringList{"Artist: Title?.mp3"});
            }
            // A driver that takes no letters beyond ASCII is named as such, not "no permission".
            const RunPlan cyrillic = Plan(stick, stick, TransferMode::Move, {{"a.mp3", "Песня.mp3"}});
            // Only the FAT32 row expects the ASCII-only wording for a Cyrillic target.
            QCOMPARE(cyrillic.files[0].refusal.contains("только латинские"), ascii);
        } else if (scenario == "copy onto" || scenario == "move onto" || scenario == "move off") {
            const bool off = scenario == "move off";
            const QString from = off ? stick : home;
            const QString to = off ? home : stick;
            MakeFiles(from, {"01 track.mp3", "02 track.mp3"});
            MakeFiles(to, {"Track.mp3"});
            const TransferMode mode = scenario == "copy onto" ? TransferMode::Copy : TransferMode::Move;
            // Worked case on a case-folding stick: "Track.mp3" already exists, so 01 becomes
            // "Track 1.mp3" and 02 clashes with both names and becomes "track 2.mp3"; on the home
            // disk or NTFS, 02 keeps "track.mp3".
            const RunPlan plan = Plan(from, to, mode, {{"01 track.mp3", "Track.mp3"}, {"02 track.mp3", "track.mp3"}});
            const QList<TransferResult> results = Run(plan, journal_);
            for (qsizetype i = 0; i < results.size(); ++i) {
                QVERIFY2(results[i].ok, qPrintable(results[i].error));
                QCOMPARE(results[i].targetName(), plan.files[i].targetName);
            }
            const bool targetFolds = to == stick && foldsCase;
            QCOMPARE(Origins(to), (QMap<QString, QString>{{"Track.mp3", "Track.mp3"},
                                                          {"Track 1.mp3", "01 track.mp3"},
                                                          {targetFolds ? "track 2.mp3" : "track.mp3", "02 track.mp3"}}));
            // A copy leaves both source files; a move leaves the source folder empty.
            QCOMPARE(testsupport::FolderEntries(from, QDir::AllEntries | QDir::System).size(), mode == TransferMode::Copy ? 2 : 0);
            QCOMPARE(testsupport::FolderEntries(to, QDir::AllEntries | QDir::System).size(), 3);  // no staging folder or record left behind
        } else if (scenario == "undo after a new mount") {
            MakeFiles(stick, {"a.mp3", "b.mp3"});
            // Songs on a stick are older than the run: a driver that dates
            // a renamed file anew must not make the undo take it for another.
            for (const char* name : {"a.mp3", "b.mp3"}) {
                // Both timestamps get the same fixed value, earlier than the run.
                const timespec times[2] = {{1577880000, 0}, {1577880000, 0}};
                QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(stick + name).constData(), times, 0) == 0);
            }
            MakeFiles(home, {"c.mp3"});
            for (const TransferResult& result :
                 Run(Plan(stick, stick, TransferMode::Move, {{"a.mp3", "A.mp3"}, {"b.mp3", "new.mp3"}}), journal_))
                QVERIFY(result.ok);
            QVERIFY(volume.ok());
            // volume is const in this function; the remount drops anything the driver cached, so
            // the undo sees the volume as a fresh mount would.
            QVERIFY(const_cast<TestVolume&>(volume).remount());
            const JournalRead read = ReadJournal(journal_);
            // Two entries, one for each rename in the run.
            QCOMPARE(read.entries.size(), 2);
            UndoneMarks marks(journal_, read);
            const UndoOutcome outcome = UndoRun(read, marks);
            // outcome.left names whatever could not be put back; it must be empty.
            QVERIFY2(outcome.left.isEmpty(), qPrintable(outcome.left.join('\n')));
            QCOMPARE(Origins(stick), (QMap<QString, QString>{{"a.mp3", "a.mp3"}, {"b.mp3", "b.mp3"}}));
        } else {
            // The copy runs in its own process so that it can be killed halfway, as a crash would
            // stop it.
            const QString driver = KVERO_BUILD_DIR "/common/transfer_driver";
            QByteArray big(48 << 20, 'x');
            // 48 << 20 is 50331648 bytes. The first byte of each 4096-byte block is set from that
            // block's index cut to a char, so blocks written in the wrong place make the contents
            // differ.
            for (qsizetype i = 0; i < big.size(); i += 4096) big[i] = char(i / 4096);
            {
                QFile file(home + "c-big.bin");
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(big);
            }
            MakeFiles(home, {"a.mp3", "b.mp3"});
            QProcess run;
            run.start(driver, {"copy", home, stick});
            QVERIFY(run.waitForStarted());
            QString piece;
            QElapsedTimer waited;
            waited.start();
            // Polls until a partly written c-big.bin appears in the .incomplete folder of a
            // staging folder, the driver exits, or 60 seconds pass.
            while (piece.isEmpty() && run.state() == QProcess::Running && waited.elapsed() < 60000) {
                for (const QString& staging : QDir(stick).entryList({".kvero-staging-*"}, QDir::Dirs | QDir::Hidden)) {
                    const QString pieceFolder = stick + staging + "/.incomplete/";
                    for (const QString& name : QDir(pieceFolder).entryList(QDir::Files)) {
                        if (name == "c-big.bin" && QFileInfo(pieceFolder + name).size() > 0) piece = pieceFolder + name;
                    }
                }
            }
            ::kill(pid_t(run.processId()), SIGKILL);
            QVERIFY(run.waitForFinished());
            // A piece shorter than the whole file shows that the kill came during the copy.
            QVERIFY2(!piece.isEmpty() && QFileInfo(piece).size() < big.size(), "not killed in the middle of the copy");
            const StagedRecovery recovery = RecoverStagedFiles(QFile::encodeName(stick));
            QVERIFY(recovery.left.isEmpty() && recovery.foreign.isEmpty());
            for (const QString& name : testsupport::FolderEntries(stick, QDir::AllEntries | QDir::System)) {
                // No dot entry is left, so the staging folder is gone after recovery.
                QVERIFY2(!name.startsWith('.'), qPrintable(name));
                QFile file(stick + name);
                QVERIFY(file.open(QIODevice::ReadOnly));
                // A recovered file named with a "new-" prefix is compared with the home file named
                // without the prefix.
                QFile original(home + (name.startsWith("new-") ? name.mid(4) : name));
                QVERIFY(original.open(QIODevice::ReadOnly));
                QVERIFY2(file.readAll() == original.readAll(), qPrintable(name));
            }
            // Copying leaves all three home files in place.
            QCOMPARE(testsupport::FolderEntries(home, QDir::AllEntries | QDir::System).size(), 3);
        }
        // Every row, whatever its scenario, must leave nothing in the staging folder under the
        // state home.
        QVERIFY(QDir(home_.path() + "/state/kvero/staging").isEmpty());
    }
};

QTEST_GUILESS_MAIN(RemovableVolumesTest)
#include "tst_removable_volumes.moc"
