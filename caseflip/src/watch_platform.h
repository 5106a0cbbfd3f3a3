#pragma once
#include <QByteArray>

// The Qt platform that lets the clipboard watch see every copy: on a Wayland
// desktop a native client reads the clipboard only while it has the focus,
// whereas an X11 client of the desktop's X11 compatibility layer (Xwayland)
// sees every change. Gives "xcb" when the user chose no platform
// (`chosenPlatform` is QT_QPA_PLATFORM) and both a Wayland and an X11 display
// are there; otherwise empty: Qt's own choice, or the user's, stands.
QByteArray WatchPlatform(const QByteArray& chosenPlatform, const QByteArray& waylandDisplay,
                         const QByteArray& x11Display);
