/*
 * Writes the caption straight to _NET_WM_NAME over Qt's xcb connection when the platform is xcb
 * and the window exists. In every other case it falls back to setWindowTitle. The two atoms are
 * interned once per process.
 */
#include "window_caption.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name), nullptr);
    // A failed intern gives XCB_ATOM_NONE, which sends ShowCaption to its fallback; the reply is
    // freed with free as xcb requires.
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

}  // namespace

void ShowCaption(QWidget& window, const QString& caption)
{
    // Other platforms (offscreen among them) may answer for X11 too, without a connection.
    auto* x11 = QGuiApplication::platformName() == QLatin1String("xcb")
                    ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                    : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    // A window not yet created has no X window to write to, so its title is set the usual way.
    if (!connection || !window.testAttribute(Qt::WA_WState_Created)) {
        window.setWindowTitle(caption);
        return;
    }
    // Static, so only the first call pays the two round trips to intern the atoms.
    static const xcb_atom_t name = Atom(connection, "_NET_WM_NAME");
    static const xcb_atom_t utf8 = Atom(connection, "UTF8_STRING");
    if (name == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE) {
        window.setWindowTitle(caption);
        return;
    }
    const QByteArray text = caption.toUtf8();
    // Format 8 with the length in UTF-8 bytes, not characters: "Ёлка" is 4 characters but 8 bytes.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window.winId()), name, utf8, 8,
                        uint32_t(text.size()), text.constData());
    // Flushed so the request leaves at once rather than at Qt's next flush.
    xcb_flush(connection);
}
