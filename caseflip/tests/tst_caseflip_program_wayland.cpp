// The case changer itself, started as users start it, inside a headless
// Wayland compositor with Xwayland (scripts/wayland-session.sh): on Xwayland
// where there is one, it watches what native Wayland windows copy and pastes
// the converted text into them. A session of its own: no other program of
// this test has owned the clipboard or held a portal session before it.
#include <QTest>

#include "wayland_desktop.h"

using namespace testsupport;

class TestCaseflipProgramWayland : public QObject {
    Q_OBJECT
private slots:
    void watchesWaylandCopies();
};

void TestCaseflipProgramWayland::watchesWaylandCopies()
{
    DesktopUser user;
    QVERIFY(user.start());
    Child caseflip;
    caseflip.setProcessEnvironment(ChildEnvironment({}));
    caseflip.start(QStringLiteral(KVERO_BUILD_DIR "/caseflip/caseflip"));
    QVERIFY(caseflip.waitForStarted());
    // Its window is an X11 window of Xwayland; the target comes in front of it.
    QVERIFY(Run(QStringLiteral("xdotool"), {"search", "--sync", "--onlyvisible", "--class", "^caseflip$"}));
    if (kGnome)
        QTRY_VERIFY_WITH_TIMEOUT(user.answers() == 1, 30000);
    WaylandWindow target;
    QVERIFY(target.Open());
    user.copy(QStringLiteral("ctrl+c"), QStringLiteral("Hello МИР"), target);
    QTRY_COMPARE_WITH_TIMEOUT(target.Pastes(), QStringList{QStringLiteral("ctrl+v hello мир")}, 30000);
    QVERIFY(caseflip.state() == QProcess::Running);
}

QTEST_GUILESS_MAIN(TestCaseflipProgramWayland)
#include "tst_caseflip_program_wayland.moc"
