/*
 * Each trial fills the source folder and starts the transfer_driver program to copy or move it.
 * The test reads the driver's output until it announces a chosen file, kills it, then runs the
 * driver's recover mode. Afterwards it checks every original by SHA-1 hash and by how many times
 * it appears. Folders sit on tmpfs mounts where allowed, with the output on its own mount for the
 * rows across file systems. A second test kills a run that is staging a clashing name and checks
 * how recovery numbers it.
 */
#include <QtTest>
#include <sys/mount.h>

#include "needs_root.h"
#include "read_file.h"

// Runs of the write-out killed (SIGKILL) at many moments, a big file's copy
// among them, each followed by the recovery of the next run: every file is
// then exactly once, whole, in its source or the output folder, and nothing
// incomplete is in the output folder.
namespace {

const QString kDriver = QStringLiteral(KVERO_BUILD_DIR "/common/transfer_driver");
// This is 16 << 20 = 16,777,216 bytes, large enough that its copy takes a while.
constexpr qsizetype kBigSize = 16 << 20;

QByteArray BigContent()
{
    QByteArray data(kBigSize, Qt::Uninitialized);
    // The i / 4093 term shifts the sequence every 4093 bytes, so a block copied to the wrong
    // offset changes the hash. Byte 4093, for example, is (28651 + 1) & 0xff = 236.
    for (qsizetype i = 0; i < data.size(); ++i) data[i] = char((i * 7 + i / 4093) & 0xff);
    return data;
}

// Original name -> content; a file's name says which original it is.
QMap<QString, QByteArray> Originals()
{
    QMap<QString, QByteArray> files;
    // Each small file is its name repeated 1000 times, so a.mp3 holds 5000 bytes and its content
    // tells which file it is.
    for (const char* name : {"a.mp3", "b.mp3", "c.txt", "e.mp3"}) files[name] = QByteArray(name).repeated(1000);
    files["d-big.bin"] = BigContent();
    return files;
}

QByteArray Hash(const QByteArray& data) { return QCryptographicHash::hash(data, QCryptographicHash::Sha1); }

}  // namespace

// The piece of a copy under way in `output`, if there is one now.
QString PieceUnderWay(const QString& output)
{
    // Searches each hidden staging folder's .incomplete subfolder and returns the first file
    // found; empty when no staging folder holds one.
    for (const QFileInfo& staging : QDir(output).entryInfoList({".kvero-staging-*"}, QDir::Dirs | QDir::Hidden)) {
        const QStringList pieces = QDir(staging.filePath() + "/.incomplete").entryList(QDir::Files);
        if (!pieces.isEmpty()) return staging.filePath() + "/.incomplete/" + pieces.first();
    }
    return {};
}

class KilledTransferTest : public QObject {
    Q_OBJECT
    QTemporaryDir state_;
private slots:
    // QProcess children inherit this environment, so the driver's runs and recoveries keep their
    // state under this temporary folder.
    void initTestCase() { qputenv("XDG_STATE_HOME", QFile::encodeName(state_.path())); }
    void killedRuns_data()
    {
        QTest::addColumn<bool>("move");
        QTest::addColumn<bool>("otherFileSystem");
        QTest::newRow("copy to another folder") << false << false;
        QTest::newRow("move to another folder") << true << false;
        QTest::newRow("copy to another file system") << false << true;
        QTest::newRow("move to another file system") << true << true;
    }
    void killedRuns()
    {
        QFETCH(bool, move);
        QFETCH(bool, otherFileSystem);
        QVERIFY2(QFileInfo::exists(kDriver), qPrintable(kDriver));
        // Memory-backed folders where the machine allows: the trials write and
        // sync many megabytes.
        QTemporaryDir dir;
        const QString root = dir.path() + "/root";
        const QString source = root + "/src/";
        const QString output = root + "/out/";
        QDir().mkpath(root);
        QList<QByteArray> mounts;
        // Unmounts newest first, so the output mount, which lies inside root, goes before root.
        auto cleanup = qScopeGuard([&] {
            for (auto it = mounts.crbegin(); it != mounts.crend(); ++it) ::umount(it->constData());
        });
        // A path is recorded only when its mount succeeds; false when the machine refuses.
        auto mountTmpfs = [&](const QString& folder) {
            const QByteArray path = QFile::encodeName(folder);
            if (::mount("tmpfs", path.constData(), "tmpfs", 0, "size=128m") != 0) return false;
            mounts << path;
            return true;
        };
        // A refused mount of root is allowed, and the trials then run on the temporary folder's
        // own file system.
        mountTmpfs(root);
        // The output folder is made after root's mount, which would hide one made before. It must
        // exist to serve as the output's mount point.
        QDir().mkpath(output);
        if (otherFileSystem && !mountTmpfs(output))
            SKIP_UNLESS_ROOT("this machine does not allow mounting a tmpfs: the run across file systems is not tried");
        const QMap<QString, QByteArray> originals = Originals();
        QMap<QString, QByteArray> hashes;  // original name -> hash
        for (auto it = originals.cbegin(); it != originals.cend(); ++it) hashes[it.key()] = Hash(it.value());

        // Kill moments: as each file starts, at a few moments into the big
        // file (number 3), whose copy takes a while, and (-1) as soon as its
        // piece is seen in the staging folder.
        int trials = 0;
        // Counts kills that left a piece shorter than the whole big file, that is, kills in the
        // middle of a copy.
        int piecesSeen = 0;
        // n numbers the originals in name order, as QMap keeps them, so n == 3 is d-big.bin.
        for (int n = 0; n < originals.size(); ++n) {
            // The big file gets six trials: kills 0, 2 and 5 ms after it starts, and three (-1)
            // that wait for its piece to appear in staging. Every other file gets one kill as it
            // starts.
            for (int delayMs : n == 3 ? QList<int>{0, 2, 5, -1, -1, -1} : QList<int>{0}) {
                ++trials;
                QDir(source).removeRecursively();
                QDir().mkpath(source);
                // QFile::remove deletes only files, so any folder left by the previous recovery
                // fails the trial here.
                for (const QString& name : QDir(output).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
                    QVERIFY(QFile::remove(output + name));
                for (auto it = originals.cbegin(); it != originals.cend(); ++it) {
                    QFile file(source + it.key());
                    QVERIFY(file.open(QIODevice::WriteOnly));
                    QCOMPARE(file.write(it.value()), it.value().size());
                }

                QProcess run;
                run.start(kDriver, {move ? "move" : "copy", source, output});
                QVERIFY(run.waitForStarted());
                // The driver prints this line as it starts file n; "done" means it finished before
                // that.
                const QByteArray wanted = "file " + QByteArray::number(n) + '\n';
                QByteArray said;
                QElapsedTimer waited;
                waited.start();
                while (!said.contains(wanted) && !said.contains("done") && waited.elapsed() < 10000) {
                    run.waitForReadyRead(5);
                    said += run.readAllStandardOutput();
                }
                if (delayMs > 0) QThread::msleep(delayMs);
                // Spins without sleeping so the kill lands as soon as a piece appears. It stops
                // when the driver exits or 10 s pass.
                while (delayMs < 0 && PieceUnderWay(output).isEmpty() && run.state() == QProcess::Running &&
                       waited.elapsed() < 10000) {
                }
                // On Unix QProcess::kill sends SIGKILL, so the driver cannot tidy up.
                run.kill();
                QVERIFY(run.waitForFinished());
                const QString piece = PieceUnderWay(output);
                // A piece already at full size was copied whole, so it is not counted as a kill in
                // the middle of a copy.
                if (!piece.isEmpty() && QFileInfo(piece).size() < kBigSize) ++piecesSeen;

                QProcess next;
                next.start(kDriver, {"recover", output});
                QVERIFY(next.waitForFinished());
                QCOMPARE(next.exitCode(), 0);
                const QString report = QString::fromUtf8(next.readAllStandardOutput());
                // Recovery must report no incomplete file and no file found in two places.
                QVERIFY2(!report.contains("неполн") && !report.contains("двух местах"), qPrintable(report));

                const QString trial = QStringLiteral("file %1, %2 ms: ").arg(n).arg(delayMs);
                const QStringList left = QDir(output).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
                QMap<QString, int> inSource, inOutput;
                for (const QString& name : QDir(source).entryList(QDir::Files | QDir::Hidden)) {
                    QVERIFY2(hashes.value(name) == Hash(testsupport::ReadFile(source + name)), qPrintable(trial + name));
                    ++inSource[name];
                }
                for (const QString& name : left) {
                    // A placed file bears its new name; a whole staged file
                    // that the next run returned keeps its own name.
                    const QString original = name.startsWith("new-") ? name.mid(4) : name;
                    QVERIFY2(originals.contains(original), qPrintable(trial + "left in the output folder: " + name));
                    QVERIFY2(hashes.value(original) == Hash(testsupport::ReadFile(output + name)),
                             qPrintable(trial + "not whole: " + name));
                    // A placed file must keep its source's permissions. Moves are exempt, because
                    // the source file is then gone.
                    QVERIFY2(QFileInfo(output + name).permissions() == QFileInfo(source + original).permissions() ||
                                 move,
                             qPrintable(trial + name));
                    ++inOutput[original];
                }
                // A move leaves each original exactly once across both folders. A copy always
                // keeps it in the source and at most once in the output.
                for (const QString& name : originals.keys()) {
                    if (move) {
                        QVERIFY2(inSource.value(name) + inOutput.value(name) == 1, qPrintable(trial + name));
                    } else {
                        QVERIFY2(inSource.value(name) == 1, qPrintable(trial + name));
                        QVERIFY2(inOutput.value(name) <= 1, qPrintable(trial + name));
                    }
                }
            }
        }
        qInfo("%d trials; %d killed in the middle of a copy", trials, piecesSeen);
        // A move within one file system is a rename: only the others copy.
        if (!move || otherFileSystem) QVERIFY2(piecesSeen > 0, "no trial killed the run in the middle of a copy");
    }

    // A file left staged by a killed run comes back numbered as the killed
    // program numbers a taken name.
    void killedRunKeepsItsClashFormat_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("returnedAs");
        QTest::newRow("renamer") << "spaced" << "a 1.htm";
        QTest::newRow("transliterator") << "glued" << "a1.htm";
    }
    void killedRunKeepsItsClashFormat()
    {
        QFETCH(QString, format);
        QFETCH(QString, returnedAs);
        QTemporaryDir dir;
        const QString source = dir.path() + "/src/";
        const QString output = dir.path() + "/out/";
        QDir().mkpath(source);
        QDir().mkpath(output);
        // Both folders hold a.htm, each containing its own path, so a file's content tells which
        // folder it came from.
        for (const QString& path : {source + "a.htm", output + "a.htm"}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(path.toUtf8());
        }

        QProcess run;
        run.start(kDriver, {"killed", format, source, output});
        QVERIFY(run.waitForFinished());
        // The killed mode must end in a crash, not a normal exit.
        QCOMPARE(run.exitStatus(), QProcess::CrashExit);
        QProcess next;
        next.start(kDriver, {"recover", output});
        QVERIFY(next.waitForFinished());
        QCOMPARE(next.exitCode(), 0);
        const QString report = QString::fromUtf8(next.readAllStandardOutput());
        QVERIFY2(report.contains(returnedAs), qPrintable(report));
        QStringList expected{returnedAs, "a.htm"};
        expected.sort();
        QCOMPARE(QDir(output).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name), expected);
        // The returned file holds the source's a.htm under the numbered name. The a.htm that
        // already held the name is left untouched.
        QCOMPARE(testsupport::ReadFile(output + returnedAs), (source + "a.htm").toUtf8());
        QCOMPARE(testsupport::ReadFile(output + "a.htm"), (output + "a.htm").toUtf8());
    }
};

QTEST_GUILESS_MAIN(KilledTransferTest)
#include "tst_killed_transfer.moc"
