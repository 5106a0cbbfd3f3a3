// Runs on a real X server with a window manager: the clipboard is filled and
// read by xclip, and the paste keys are caught by a window of another process.
#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>

#include "case_changer_window.h"
#include "other_process_clipboard.h"

#include <X11/Xlib.h>  // after Qt: its macros clash with Qt names

namespace {

using namespace testsupport;

QByteArray ActiveWindow()
{
    QByteArray window;
    Run(QStringLiteral("xdotool"), {"getactivewindow"}, {}, &window);
    return window.trimmed();
}

bool AnyKeyHeld()
{
    char keys[32];
    XQueryKeymap(qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->display(), keys);
    return std::any_of(std::begin(keys), std::end(keys), [](char byte) { return byte != 0; });
}

QAbstractButton* Button(CaseChangerWindow& form, const QString& name)
{
    return form.findChild<QAbstractButton*>(name);
}

}  // namespace

class TestCaseflipX11 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void pastesWithEachKey_data();
    void pastesWithEachKey();
    void ownOutputIsNotConvertedAgain();
    void manualModeConvertsOnCommandOnly();
    void programPastesIntoWindowInFront();
    void captionSeenByOtherClients();

private:
    void ReadReceiver();

    QProcess receiver_;
    QString receiverWindow_;
    QStringList pastes_;  // "<key> <clipboard text>" for every paste key the receiver got
};

void TestCaseflipX11::initTestCase()
{
    connect(&receiver_, &QProcess::readyReadStandardOutput, this, &TestCaseflipX11::ReadReceiver);
    receiver_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    receiver_.start(QStringLiteral(KVERO_BUILD_DIR "/caseflip/caseflip_paste_receiver"));
    QVERIFY(receiver_.waitForStarted());
    QTRY_VERIFY(!receiverWindow_.isEmpty());
}

void TestCaseflipX11::cleanupTestCase()
{
    receiver_.kill();
    receiver_.waitForFinished();
}

void TestCaseflipX11::init()
{
    pastes_.clear();
}

void TestCaseflipX11::ReadReceiver()
{
    while (receiver_.canReadLine()) {
        const QList<QByteArray> words = receiver_.readLine().trimmed().split(' ');
        if (words[0] == "active")
            receiverWindow_ = QString::fromLatin1(words.value(1));
        else
            pastes_ << QString::fromLatin1(words[0]) + u' ' + QString::fromUtf8(QByteArray::fromHex(words.value(1)));
    }
}

void TestCaseflipX11::pastesWithEachKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("copied");
    QTest::addColumn<QString>("pasted");
    QTest::newRow("Ctrl+V") << 0 << 1 << QStringLiteral("привет, world") << QStringLiteral("ctrl+v ПРИВЕТ, WORLD");
    QTest::newRow("Shift+Insert") << 1 << 2 << QStringLiteral("hello. мир\nда") << QStringLiteral("shift+insert Hello. Мир\nда");
    QTest::newRow("Ctrl+Insert") << 2 << 4 << QStringLiteral("Ёлка Tree") << QStringLiteral("ctrl+insert ёЛКА tREE");
}

void TestCaseflipX11::pastesWithEachKey()
{
    QFETCH(int, key);
    QFETCH(int, mode);
    QFETCH(QString, copied);
    QFETCH(QString, pasted);
    CaseChangerWindow form;  // never shown: the receiving window keeps the focus
    Button(form, QStringLiteral("Option1(%1)").arg(mode))->click();
    Button(form, QStringLiteral("Option3(%1)").arg(key))->click();
    QVERIFY(CopyInOtherProcess(copied.toUtf8()));

    QTRY_COMPARE_WITH_TIMEOUT(pastes_, QStringList{pasted}, 4000);
    QCOMPARE(QString::fromUtf8(ClipboardOfOtherProcess()), pasted.section(u' ', 1));
    QTRY_VERIFY2(!AnyKeyHeld(), "a key is left pressed");
}

void TestCaseflipX11::ownOutputIsNotConvertedAgain()
{
    CaseChangerWindow form;
    Button(form, QStringLiteral("Option1(4)"))->click();  // toggle: a second conversion would undo the first
    QVERIFY(CopyInOtherProcess(QStringLiteral("Ёлка").toUtf8()));
    QTRY_COMPARE_WITH_TIMEOUT(pastes_, QStringList{QStringLiteral("ctrl+v ёЛКА")}, 4000);

    QSignalSpy watchSteps(form.findChild<QTimer*>(QStringLiteral("Timer1")), &QTimer::timeout);
    QTRY_VERIFY(watchSteps.size() >= 2);
    QCOMPARE(QString::fromUtf8(ClipboardOfOtherProcess()), QStringLiteral("ёЛКА"));

    // The result copied again in another application is still our own output.
    QVERIFY(CopyInOtherProcess(QStringLiteral("ёЛКА").toUtf8()));
    watchSteps.clear();
    QTRY_VERIFY(watchSteps.size() >= 2);
    QCOMPARE(QString::fromUtf8(ClipboardOfOtherProcess()), QStringLiteral("ёЛКА"));
    QCOMPARE(pastes_.size(), 1);

    QVERIFY(CopyInOtherProcess(QStringLiteral("Мир").toUtf8()));
    QTRY_COMPARE_WITH_TIMEOUT(pastes_.size(), 2, 4000);
    QCOMPARE(pastes_.last(), QStringLiteral("ctrl+v мИР"));
}

void TestCaseflipX11::manualModeConvertsOnCommandOnly()
{
    CaseChangerWindow form;
    Button(form, QStringLiteral("Option1(4)"))->click();
    Button(form, QStringLiteral("Option2(1)"))->click();
    QSignalSpy copied(QGuiApplication::clipboard(), &QClipboard::changed);
    QVERIFY(CopyInOtherProcess(QStringLiteral("Ёлка").toUtf8()));
    QTRY_VERIFY(!copied.isEmpty());  // the window has seen the copy, and does not watch for more
    QVERIFY(!form.findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
    QCOMPARE(QString::fromUtf8(ClipboardOfOtherProcess()), QStringLiteral("Ёлка"));

    Button(form, QStringLiteral("Command2"))->click();
    QCOMPARE(QString::fromUtf8(ClipboardOfOtherProcess()), QStringLiteral("ёЛКА"));
    Button(form, QStringLiteral("Command2"))->click();  // again, although it is the last result
    QCOMPARE(QString::fromUtf8(ClipboardOfOtherProcess()), QStringLiteral("Ёлка"));
    // No paste may follow: one would reach the receiver well within a second.
    QTest::qWait(1000);
    QVERIFY(pastes_.isEmpty());
}

// The program as started from the desktop, twice.
void TestCaseflipX11::programPastesIntoWindowInFront()
{
    QVERIFY(CopyInOtherProcess(QByteArray::fromHex("89504e470d0a1a0a"), QStringLiteral("image/png")));
    QProcess caseflip;
    caseflip.setProcessChannelMode(QProcess::ForwardedChannels);
    caseflip.start(QStringLiteral(KVERO_BUILD_DIR "/caseflip/caseflip"));
    QVERIFY(caseflip.waitForStarted());
    auto stop = qScopeGuard([&] { caseflip.kill(); caseflip.waitForFinished(); });
    // The new window takes the focus; then the user goes back to the other application.
    QByteArray window;
    QVERIFY(Run(QStringLiteral("xdotool"), {"search", "--sync", "--onlyvisible", "--class", "^caseflip$"}, {}, &window));
    QVERIFY(QTest::qWaitFor([&] { return ActiveWindow() == window.trimmed(); }, 10000));
    // A second start ends at once and brings the first to the front: two
    // copies would paste every text twice.
    QVERIFY(Run(QStringLiteral("xdotool"), {"windowactivate", "--sync", receiverWindow_}));
    QProcess second;
    second.start(QStringLiteral(KVERO_BUILD_DIR "/caseflip/caseflip"));
    QVERIFY(second.waitForFinished(20000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QVERIFY(QTest::qWaitFor([&] { return ActiveWindow() == window.trimmed(); }, 10000));
    QVERIFY(Run(QStringLiteral("xdotool"), {"windowactivate", "--sync", receiverWindow_}));

    QVERIFY(CopyInOtherProcess(QStringLiteral("Hello МИР").toUtf8()));
    QTRY_COMPARE_WITH_TIMEOUT(pastes_, QStringList{QStringLiteral("ctrl+v hello мир")}, 4000);
    QCOMPARE(QString::fromUtf8(ClipboardOfOtherProcess()), QStringLiteral("hello мир"));
    QVERIFY(caseflip.state() == QProcess::Running);
}

// The scrolling caption reaches the X server as the name window managers and
// task bars read (xdotool reads it as they do, from another process).
void TestCaseflipX11::captionSeenByOtherClients()
{
    CaseChangerWindow form;
    form.findChild<QTimer*>(QStringLiteral("Timer2"))->stop();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QString window = QString::number(form.winId());
    for (const QString& caption : {QStringLiteral("      Смена регистра букв "), QStringLiteral("     Смена регистра букв в")}) {
        form.ScrollCaption();
        QByteArray name;
        QVERIFY(Run(QStringLiteral("xdotool"), {"getwindowname", window}, {}, &name));
        QCOMPARE(QString::fromUtf8(name.chopped(1)), caption);
    }
}

QTEST_MAIN(TestCaseflipX11)
#include "tst_caseflip_x11.moc"
