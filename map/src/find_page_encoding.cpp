/*
 * Decides a page's encoding in a fixed order: byte-order mark, charset declared in the first 1024
 * bytes, pure ASCII, then a strict UTF-8 decode, and the first step that decides returns. The
 * fields returned are encoding, telling, unknown label and guessed, in that order.
 */
#include "find_page_encoding.h"

#include <QStringDecoder>
#include <algorithm>

#include "declared_charset.h"

using kvero::TextEncoding;

PageEncoding FindPageEncoding(QByteArray& page)
{
    if (page.startsWith("\xEF\xBB\xBF")) {
        page.remove(0, 3);
        return {TextEncoding::Utf8, true, {}};
    }
    const bool littleEndian = page.startsWith("\xFF\xFE");
    if (littleEndian || page.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(littleEndian ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        // The UTF-16 body after the two-byte mark is rewritten as UTF-8, so later byte searches
        // for tags find them.
        page = QString(utf16(QByteArrayView(page).sliced(2))).toUtf8();
        return {TextEncoding::Utf8, true, {}};
    }
    const QByteArray label = DeclaredCharset(QByteArrayView(page).first(std::min<qsizetype>(page.size(), 1024)));
    if (!label.isEmpty()) {
        if (const std::optional<TextEncoding> declared = kvero::EncodingOfLabel(label))
            return {*declared, true, {}};
        // An unknown label does not tell: the page is read as Windows-1251 and the label is kept
        // for the message.
        return {TextEncoding::Windows1251, false, label};
    }
    // A page of plain ASCII reads alike in all of them and has no say.
    if (std::all_of(page.cbegin(), page.cend(), [](char c) { return uchar(c) < 0x80; }))
        return {TextEncoding::Utf8, false, {}};
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(page);  // decoding is what tells an error
    // Invalid UTF-8 gives Windows-1251 with guessed set, so the site map may still pick another
    // code page from the title.
    if (utf8.hasError()) return {TextEncoding::Windows1251, true, {}, true};
    return {TextEncoding::Utf8, true, {}};
}
