#include "paste_key.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

// The X11 headers come last: they define macros that clash with Qt names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

bool SendPasteKey(PasteKey key)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    int eventBase, errorBase, major, minor;
    if (!display || !XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor))
        return false;
    const KeyCode modifier = XKeysymToKeycode(display, key == PasteKey::ShiftInsert ? XK_Shift_L : XK_Control_L);
    const KeyCode main = XKeysymToKeycode(display, key == PasteKey::CtrlV ? XK_v : XK_Insert);
    if (!modifier || !main)
        return false;
    XTestFakeKeyEvent(display, modifier, True, CurrentTime);
    XTestFakeKeyEvent(display, main, True, CurrentTime);
    XTestFakeKeyEvent(display, main, False, CurrentTime);
    XTestFakeKeyEvent(display, modifier, False, CurrentTime);
    XFlush(display);
    return true;
}
