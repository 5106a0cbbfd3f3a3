/*
 * False only when one of the ':'-separated names is exactly "KDE", as in "X:KDE".
 */
#include "x11_clipboard_bridge.h"

#include <QList>

bool X11ClipboardReachesWayland(const QByteArray& currentDesktop)
{
    return !currentDesktop.split(':').contains("KDE");
}
