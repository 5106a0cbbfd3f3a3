#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Two starts of the real program on one desktop: the second ends at once,
// the first goes on.
class SingleInstanceTest : public QObject {
    Q_OBJECT
private slots:
    void secondStartEndsAtOnce();
};

void SingleInstanceTest::secondStartEndsAtOnce()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", root.path());
    environment.insert("XDG_CONFIG_HOME", root.path() + "/config");
    environment.insert("XDG_RUNTIME_DIR", root.path());
    const QString program = KVERO_BUILD_DIR "/rename/rename";
    const QString settings = root.path() + "/config/kvero/rename.log";

    QProcess first;
    first.setProcessEnvironment(environment);
    first.start(program);
    QVERIFY(first.waitForStarted());
    // The first copy writes its settings file once it holds the instance lock.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(settings), 20000);
    QVERIFY(QFile::remove(settings));

    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(program);
    QVERIFY(second.waitForFinished(20000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QVERIFY(!QFile::exists(settings));
    QCOMPARE(first.state(), QProcess::Running);

    first.kill();
    first.waitForFinished();
}

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "tst_single_instance_x11.moc"
