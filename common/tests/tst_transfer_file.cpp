#include <QtTest>
#include <cerrno>
#include <sys/mount.h>
#include <unistd.h>

#include "transfer_file.h"

using namespace kvero;

namespace {

// Every file's content is its original name, so a file can be followed
// through its renames.
void MakeFiles(const QString& folder, const QStringList& names)
{
    for (const QString& name : names) {
        QFile file(folder + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(name.toUtf8());
    }
}

QStringList Listing(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// name -> content of every file below `folder`, staging folders included.
QMultiMap<QString, QString> ContentsBelow(const QString& folder)
{
    QMultiMap<QString, QString> contents;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly)) contents.insert(QString::fromUtf8(file.readAll()), file.fileName());
    }
    return contents;
}

// Fails the call numbered `failAt` (counting every call from 1) with `error`.
class FaultyOps : public FileOps {
public:
    FaultyOps(int failAt, int error) : failAt_(failAt), error_(error) {}
    int calls = 0;
    bool exists(const QByteArray& path) override { return fail() ? false : FileOps::exists(path); }
    int renameNoReplace(const QByteArray& from, const QByteArray& to) override
    {
        return fail() ? error_ : FileOps::renameNoReplace(from, to);
    }
    int renameNoReplaceAt(int fromFolder, const QByteArray& from, int toFolder, const QByteArray& to) override
    {
        return fail() ? error_ : FileOps::renameNoReplaceAt(fromFolder, from, toFolder, to);
    }
    int copyFile(const QByteArray& from, const QByteArray& to, bool sync) override
    {
        return fail() ? error_ : FileOps::copyFile(from, to, sync);
    }
    int removeFile(const QByteArray& path) override { return fail() ? error_ : FileOps::removeFile(path); }
    int makePrivateFolder(QByteArray& pathTemplate) override
    {
        return fail() ? error_ : FileOps::makePrivateFolder(pathTemplate);
    }
    int makeFolder(const QByteArray& path) override { return fail() ? error_ : FileOps::makeFolder(path); }
    int removeFolder(const QByteArray& path) override { return fail() ? error_ : FileOps::removeFolder(path); }
    int makeLink(const QByteArray& text, const QByteArray& path) override
    {
        return fail() ? error_ : FileOps::makeLink(text, path);
    }

private:
    bool fail() { return ++calls == failAt_; }
    int failAt_;
    int error_;
};

}  // namespace

class TransferFileTest : public QObject {
    Q_OBJECT
private slots:
    void clashes_data()
    {
        QTest::addColumn<bool>("copy");
        QTest::addColumn<bool>("sameFolder");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QStringList>("sources");      // transferred in this order
        QTest::addColumn<QStringList>("newBases");     // one per source, extension kept
        QTest::addColumn<QStringList>("outputBefore"); // already in a separate output folder
        QTest::addColumn<QStringList>("sourceAfter");
        QTest::addColumn<QStringList>("outputAfter");

        const QStringList none;
        QTest::newRow("same name twice in a run")
            << false << true << " " << QStringList{"a.mp3", "b.mp3", "c.mp3"} << QStringList{"Name", "Name", "Name"}
            << none << QStringList{"Name 1.mp3", "Name 2.mp3", "Name.mp3"} << none;
        QTest::newRow("name equal to the old one") << false << true << " " << QStringList{"a.mp3"}
                                                   << QStringList{"a"} << none << QStringList{"a.mp3"} << none;
        QTest::newRow("case-only rename") << false << true << " " << QStringList{"song.mp3"} << QStringList{"Song"}
                                          << none << QStringList{"Song.mp3"} << none;
        QTest::newRow("swap into a taken name") << false << true << " " << QStringList{"a.mp3", "b.mp3"}
                                                << QStringList{"b", "x"} << none << QStringList{"b 1.mp3", "x.mp3"}
                                                << none;
        QTest::newRow("copy beside the original, number glued")
            << true << true << "" << QStringList{"test.mp3"} << QStringList{"test"} << none
            << QStringList{"test.mp3", "test1.mp3"} << none;
        QTest::newRow("copy to another folder") << true << false << " " << QStringList{"a.mp3"} << QStringList{"b"}
                                                << QStringList{"b.mp3"} << QStringList{"a.mp3"}
                                                << QStringList{"b 1.mp3", "b.mp3"};
        // The third file frees "n 1" after the first two took "n" and "n 2":
        // the search for the fourth goes on above 2, not from 1 again.
        QTest::newRow("clash numbers go on within a run")
            << false << true << " " << QStringList{"a.mp3", "b.mp3", "n 1.mp3", "c.mp3"}
            << QStringList{"n", "n", "x", "n"} << none << QStringList{"n 2.mp3", "n 3.mp3", "n.mp3", "x.mp3"}
            << none;
        QTest::newRow("own name kept after a clash on it")
            << false << true << " " << QStringList{"b.mp3", "n.mp3"} << QStringList{"n", "n"} << none
            << QStringList{"n 1.mp3", "n.mp3"} << none;
        QTest::newRow("move to another folder") << false << false << " " << QStringList{"a.mp3", "b.mp3"}
                                                << QStringList{"n", "n"} << QStringList{"n.mp3"} << none
                                                << QStringList{"n 1.mp3", "n 2.mp3", "n.mp3"};
    }
    void clashes()
    {
        QFETCH(bool, copy);
        QFETCH(bool, sameFolder);
        QFETCH(QString, separator);
        QFETCH(QStringList, sources);
        QFETCH(QStringList, newBases);
        QFETCH(QStringList, outputBefore);

        QTemporaryDir dir;
        const QString source = dir.path() + "/src/";
        const QString output = sameFolder ? source : dir.path() + "/out/";
        QDir().mkpath(source);
        QDir().mkpath(output);
        MakeFiles(source, sources);
        MakeFiles(output, outputBefore);
        {
            FileWriteOut writeOut(QFile::encodeName(output), separator);
            for (qsizetype i = 0; i < sources.size(); ++i) {
                const TransferResult result = writeOut.transfer(
                    {(source + sources[i]).toUtf8(), newBases[i], "mp3", true, copy ? TransferMode::Copy : TransferMode::Move});
                QVERIFY2(result.ok, qPrintable(result.error));
                QFile written(output + result.targetName);
                QVERIFY(written.open(QIODevice::ReadOnly));
                QCOMPARE(QString::fromUtf8(written.readAll()), sources[i]);
            }
        }
        QTEST(Listing(source), "sourceAfter");
        if (!sameFolder) QTEST(Listing(output), "outputAfter");
    }

    void copyKeepsPermissionsAndTime()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + '/';
        MakeFiles(folder, {"a.txt"});
        QFile::setPermissions(folder + "a.txt", QFile::ReadOwner | QFile::ReadGroup);
        const QDateTime old = QDateTime::currentDateTime().addYears(-3);
        {
            QFile file(folder + "a.txt");
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
        }
        FileWriteOut writeOut(QFile::encodeName(folder), " ");
        const TransferResult result = writeOut.transfer({(folder + "a.txt").toUtf8(), "b", "txt", true, TransferMode::Copy});
        QVERIFY(result.ok);
        const QFileInfo copy(folder + "b.txt");
        QCOMPARE(copy.permissions(), QFileInfo(folder + "a.txt").permissions());
        QCOMPARE(copy.lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch());
    }

    void refusedNames_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<bool>("hasDot");
        QTest::newRow("slash") << "a/b" << "mp3" << true;
        QTest::newRow("dot") << "" << "" << true;
        QTest::newRow("dot dot") << "." << "" << true;
        QTest::newRow("empty") << "" << "" << false;
        QTest::newRow("too long") << QString(252, u'я') << "mp3" << true;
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
            FileWriteOut writeOut(QFile::encodeName(folder), " ");
            const TransferResult result =
                writeOut.transfer({(folder + "a.mp3").toUtf8(), base, extension, hasDot, TransferMode::Move});
            QVERIFY(!result.ok);
            QVERIFY(!result.error.isEmpty());
        }
        QCOMPARE(Listing(folder), QStringList{"a.mp3"});
    }

    // The clash number may make a name that fits too long: refused, file kept.
    void clashNumberMakesNameTooLong()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + '/';
        const QString base(251, u'x');
        MakeFiles(folder, {"a.mp3", base + ".mp3"});
        {
            FileWriteOut writeOut(QFile::encodeName(folder), " ");
            const TransferResult result = writeOut.transfer({(folder + "a.mp3").toUtf8(), base, "mp3", true, TransferMode::Move});
            QVERIFY(!result.ok);
        }
        QCOMPARE(Listing(folder).size(), 2);
        QVERIFY(QFile::exists(folder + "a.mp3"));
    }

    void vanishedSource()
    {
        QTemporaryDir dir;
        FileWriteOut writeOut(QFile::encodeName(dir.path() + '/'), " ");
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
        QTest::newRow("move in place") << false << true;
        QTest::newRow("move to another folder") << false << false;
        QTest::newRow("copy to another folder") << true << false;
    }
    void injectedFaults()
    {
        QFETCH(bool, copy);
        QFETCH(bool, sameFolder);
        const QStringList names{"a.mp3", "b.mp3", "c.mp3"};
        for (int failAt = 1;; ++failAt) {
            QTemporaryDir dir;
            const QString source = dir.path() + "/src/";
            const QString output = sameFolder ? source : dir.path() + "/out/";
            QDir().mkpath(source);
            QDir().mkpath(output);
            MakeFiles(source, names);
            FaultyOps ops(failAt, EIO);
            QStringList done;
            {
                FileWriteOut writeOut(QFile::encodeName(output), " ", ops);
                for (const QString& name : names) {
                    const TransferResult result = writeOut.transfer(
                        {(source + name).toUtf8(), "Same", "mp3", true, copy ? TransferMode::Copy : TransferMode::Move});
                    if (result.ok) done << result.targetName;
                    else QVERIFY(!result.error.isEmpty());
                }
            }
            RecoverStagedFiles(QFile::encodeName(output));
            const auto inSource = ContentsBelow(source);
            const auto inOutput = sameFolder ? decltype(inSource)() : ContentsBelow(output);
            for (const QString& name : names) {
                if (copy) {
                    QCOMPARE(inSource.count(name), 1);
                    QVERIFY(inOutput.count(name) <= 1);
                } else {
                    QCOMPARE(inSource.count(name) + inOutput.count(name), 1);
                }
            }
            for (const QString& target : done) QVERIFY2(QFile::exists(output + target), qPrintable(target));
            if (!sameFolder) QCOMPARE(done.size(), inOutput.size());
            if (ops.calls < failAt) break;  // every step has failed once
        }
    }

    void leftoverStagingIsRecovered()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + '/';
        MakeFiles(folder, {"song.mp3"});
        QDir().mkpath(folder + ".kvero-staging/999999999-abcdef");
        MakeFiles(folder + ".kvero-staging/999999999-abcdef/", {"song.mp3", "other"});
        const QStringList recovered = RecoverStagedFiles(QFile::encodeName(folder)).returned;
        QCOMPARE(recovered.size(), 2);
        QVERIFY(recovered.contains("song 1.mp3"));
        QCOMPARE(Listing(folder), QStringList({"other", "song 1.mp3", "song.mp3"}));
    }

    // States a killed run can leave a copy or a move across file systems in,
    // as the next run's recovery finds them.
    void interruptedCopies_data()
    {
        QTest::addColumn<QString>("stagedAt");    // the copy inside the staging folder, "" when placed
        QTest::addColumn<QString>("record");      // the record of its source
        QTest::addColumn<bool>("sourceThere");
        QTest::addColumn<QString>("placedAs");    // a placed copy in the output folder
        QTest::addColumn<bool>("placedSame");     // with the source's size and time
        QTest::addColumn<QStringList>("outputAfter");
        QTest::addColumn<bool>("sourceAfter");
        QTest::addColumn<QString>("reported");    // a text the report holds, "" for an empty report
        const QStringList none;
        QTest::newRow("piece of a copy, source there")
            << ".incomplete/a.mp3" << ".copy-of" << true << "" << false << none << true << "";
        QTest::newRow("piece of a move, source there")
            << ".incomplete/a.mp3" << ".move-of" << true << "" << false << none << true << "";
        QTest::newRow("piece, source gone") << ".incomplete/a.mp3" << ".copy-of" << false << "" << false
                                            << QStringList{"a.mp3.неполный"} << false << "a.mp3.неполный";
        // A copy from the folder that the run's record names has no record of its own.
        QTest::newRow("piece of a copy, run's source folder there")
            << ".incomplete/a.mp3" << ".copy-from" << true << "" << false << none << true << "";
        QTest::newRow("piece of a copy, run's source gone") << ".incomplete/a.mp3" << ".copy-from" << false << ""
                                                            << false << QStringList{"a.mp3.неполный"} << false
                                                            << "a.mp3.неполный";
        QTest::newRow("whole copy from the run's folder not yet placed")
            << "a.mp3" << ".copy-from" << true << "" << false << QStringList{"a.mp3"} << true << "a.mp3";
        QTest::newRow("whole copy not yet placed")
            << "a.mp3" << ".copy-of" << true << "" << false << QStringList{"a.mp3"} << true << "a.mp3";
        QTest::newRow("whole move not yet placed")
            << "a.mp3" << ".move-of" << true << "" << false << QStringList{"a.mp3"} << false << "a.mp3";
        QTest::newRow("placed move, source left")
            << "" << ".move-of" << true << "new.mp3" << true << QStringList{"new.mp3"} << false << "";
        QTest::newRow("placed move, source changed since")
            << "" << ".move-of" << true << "new.mp3" << false << QStringList{"new.mp3"} << true << "new.mp3 - ";
        QTest::newRow("placed move, source removed")
            << "" << ".move-of" << false << "new.mp3" << true << QStringList{"new.mp3"} << false << "";
    }
    void interruptedCopies()
    {
        QFETCH(QString, stagedAt);
        QFETCH(QString, record);
        QFETCH(bool, sourceThere);
        QFETCH(QString, placedAs);
        QFETCH(bool, placedSame);
        QTemporaryDir dir;
        const QString source = dir.path() + "/src/a.mp3";
        const QString output = dir.path() + "/out/";
        // The name of a process that is alive (init): only the lock tells a run under way.
        const QString staging = output + ".kvero-staging/1-abcdef/";
        for (const char* part : {".incomplete", ".copy-of", ".move-of", ".placed-as"}) QDir().mkpath(staging + part);
        QDir().mkpath(dir.path() + "/src");
        MakeFiles(dir.path() + "/src/", {"a.mp3"});
        const QDateTime time = QDateTime::currentDateTime().addDays(-1);
        auto setTime = [&](const QString& path, const QDateTime& t) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(t, QFileDevice::FileModificationTime));
        };
        setTime(source, time);
        if (record == ".copy-from")
            QVERIFY(QFile::link(dir.path() + "/src/", staging + record));
        else
            QVERIFY(QFile::link(source, staging + record + "/a.mp3"));
        if (!stagedAt.isEmpty()) {
            QVERIFY(QFile::copy(source, staging + stagedAt));
            setTime(staging + stagedAt, time);
        }
        if (!placedAs.isEmpty()) {
            QVERIFY(QFile::link(placedAs, staging + ".placed-as/a.mp3"));
            QVERIFY(QFile::copy(source, output + placedAs));
            setTime(output + placedAs, placedSame ? time : time.addSecs(-60));
        }
        if (!sourceThere) QVERIFY(QFile::remove(source));

        const QString report = RecoveryReport(RecoverStagedFiles(QFile::encodeName(output))).text();
        QTEST(Listing(output), "outputAfter");
        QTEST(QFile::exists(source), "sourceAfter");
        QFETCH(QString, reported);
        if (reported.isEmpty()) QCOMPARE(report, QString());
        else QVERIFY2(report.contains(reported), qPrintable(report));
    }

    // A staging folder locked by a run under way is left alone, whatever
    // process id its name carries.
    void stagingOfRunUnderWayIsLeft()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + '/';
        MakeFiles(folder, {"a.mp3", "b.mp3"});
        FileWriteOut writeOut(QFile::encodeName(folder), " ");
        QVERIFY(writeOut.transfer({QFile::encodeName(folder + "a.mp3"), "b", "mp3", true, TransferMode::Copy}).ok);
        const QString staging = ".kvero-staging/" + Listing(folder + ".kvero-staging").value(0);
        QVERIFY(staging.size() > 16);
        MakeFiles(folder + staging + '/', {"staged.mp3"});
        QVERIFY(RecoverStagedFiles(QFile::encodeName(folder)).isEmpty());
        QVERIFY(QFile::exists(folder + staging + "/staged.mp3"));
    }

    void readOnlyOutputFolder()
    {
        QTemporaryDir dir;
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                              QFile::WriteOther | QFile::ExeOther);
        const bool root = ::geteuid() == 0;
        // Root writes everywhere: work as nobody for the length of the test.
        if (root) {
            QCOMPARE(::setegid(65534), 0);
            QCOMPARE(::seteuid(65534), 0);
        }
        const QString source = dir.path() + "/src/";
        const QString output = dir.path() + "/out/";
        QDir().mkpath(source);
        QDir().mkpath(output);
        MakeFiles(source, {"a.mp3"});
        QFile::setPermissions(output, QFile::ReadOwner | QFile::ExeOwner);
        TransferResult copied, moved;
        {
            FileWriteOut writeOut(QFile::encodeName(output), " ");
            copied = writeOut.transfer({(source + "a.mp3").toUtf8(), "b", "mp3", true, TransferMode::Copy});
            moved = writeOut.transfer({(source + "a.mp3").toUtf8(), "b", "mp3", true, TransferMode::Move});
        }
        QFile::setPermissions(output, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (root) {
            QCOMPARE(::seteuid(0), 0);
            QCOMPARE(::setegid(0), 0);
        }
        QVERIFY(!copied.ok);
        QVERIFY(!moved.ok);
        QVERIFY(moved.error.contains("нет прав"));
        QCOMPARE(Listing(source), QStringList{"a.mp3"});
        QVERIFY(Listing(output).isEmpty());
    }

    void fullDisk()
    {
        QTemporaryDir dir;
        const QString source = dir.path() + "/src/";
        const QString output = dir.path() + "/out/";
        QDir().mkpath(source);
        QDir().mkpath(output);
        if (::mount("tmpfs", QFile::encodeName(output).constData(), "tmpfs", 0, "size=256k") != 0)
            QSKIP("this machine does not allow mounting a small tmpfs");
        QFile big(source + "big.bin");
        QVERIFY(big.open(QIODevice::WriteOnly));
        big.write(QByteArray(1024 * 1024, 'x'));
        big.close();
        MakeFiles(source, {"small.txt"});
        TransferResult bigResult, smallResult;
        {
            FileWriteOut writeOut(QFile::encodeName(output), " ");
            bigResult = writeOut.transfer({(source + "big.bin").toUtf8(), "big", "bin", true, TransferMode::Move});
            smallResult = writeOut.transfer({(source + "small.txt").toUtf8(), "small", "txt", true, TransferMode::Move});
        }
        const QStringList left = Listing(output);
        ::umount(QFile::encodeName(output).constData());
        QVERIFY(!bigResult.ok);
        QVERIFY(bigResult.error.contains("нет места"));
        QVERIFY2(smallResult.ok, qPrintable(smallResult.error));
        QCOMPARE(left, QStringList{"small.txt"});
        QCOMPARE(QFileInfo(source + "big.bin").size(), 1024 * 1024);
    }
};

QTEST_GUILESS_MAIN(TransferFileTest)
#include "tst_transfer_file.moc"
