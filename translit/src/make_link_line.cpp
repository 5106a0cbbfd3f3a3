#include "make_link_line.h"

#include "file_name_parts.h"

namespace {

// A part of a file name inside href: "%", "#" and "?" would otherwise be read
// as an escape, a fragment or a query, ":" as the end of a scheme, and <, >,
// & and " as markup.
QString HrefPart(const QString& text)
{
    QString encoded;
    for (const QChar c : text) {
        if (c == u'%' || c == u'#' || c == u'?' || c == u':')
            encoded += u'%' + QString::number(c.unicode(), 16).toUpper();
        else
            encoded += c;
    }
    return encoded.toHtmlEscaped();
}

}  // namespace

QString MakeLinkLine(const QString& prefixCode, const QString& siteFolder, const QString& webName,
                     int clashNumber, const QString& extension, const QString& linkText, bool hasDot)
{
    const QString clash = clashNumber >= 1 ? QString::number(clashNumber) : QString();
    const QString fileName =
        kvero::JoinFileName(HrefPart(webName), HrefPart(extension), hasDot, clash);
    return prefixCode + QStringLiteral("<a href=\"") + siteFolder + fileName + QStringLiteral("\">")
           + linkText.toHtmlEscaped() + QStringLiteral("</a>\r\n");
}
