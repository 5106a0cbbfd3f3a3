// Runs as an X11 client (QT_QPA_PLATFORM=xcb) inside a headless Wayland
// compositor with Xwayland (scripts/wayland-session.sh). Texts are copied as
// users copy them: Ctrl+C in a native Wayland window of another process, or
// wl-copy; the paste keys must reach a native Wayland window through the
// desktop's remote-desktop portal and paste the converted text, once.
#include <QAbstractButton>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include "case_changer_window.h"
#include "message_recorder.h"
#include "wayland_desktop.h"

using namespace testsupport;

class TestCaseflipWayland : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void pastesConvertedTextOnce_data();
    void pastesConvertedTextOnce();

private:
    DesktopUser user_;
    std::unique_ptr<CaseChangerWindow> form_;  // one portal session for all rows, as in one run of the program
    testsupport::MessageRecorder messages_;
};

void TestCaseflipWayland::initTestCase()
{
    QVERIFY(qEnvironmentVariableIsSet("WAYLAND_DISPLAY"));
    messages_.during = [this] { QFAIL(qPrintable(QStringLiteral("message: ") + messages_.texts.last())); };
    QVERIFY(user_.start());

    // Shown, so that the permission dialog belongs to its window. No paste
    // is thrown away: the first one after the dialog must arrive.
    form_ = std::make_unique<CaseChangerWindow>();
    form_->show();
    if (kGnome)
        QTRY_VERIFY_WITH_TIMEOUT(user_.answers() == 1, 30000);
}

void TestCaseflipWayland::cleanupTestCase()
{
    form_.reset();
}

void TestCaseflipWayland::pastesConvertedTextOnce_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("copied");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<bool>("slowCopy");
    // The first row is the first paste after the permission dialog. The
    // next, with another modifier, arrives as Shift+Insert only if no Ctrl
    // was left held. "copy-exit": the window copied from ends right after
    // copying, and the paste goes to the window then in front. "slow
    // copy": where the case changer puts its text on the Wayland clipboard
    // itself (KDE), that takes a second, and the keys must wait for it.
    QTest::newRow("Ctrl+C, Ctrl+V") << "ctrl+c" << 0 << 1 << QStringLiteral("привет, world") << QStringLiteral("ctrl+v ПРИВЕТ, WORLD") << false;
    QTest::newRow("wl-copy, Shift+Insert") << "wl-copy" << 1 << 4 << QStringLiteral("Ёлка Tree") << QStringLiteral("shift+insert ёЛКА tREE") << false;
    QTest::newRow("Ctrl+C, copier ends") << "copy-exit" << 0 << 3 << QStringLiteral("один ДВА") << QStringLiteral("ctrl+v Один Два") << false;
    QTest::newRow("Ctrl+C again") << "ctrl+c" << 0 << 0 << QStringLiteral("Снова AGAIN") << QStringLiteral("ctrl+v снова again") << false;
    QTest::newRow("Ctrl+C, slow copy") << "ctrl+c" << 0 << 1 << QStringLiteral("медленно slow") << QStringLiteral("ctrl+v МЕДЛЕННО SLOW") << true;
}

void TestCaseflipWayland::pastesConvertedTextOnce()
{
    QFETCH(QString, way);
    QFETCH(int, key);
    QFETCH(int, mode);
    QFETCH(QString, copied);
    QFETCH(QString, pasted);
    QFETCH(bool, slowCopy);
    QTemporaryDir slowTools;
    const QByteArray path = qgetenv("PATH");
    if (slowCopy) {
        QFile slowCopier(slowTools.filePath(QStringLiteral("wl-copy")));
        QVERIFY(slowCopier.open(QIODevice::WriteOnly));
        slowCopier.write("#!/bin/sh\nsleep 1\nexec /usr/bin/wl-copy \"$@\"\n");
        slowCopier.close();
        QVERIFY(slowCopier.setPermissions(QFile::ReadOwner | QFile::ExeOwner));
        qputenv("PATH", QFile::encodeName(slowTools.path()) + ':' + path);
    }
    const auto restorePath = qScopeGuard([&] { qputenv("PATH", path); });
    form_->findChild<QAbstractButton*>(QStringLiteral("Option1(%1)").arg(mode))->click();
    form_->findChild<QAbstractButton*>(QStringLiteral("Option3(%1)").arg(key))->click();
    WaylandWindow target;
    QVERIFY(target.Open());
    WaylandWindow copier;
    if (way == u"copy-exit") {
        QVERIFY(copier.Open());
        user_.copy(way, copied, copier);
        QTRY_VERIFY_WITH_TIMEOUT(copier.state() == QProcess::NotRunning, 10000);
    } else {
        user_.copy(way, copied, target);
    }

    QTRY_VERIFY_WITH_TIMEOUT(!target.Pastes().isEmpty(), 30000);
    QCOMPARE(target.Pastes().first(), pasted);
    // Neither the copied text nor a second paste may follow: a key left held
    // would repeat, a late paste of the old text would come after this one.
    QTest::qWait(1500);
    QCOMPARE(target.Pastes(), QStringList{pasted});
}

QTEST_MAIN(TestCaseflipWayland)
#include "tst_caseflip_wayland.moc"
