#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "settings_record.h"
#include "text_file.h"

// Two starts of the real program on one desktop: the second ends at once,
// the first goes on and takes the folder the second was given.
class SingleInstanceTest : public QObject {
    Q_OBJECT
private slots:
    void secondStartEndsAtOnce();
    void secondStartHandsItsFolderOver();
};

namespace {

QProcessEnvironment PrivateEnvironment(const QString& root)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", root + "/home");
    environment.insert("XDG_CONFIG_HOME", root + "/config");
    environment.insert("XDG_RUNTIME_DIR", root);
    return environment;
}

QString SourceFolderIn(const QString& settings)
{
    return kvero::ReadSettingsRecord(kvero::ReadWholeFile(settings).value_or(""), 5).fields.value(0);
}

// The title of the window that has the focus, as the window manager sees it.
QString ActiveWindowTitle()
{
    QProcess xdotool;
    xdotool.start("xdotool", {"getactivewindow", "getwindowname"});
    xdotool.waitForFinished(5000);
    return QString::fromUtf8(xdotool.readAllStandardOutput()).chopped(1);
}

}  // namespace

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


// The running copy opens the folder of the file that a later start was given,
// with the file selected, and comes in front of the window that had the focus.
void SingleInstanceTest::secondStartHandsItsFolderOver()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString a = root.path() + "/home/a/";
    const QString b = root.path() + "/home/b/";
    QVERIFY(QDir().mkpath(a) && QDir().mkpath(b));
    QVERIFY(kvero::WriteWholeFile(b + "song.mp3", "x"));
    const QString program = KVERO_BUILD_DIR "/rename/rename";
    const QString settings = root.path() + "/config/kvero/rename.log";

    QProcess first;
    first.setProcessEnvironment(PrivateEnvironment(root.path()));
    first.start(program, {a});
    QVERIFY(first.waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(SourceFolderIn(settings), a, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(ActiveWindowTitle(), QString("     KVERO Renamer v.2.6"), 10000);

    QProcess other;
    other.start(KVERO_BUILD_DIR "/mailshade/mailshade");
    QTRY_COMPARE_WITH_TIMEOUT(ActiveWindowTitle(), QString("KVERO Шифратор E-Mail   ver. 2.0"), 20000);

    QProcess second;
    second.setProcessEnvironment(PrivateEnvironment(root.path()));
    second.start(program, {b + "song.mp3"});
    QVERIFY(second.waitForFinished(20000));
    QCOMPARE(second.exitCode(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(SourceFolderIn(settings), b, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(ActiveWindowTitle(), QString("     KVERO Renamer v.2.6"), 10000);
    QCOMPARE(first.state(), QProcess::Running);

    other.kill();
    first.kill();
    other.waitForFinished();
    first.waitForFinished();
}

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "tst_single_instance_x11.moc"
