/*
 * Runs table tests of three pure functions that decide how a paste is made. WatchPlatform picks a
 * Qt platform name from the user's choice and from the Wayland and X11 display names.
 * ChoosePasteRoute picks XTest, Portal or None from the available displays and from whether an X11
 * window is in front. PasteKeyStrokes gives the four key events for each PasteKey.
 */
#include <QTest>

#include "paste_key_strokes.h"
#include "paste_route.h"
#include "watch_platform.h"

using KeyStrokes = std::array<KeyStroke, 4>;
// Registers PasteRoute as a metatype so that it can be used as a column type and read by QFETCH.
Q_DECLARE_METATYPE(PasteRoute)

class TestPasteWay : public QObject {
    Q_OBJECT
private slots:
    void watchPlatform_data();
    void watchPlatform();
    void pasteRoute_data();
    void pasteRoute();
    void keyStrokes_data();
    void keyStrokes();
};

void TestPasteWay::watchPlatform_data()
{
    QTest::addColumn<QByteArray>("chosen");
    QTest::addColumn<QByteArray>("wayland");
    QTest::addColumn<QByteArray>("x11");
    QTest::addColumn<QByteArray>("platform");
    // "xcb" is expected only when nothing was chosen and both displays exist. Every other row
    // expects an empty result, including the one where the user chose "wayland".
    QTest::newRow("Wayland with Xwayland") << QByteArray() << QByteArray("wayland-0") << QByteArray(":0") << QByteArray("xcb");
    QTest::newRow("Wayland without Xwayland") << QByteArray() << QByteArray("wayland-0") << QByteArray() << QByteArray();
    QTest::newRow("X11 desktop") << QByteArray() << QByteArray() << QByteArray(":0") << QByteArray();
    QTest::newRow("the user's choice stands") << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray(":0") << QByteArray();
}

void TestPasteWay::watchPlatform()
{
    QFETCH(QByteArray, chosen);
    QFETCH(QByteArray, wayland);
    QFETCH(QByteArray, x11);
    QFETCH(QByteArray, platform);
    QCOMPARE(WatchPlatform(chosen, wayland, x11), platform);
}

void TestPasteWay::pasteRoute_data()
{
    QTest::addColumn<bool>("x11");
    QTest::addColumn<bool>("wayland");
    QTest::addColumn<bool>("x11InFront");
    QTest::addColumn<PasteRoute>("route");
    // On an X11 desktop XTest is used whether or not an X11 window is reported in front. With both
    // displays, the window in front decides. Without X11 the route is Portal, and with neither
    // display it is None.
    QTest::newRow("X11 desktop") << true << false << true << PasteRoute::XTest;
    QTest::newRow("X11 desktop, no active window hint") << true << false << false << PasteRoute::XTest;
    QTest::newRow("Xwayland, X11 window in front") << true << true << true << PasteRoute::XTest;
    QTest::newRow("Xwayland, Wayland window in front") << true << true << false << PasteRoute::Portal;
    QTest::newRow("native Wayland client") << false << true << false << PasteRoute::Portal;
    QTest::newRow("no desktop") << false << false << false << PasteRoute::None;
}

void TestPasteWay::pasteRoute()
{
    QFETCH(bool, x11);
    QFETCH(bool, wayland);
    QFETCH(bool, x11InFront);
    QFETCH(PasteRoute, route);
    QCOMPARE(ChoosePasteRoute(x11, wayland, x11InFront), route);
}

void TestPasteWay::keyStrokes_data()
{
    QTest::addColumn<PasteKey>("key");
    QTest::addColumn<KeyStrokes>("strokes");
    // Each sequence presses the modifier, presses the key, releases the key and releases the
    // modifier last, so no modifier stays down after the key. Shift+Insert and Ctrl+Insert share
    // the key code and differ only in the modifier.
    QTest::newRow("Ctrl+V") << PasteKey::CtrlV << KeyStrokes{{{29, true}, {47, true}, {47, false}, {29, false}}};
    QTest::newRow("Shift+Insert") << PasteKey::ShiftInsert << KeyStrokes{{{42, true}, {110, true}, {110, false}, {42, false}}};
    QTest::newRow("Ctrl+Insert") << PasteKey::CtrlInsert << KeyStrokes{{{29, true}, {110, true}, {110, false}, {29, false}}};
}

void TestPasteWay::keyStrokes()
{
    QFETCH(PasteKey, key);
    QFETCH(KeyStrokes, strokes);
    QVERIFY(PasteKeyStrokes(key) == strokes);
}

QTEST_APPLESS_MAIN(TestPasteWay)
#include "tst_paste_way.moc"
