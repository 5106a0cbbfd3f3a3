// Runs as an X11 client (QT_QPA_PLATFORM=xcb) inside a headless Wayland compositor with Xwayland
// (scripts/wayland-session.sh): the text is copied on the X11 side, and the
// paste keys must reach a native Wayland window of another process through
// the desktop's remote-desktop portal, with the converted text on the
// Wayland clipboard.
#include <QAbstractButton>
#include <QProcess>
#include <QTest>

#include "case_changer_window.h"
#include "message_box.h"
#include "other_process_clipboard.h"

namespace {

using namespace testsupport;

// A copy of the environment for a child: on Wayland, or on the platform it chooses itself.
QProcessEnvironment ChildEnvironment(const QString& platform)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (!platform.isEmpty())
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    return environment;
}

}  // namespace

class TestCaseflipWayland : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void pastesIntoWaylandWindow_data();
    void pastesIntoWaylandWindow();
    void programWatchesThroughXwayland();

private:
    void StartReceiver();
    void FirstPaste();

    QProcess answerer_;
    QProcess receiver_;
    int activations_ = 0;  // of the receiving window
    QStringList pastes_;  // "<key> <clipboard text>" for every paste key the receiver got
    std::unique_ptr<Form1> form_;  // one portal session for all rows, as in one run of the program
};

void TestCaseflipWayland::initTestCase()
{
    QVERIFY(qEnvironmentVariableIsSet("WAYLAND_DISPLAY"));
    kvero::SetMessageHook([](const QString& text, kvero::MessageIcon, const QString&) {
        QFAIL(qPrintable(QStringLiteral("message: ") + text));
    });
    if (qgetenv("XDG_CURRENT_DESKTOP") == "GNOME") {
        answerer_.setProcessChannelMode(QProcess::ForwardedChannels);
        answerer_.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(KVERO_SOURCE_DIR "/caseflip/tests/answer_remote_desktop.py")});
        QVERIFY(answerer_.waitForStarted());
    }
    connect(&receiver_, &QProcess::readyReadStandardOutput, this, [this] {
        while (receiver_.canReadLine()) {
            const QList<QByteArray> words = receiver_.readLine().trimmed().split(' ');
            if (words[0] == "active")
                ++activations_;
            else
                pastes_ << QString::fromLatin1(words[0]) + u' ' + QString::fromUtf8(QByteArray::fromHex(words.value(1)));
        }
    });
    form_ = std::make_unique<Form1>();  // never shown: the receiving window keeps the focus

    StartReceiver();
    FirstPaste();
}

// A headless compositor has no keyboard until a remote-desktop session's first
// key strokes make one, and Wayland windows that are open by then do not get
// them. So a first paste opens the session (behind GNOME's permission dialog,
// which takes the focus and gives it back), and the receiver starts afresh.
void TestCaseflipWayland::FirstPaste()
{
    QVERIFY(Run(QStringLiteral("xclip"), {"-selection", "clipboard", "-i"}, "keyboard"));
    if (qgetenv("XDG_CURRENT_DESKTOP") == "GNOME")
        QTRY_VERIFY_WITH_TIMEOUT(activations_ > 1, 30000);
    QTest::qWait(2000);
    StartReceiver();
}

void TestCaseflipWayland::cleanupTestCase()
{
    form_.reset();
    for (QProcess* process : {&receiver_, &answerer_}) {
        process->kill();
        process->waitForFinished();
    }
}

// A native Wayland window in front, newly started so that it has the focus.
void TestCaseflipWayland::StartReceiver()
{
    receiver_.kill();
    receiver_.waitForFinished();
    activations_ = 0;
    pastes_.clear();
    receiver_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    receiver_.setProcessEnvironment(ChildEnvironment(QStringLiteral("wayland")));
    receiver_.start(QStringLiteral(KVERO_BUILD_DIR "/caseflip/caseflip_paste_receiver"));
    QVERIFY(receiver_.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(activations_ > 0, 10000);
}

void TestCaseflipWayland::pastesIntoWaylandWindow_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("copied");
    QTest::addColumn<QString>("pasted");
    // The first paste waits for the permission; the second, with another
    // modifier, arrives as Shift+Insert only if no Ctrl was left held.
    QTest::newRow("Ctrl+V") << 0 << 1 << QStringLiteral("привет, world") << QStringLiteral("ctrl+v ПРИВЕТ, WORLD");
    QTest::newRow("Shift+Insert") << 1 << 4 << QStringLiteral("Ёлка Tree") << QStringLiteral("shift+insert ёЛКА tREE");
}

void TestCaseflipWayland::pastesIntoWaylandWindow()
{
    QFETCH(int, key);
    QFETCH(int, mode);
    QFETCH(QString, copied);
    QFETCH(QString, pasted);
    pastes_.clear();
    form_->findChild<QAbstractButton*>(QStringLiteral("Option1(%1)").arg(mode))->click();
    form_->findChild<QAbstractButton*>(QStringLiteral("Option3(%1)").arg(key))->click();
    QVERIFY(Run(QStringLiteral("xclip"), {"-selection", "clipboard", "-i"}, copied.toUtf8()));

    QTRY_COMPARE_WITH_TIMEOUT(pastes_, QStringList{pasted}, 30000);
    QTest::qWait(1000);  // a key left held would repeat meanwhile
    QCOMPARE(pastes_, QStringList{pasted});
}

void TestCaseflipWayland::programWatchesThroughXwayland()
{
    form_.reset();
    QProcess caseflip;
    caseflip.setProcessChannelMode(QProcess::ForwardedChannels);
    caseflip.setProcessEnvironment(ChildEnvironment({}));
    caseflip.start(QStringLiteral(KVERO_BUILD_DIR "/caseflip/caseflip"));
    QVERIFY(caseflip.waitForStarted());
    auto stop = qScopeGuard([&] { caseflip.kill(); caseflip.waitForFinished(); });
    // Its window is an X11 window of Xwayland.
    QVERIFY(Run(QStringLiteral("xdotool"), {"search", "--sync", "--onlyvisible", "--class", "^caseflip$"}));
    StartReceiver();
    FirstPaste();

    QVERIFY(Run(QStringLiteral("xclip"), {"-selection", "clipboard", "-i"}, QStringLiteral("Hello МИР").toUtf8()));
    QTRY_COMPARE_WITH_TIMEOUT(pastes_, QStringList{QStringLiteral("ctrl+v hello мир")}, 30000);
    QVERIFY(caseflip.state() == QProcess::Running);
}

QTEST_MAIN(TestCaseflipWayland)
#include "tst_caseflip_wayland.moc"
