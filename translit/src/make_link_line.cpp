#include "make_link_line.h"

#include <QStringBuilder>
#include <algorithm>

#include "file_name_parts.h"

namespace {

// Most names have nothing to escape, and Qt's escaping copies a name
// character by character all the same.
QString HtmlEscaped(const QString& text)
{
    const bool plain = std::none_of(text.cbegin(), text.cend(), [](QChar c) {
        return c == u'<' || c == u'>' || c == u'&' || c == u'"';
    });
    return plain ? text : text.toHtmlEscaped();
}

// A part of a file name inside href: "%", "#" and "?" would otherwise be read
// as an escape, a fragment or a query, ":" as the end of a scheme, and <, >,
// & and " as markup.
QString HrefPart(const QString& text)
{
    const auto isSign = [](QChar c) { return c == u'%' || c == u'#' || c == u'?' || c == u':'; };
    if (std::none_of(text.cbegin(), text.cend(), isSign))
        return HtmlEscaped(text);
    QString encoded;
    for (const QChar c : text) {
        if (isSign(c))
            encoded += u'%' + QString::number(c.unicode(), 16).toUpper();
        else
            encoded += c;
    }
    return HtmlEscaped(encoded);
}

}  // namespace

QString MakeLinkLine(const QString& prefixCode, const QString& siteFolder, const QString& webName,
                     int clashNumber, const QString& extension, const QString& linkText, bool hasDot)
{
    const QString clash = clashNumber >= 1 ? kvero::ClashSuffix(kTranslitClashFormat, clashNumber) : QString();
    const QString fileName =
        kvero::JoinFileName(HrefPart(webName), HrefPart(extension), hasDot, clash);
    return prefixCode % u"<a href=\"" % siteFolder % fileName % u"\">" % HtmlEscaped(linkText) % u"</a>\r\n";
}
