#pragma once
// What the Wayland tests of the case changer start around it inside a
// headless compositor session (scripts/wayland-session.sh): native Wayland
// windows of other processes, the user's keyboard, and on GNOME the user who
// answers the remote-desktop permission dialog.
#include <QProcess>
#include <QTest>
#include <algorithm>

#include "other_process_clipboard.h"

namespace testsupport {

const bool kGnome = qgetenv("XDG_CURRENT_DESKTOP") == "GNOME";

// A copy of the environment for a child: on Wayland, or on the platform it chooses itself.
inline QProcessEnvironment ChildEnvironment(const QString& platform)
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


// The user at the desktop: types keys (a headless compositor has no keyboard
// of its own) and, on GNOME, answers every permission dialog.
class DesktopUser {
public:
    // Ready to type; false when a helper did not start.
    bool start()
    {
        if (kGnome) {
            answerer_.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(KVERO_SOURCE_DIR "/caseflip/tests/answer_remote_desktop.py")});
            if (!answerer_.waitForStarted()) return false;
        }
        keyboard_.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(KVERO_SOURCE_DIR "/caseflip/tests/type_keys.py")});
        return QTest::qWaitFor([this] { return keyboard_.Said(QStringLiteral("ready")); }, 30000);
    }
    // How many permission dialogs were answered so far.
    qsizetype answers() const { return answerer_.lines.count(QStringLiteral("shared")); }

    // Copies `text` the way named: Ctrl+C in `window` ("ctrl+c"; "copy-exit":
    // the window ends right after copying), or wl-copy while it is in front ("wl-copy").
    void copy(const QString& way, const QString& text, WaylandWindow& window)
    {
        if (way == u"wl-copy") {
            QVERIFY(Run(QStringLiteral("wl-copy"), {}, text.toUtf8()));
            return;
        }
        window.write((way == u"ctrl+c" ? "copy " : "copy-exit ") + text.toUtf8().toHex() + '\n');
        keyboard_.write("ctrl+c\n");
        QTRY_VERIFY_WITH_TIMEOUT(window.Said(QStringLiteral("copied")), 10000);
    }

private:
    Child answerer_;
    Child keyboard_;
};

}  // namespace testsupport
