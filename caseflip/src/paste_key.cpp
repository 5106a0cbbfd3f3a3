#include "paste_key.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

// The X11 headers come last: they define macros that clash with Qt names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

Display* X11Display()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

}  // namespace

bool HasX11Display()
{
    return X11Display() != nullptr;
}

bool X11WindowInFront()
{
    Display* display = X11Display();
    if (!display)
        return false;
    Atom type;
    int format;
    unsigned long items, left;
    unsigned char* data = nullptr;
    const Atom active = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    bool found = false;
    if (XGetWindowProperty(display, DefaultRootWindow(display), active, 0, 1, False, XA_WINDOW, &type, &format,
                           &items, &left, &data) == Success && data) {
        found = items == 1 && *reinterpret_cast<Window*>(data) != None;
    }
    if (data)
        XFree(data);
    return found;
}

bool SendPasteKey(PasteKey key)
{
    Display* display = X11Display();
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
