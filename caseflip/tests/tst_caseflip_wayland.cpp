// Runs as an X11 client (QT_QPA_PLATFORM=xcb) inside a headless Wayland
// compositor with Xwayland (scripts/wayland-session.sh). Texts are copied as
// users copy them: Ctrl+C in a native Wayland window of another process, or
// wl-copy; the paste keys must reach a native Wayland window through the
// desktop's remote-desktop portal and paste the converted text, once.
#include <QAbstractButton>
#include <QProcess>
#include <QTest>

#include "case_changer_window.h"
#include "message_box.h"
#include "other_process_clipboard.h"

namespace {

using namespace testsupport;

const bool kGnome = qgetenv("XDG_CURRENT_DESKTOP") == "GNOME";

// A copy of the environment for a child: on Wayland, or on the platform it chooses itself.
QProcessEnvironment ChildEnvironment(const QString& platform)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (!platform.isEmpty())
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    return environment;
}

// A child process whose stdout lines are gathered as they come.
class Child : public QProcess {
public:
    Child()
    {
        setProcessChannelMode(QProcess::ForwardedErrorChannel);
        connect(this, &QProcess::readyReadStandardOutput, this, [this] {
            while (canReadLine())
                lines << QString::fromUtf8(readLine().trimmed());
        });
    }
    ~Child() override
    {
        kill();
        waitForFinished();
    }
    bool Said(const QString& line) const { return lines.contains(line); }

    QStringList lines;
};

// A native Wayland window of its own process (caseflip_paste_receiver), in
// front once started; `Pastes()` are its paste keys with the text each pasted.
class WaylandWindow : public Child {
public:
    bool Open()
    {
        setProcessEnvironment(ChildEnvironment(QStringLiteral("wayland")));
        start(QStringLiteral(KVERO_BUILD_DIR "/caseflip/caseflip_paste_receiver"));
        return waitForStarted() && QTest::qWaitFor([this] { return ActiveCount() > 0; }, 20000);
    }
    qsizetype ActiveCount() const
    {
        return std::count_if(lines.begin(), lines.end(), [](const QString& line) { return line.startsWith(u"active"); });
    }
    QStringList Pastes() const
    {
        QStringList pastes;
        for (const QString& line : lines) {
            const QStringList words = line.split(u' ');
            if (words[0].contains(u'+'))
                pastes << words[0] + u' ' + QString::fromUtf8(QByteArray::fromHex(words.value(1).toLatin1()));
        }
        return pastes;
    }
};

}  // namespace

class TestCaseflipWayland : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void pastesConvertedTextOnce_data();
    void pastesConvertedTextOnce();
    void programWatchesWaylandCopies();

private:
    void Copy(const QString& way, const QString& text, WaylandWindow& window);

    Child answerer_;
    Child keyboard_;
    std::unique_ptr<CaseChangerWindow> form_;  // one portal session for all rows, as in one run of the program
};

void TestCaseflipWayland::initTestCase()
{
    QVERIFY(qEnvironmentVariableIsSet("WAYLAND_DISPLAY"));
    kvero::SetMessageHook([](const QString& text, kvero::MessageIcon, const QString&) {
        QFAIL(qPrintable(QStringLiteral("message: ") + text));
    });
    if (kGnome) {
        answerer_.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(KVERO_SOURCE_DIR "/caseflip/tests/answer_remote_desktop.py")});
        QVERIFY(answerer_.waitForStarted());
    }
    // The user's keyboard: a headless compositor has none of its own.
    keyboard_.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(KVERO_SOURCE_DIR "/caseflip/tests/type_keys.py")});
    QTRY_VERIFY_WITH_TIMEOUT(keyboard_.Said(QStringLiteral("ready")), 30000);

    // Shown, so that the permission dialog belongs to its window. No paste
    // is thrown away: the first one after the dialog must arrive.
    form_ = std::make_unique<CaseChangerWindow>();
    form_->show();
    if (kGnome)
        QTRY_VERIFY_WITH_TIMEOUT(answerer_.Said(QStringLiteral("shared")), 30000);
}

void TestCaseflipWayland::cleanupTestCase()
{
    form_.reset();
}

// Copies `text` the way named: Ctrl+C in `window` ("ctrl+c"), or wl-copy
// while it is in front ("wl-copy").
void TestCaseflipWayland::Copy(const QString& way, const QString& text, WaylandWindow& window)
{
    if (way == u"wl-copy") {
        QVERIFY(Run(QStringLiteral("wl-copy"), {}, text.toUtf8()));
        return;
    }
    window.write((way == u"ctrl+c" ? "copy " : "copy-exit ") + text.toUtf8().toHex() + '\n');
    keyboard_.write("ctrl+c\n");
    QTRY_VERIFY_WITH_TIMEOUT(window.Said(QStringLiteral("copied")), 10000);
}

void TestCaseflipWayland::pastesConvertedTextOnce_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("copied");
    QTest::addColumn<QString>("pasted");
    // The first row is the first paste after the permission dialog. The
    // next, with another modifier, arrives as Shift+Insert only if no Ctrl
    // was left held. "copy-exit": the window copied from ends right after
    // copying, and the paste goes to the window then in front.
    QTest::newRow("Ctrl+C, Ctrl+V") << "ctrl+c" << 0 << 1 << QStringLiteral("привет, world") << QStringLiteral("ctrl+v ПРИВЕТ, WORLD");
    QTest::newRow("wl-copy, Shift+Insert") << "wl-copy" << 1 << 4 << QStringLiteral("Ёлка Tree") << QStringLiteral("shift+insert ёЛКА tREE");
    QTest::newRow("Ctrl+C, copier ends") << "copy-exit" << 0 << 3 << QStringLiteral("один ДВА") << QStringLiteral("ctrl+v Один Два");
    QTest::newRow("Ctrl+C again") << "ctrl+c" << 0 << 0 << QStringLiteral("Снова AGAIN") << QStringLiteral("ctrl+v снова again");
}

void TestCaseflipWayland::pastesConvertedTextOnce()
{
    QFETCH(QString, way);
    QFETCH(int, key);
    QFETCH(int, mode);
    QFETCH(QString, copied);
    QFETCH(QString, pasted);
    form_->findChild<QAbstractButton*>(QStringLiteral("Option1(%1)").arg(mode))->click();
    form_->findChild<QAbstractButton*>(QStringLiteral("Option3(%1)").arg(key))->click();
    WaylandWindow target;
    QVERIFY(target.Open());
    WaylandWindow copier;
    if (way == u"copy-exit") {
        QVERIFY(copier.Open());
        Copy(way, copied, copier);
        QTRY_VERIFY_WITH_TIMEOUT(copier.state() == QProcess::NotRunning, 10000);
    } else {
        Copy(way, copied, target);
    }

    QTRY_COMPARE_WITH_TIMEOUT(target.Pastes(), QStringList{pasted}, 30000);
    // Neither the copied text nor a second paste may follow: a key left held
    // would repeat, a late paste of the old text would come after this one.
    QTest::qWait(1500);
    QCOMPARE(target.Pastes(), QStringList{pasted});
}

// The program itself, started as users start it: on Xwayland where there is
// one, watching what native Wayland windows copy.
void TestCaseflipWayland::programWatchesWaylandCopies()
{
    form_.reset();
    const qsizetype answered = answerer_.lines.size();
    Child caseflip;
    caseflip.setProcessEnvironment(ChildEnvironment({}));
    caseflip.start(QStringLiteral(KVERO_BUILD_DIR "/caseflip/caseflip"));
    QVERIFY(caseflip.waitForStarted());
    // Its window is an X11 window of Xwayland; the target comes in front of it.
    QVERIFY(Run(QStringLiteral("xdotool"), {"search", "--sync", "--onlyvisible", "--class", "^caseflip$"}));
    if (kGnome)
        QTRY_VERIFY_WITH_TIMEOUT(answerer_.lines.size() > answered, 30000);
    WaylandWindow target;
    QVERIFY(target.Open());
    Copy(QStringLiteral("ctrl+c"), QStringLiteral("Hello МИР"), target);
    QTRY_COMPARE_WITH_TIMEOUT(target.Pastes(), QStringList{QStringLiteral("ctrl+v hello мир")}, 30000);
    QVERIFY(caseflip.state() == QProcess::Running);
}

QTEST_MAIN(TestCaseflipWayland)
#include "tst_caseflip_wayland.moc"
