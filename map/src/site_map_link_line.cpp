#include "site_map_link_line.h"

#include <QList>

#include "escape_html.h"

namespace {

void AppendEscaped(QByteArray& address, QByteArrayView bytes)
{
    for (const char c : bytes)
        address.append('%').append(QByteArray::number(uchar(c), 16).toUpper().rightJustified(2, '0'));
}

// A piece of the name in `encoding`; a character that it cannot hold goes as
// its UTF-8 bytes in "%" escapes, which browsers read back into the same name.
void AppendName(QByteArray& address, QStringView piece, kvero::TextEncoding encoding)
{
    if (encoding == kvero::TextEncoding::Utf8) {
        address.append(piece.toUtf8());
        return;
    }
    for (const uint c : piece.toUcs4()) {
        if (const int byte = kvero::EncodeCharacter(c, encoding); byte >= 0)
            address.append(char(byte));
        else
            AppendEscaped(address, QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1).toUtf8());
    }
}

// A file name as a relative address: "%", "#" and "?" would otherwise be read
// as an escape, a fragment or a query, and a ":" as the end of a scheme (a
// page named "javascript:....htm" would run a script instead of opening).
QByteArray AddressOf(const QString& fileName, kvero::TextEncoding encoding)
{
    constexpr QStringView signs = u"%#?:";
    QByteArray address;
    address.reserve(fileName.size());
    qsizetype start = 0;
    for (qsizetype i = 0; i <= fileName.size(); ++i) {
        if (i < fileName.size() && !signs.contains(fileName[i])) continue;
        AppendName(address, QStringView(fileName).sliced(start, i - start), encoding);
        if (i < fileName.size()) AppendEscaped(address, QByteArray(1, char(fileName[i].unicode())));
        start = i + 1;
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

QByteArray SiteMapLinkLine(const QString& fileName, kvero::TextEncoding encoding, const QByteArray& linkText)
{
    return "<p><a href=\"" + EscapeHtml(AddressOf(fileName, encoding)) + "\">" + TextWithoutTags(linkText) +
           "</a></p>\r\n";
}
