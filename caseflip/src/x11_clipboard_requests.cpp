/*
 * Interns the CLIPBOARD atom over Qt's xcb connection and installs itself as a native event
 * filter. Each SelectionRequest for that atom raises count_ and emits requested, and is still left
 * for Qt to answer.
 */
#include "x11_clipboard_requests.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <xcb/xcb.h>

X11ClipboardRequests::X11ClipboardRequests(QObject* parent)
    : QObject(parent)
{
    auto* x11 = QGuiApplication::platformName() == QLatin1String("xcb")
                    ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                    : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    // Without an xcb connection no filter is installed and Count stays 0.
    if (!connection)
        return;
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, 9, "CLIPBOARD"), nullptr);
    if (reply)
        clipboard_ = reply->atom;
    std::free(reply);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11ClipboardRequests::~X11ClipboardRequests()
{
    if (clipboard_)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool X11ClipboardRequests::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<xcb_generic_event_t*>(message);
    // The top bit marks events sent with SendEvent; masking it counts those requests too.
    if ((event->response_type & ~0x80) != XCB_SELECTION_REQUEST)
        return false;
    if (static_cast<xcb_selection_request_event_t*>(message)->selection != clipboard_)
        return false;
    ++count_;
    emit requested();
    return false;  // Qt answers it
}
