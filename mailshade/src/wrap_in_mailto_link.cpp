/*
 * Concatenates the encoded text twice into one anchor, address unquoted.
 */
#include "wrap_in_mailto_link.h"

QString WrapInMailtoLink(const QString& encoded)
{
    return QStringLiteral("<a href=mailto:") + encoded + u'>' + encoded + QStringLiteral("</a>");
}
