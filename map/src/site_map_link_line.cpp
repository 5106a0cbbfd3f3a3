#include "site_map_link_line.h"

#include "escape_html.h"

namespace {

// A file name as a relative address: "%", "#" and "?" would otherwise be read
// as an escape, a fragment or a query, and a ":" as the end of a scheme (a
// page named "javascript:....htm" would run a script instead of opening).
QByteArray AddressOf(const QByteArray& fileName)
{
    QByteArray address;
    address.reserve(fileName.size());
    for (const char c : fileName) {
        if (c == '%' || c == '#' || c == '?' || c == ':')
            address.append('%').append(QByteArray::number(uchar(c), 16).toUpper());
        else
            address.append(c);
    }
    return address;
}

// A title is text of its own page: its "<" and ">" would be markup here (a
// title "</a><script>..." would run in the site map). "&" stays, so that the
// character references a title is written with keep working.
QByteArray TextWithoutTags(const QByteArray& text)
{
    QByteArray shown;
    shown.reserve(text.size());
    for (const char c : text) {
        if (c == '<')
            shown.append("&lt;");
        else if (c == '>')
            shown.append("&gt;");
        else
            shown.append(c);
    }
    return shown;
}

}  // namespace

QByteArray SiteMapLinkLine(const QByteArray& fileName, const QByteArray& linkText)
{
    return "<p><a href=\"" + EscapeHtml(AddressOf(fileName)) + "\">" + TextWithoutTags(linkText) + "</a></p>\r\n";
}
