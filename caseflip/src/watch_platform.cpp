/*
 * Any one of the three conditions failing gives an empty array, leaving Qt's platform choice
 * untouched.
 */
#include "watch_platform.h"

QByteArray WatchPlatform(const QByteArray& chosenPlatform, const QByteArray& waylandDisplay,
                         const QByteArray& x11Display)
{
    if (!chosenPlatform.isEmpty() || waylandDisplay.isEmpty() || x11Display.isEmpty())
        return {};
    return QByteArrayLiteral("xcb");
}
