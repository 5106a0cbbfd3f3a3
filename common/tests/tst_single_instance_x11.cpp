#include <QtTest>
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

    // A lock that cannot be taken at all (here a folder stands in its place)
    // must not keep the program from starting.
    void unopenableLockDoesNotBlock()
    {
        QTemporaryDir runtime;
        const QString lock = QString("%1/kvero-blocked-%2.lock").arg(runtime.path()).arg(::getuid());
        QVERIFY(QDir().mkdir(lock));
        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        probe.setProcessEnvironment(env);
        probe.start(probe_, {"blocked"});
        QVERIFY(probe.waitForReadyRead(5000));
        QCOMPARE(probe.readLine().trimmed(), QByteArray("locked"));
        probe.kill();
        probe.waitForFinished();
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
