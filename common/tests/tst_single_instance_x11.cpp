#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

class SingleInstance : public QObject {
    Q_OBJECT
    QTemporaryDir runtime_;
    QString probe_ = QStringLiteral(KVERO_BUILD_DIR "/common/instance_probe");

    // Starts a probe; true when it took the lock.
    bool start(QProcess& process)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtime_.path());
        process.setProcessEnvironment(env);
        process.start(probe_, {"testprogram"});
        if (!process.waitForStarted()) return false;
        while (process.state() == QProcess::Running && !process.canReadLine()) process.waitForReadyRead(100);
        return process.readLine().trimmed() == "locked";
    }

private slots:
    void initTestCase() { QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }

    void secondCopyEndsAtOnce()
    {
        QProcess first, second;
        QVERIFY(start(first));
        QVERIFY(!start(second));
        if (second.state() != QProcess::NotRunning) QVERIFY(second.waitForFinished(5000));
        QCOMPARE(second.exitCode(), 3);
        first.kill();
        first.waitForFinished();
    }

    // Something in the lock file's place, a folder or a planted link, must
    // not keep the program from starting; a link is not followed, so the
    // file it points to stays as it was.
    void lockPlaceTaken_data()
    {
        QTest::addColumn<bool>("link");
        QTest::newRow("folder") << false;
        QTest::newRow("link") << true;
    }
    void lockPlaceTaken()
    {
        QFETCH(bool, link);
        QTemporaryDir runtime, elsewhere;
        const QString lock = QString("%1/kvero-taken-%2.lock").arg(runtime.path()).arg(::getuid());
        const QString target = elsewhere.filePath("victim");
        QFile victim(target);
        QVERIFY(victim.open(QIODevice::WriteOnly));
        victim.write("keep");
        victim.close();
        QVERIFY(link ? QFile::link(target, lock) : QDir().mkdir(lock));
        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        probe.setProcessEnvironment(env);
        probe.start(probe_, {"taken"});
        QVERIFY(probe.waitForReadyRead(5000));
        QCOMPARE(probe.readLine().trimmed(), QByteArray("locked"));
        probe.kill();
        probe.waitForFinished();
        QCOMPARE(QFileInfo(lock).isSymLink(), link);
        QVERIFY(victim.open(QIODevice::ReadOnly));
        QCOMPARE(victim.readAll(), QByteArray("keep"));
    }

    // A runtime folder that others may write to is not used: the lock lives
    // in a folder of the user's own, and still keeps a second copy out.
    void sharedRuntimeFolderIsNotUsed()
    {
        QTemporaryDir shared, cache;
        QVERIFY(::chmod(QFile::encodeName(shared.path()).constData(), 01777) == 0);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", shared.path());
        env.insert("XDG_CACHE_HOME", cache.path());
        QProcess first, second;
        first.setProcessEnvironment(env);
        second.setProcessEnvironment(env);
        first.start(probe_, {"shared"});
        QVERIFY(first.waitForReadyRead(5000));
        QCOMPARE(first.readLine().trimmed(), QByteArray("locked"));
        second.start(probe_, {"shared"});
        QVERIFY(second.waitForFinished(5000));
        QCOMPARE(second.exitCode(), 3);
        first.kill();
        first.waitForFinished();
        QVERIFY(QDir(shared.path()).isEmpty());
        const QFileInfo own(cache.filePath("kvero-locks"));
        QVERIFY(own.isDir());
        QCOMPARE(own.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                 QFile::Permissions());
    }

    void staleLockOfKilledCopyDoesNotBlock()
    {
        QProcess killed, next;
        QVERIFY(start(killed));
        killed.kill();  // no chance to remove its lock
        QVERIFY(killed.waitForFinished());
        QVERIFY(!QDir(runtime_.path()).entryList(QDir::Files).isEmpty());
        QVERIFY(start(next));
        next.kill();
        next.waitForFinished();
    }
};

QTEST_GUILESS_MAIN(SingleInstance)
#include "tst_single_instance_x11.moc"
