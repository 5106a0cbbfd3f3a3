#pragma once
#include <QByteArray>

// Whether the Wayland compositor of the desktop `currentDesktop`
// (XDG_CURRENT_DESKTOP, names separated by ":") hands the clipboard of an X11
// client on to native Wayland windows whichever window has the focus. KDE's
// compositor does so only for an X11 window that had the focus while setting
// it, so there a converted text must be written on the Wayland side as well.
bool X11ClipboardReachesWayland(const QByteArray& currentDesktop);
