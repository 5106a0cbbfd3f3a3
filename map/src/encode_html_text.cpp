/*
 * Writes text in the target encoding one code point at a time, and turns a code point into a
 * decimal reference when EncodeCharacter returns a negative value for it.
 */
#include "encode_html_text.h"

#include <QList>

QByteArray EncodeHtmlText(QStringView text, kvero::TextEncoding encoding)
{
    if (encoding == kvero::TextEncoding::Utf8) return text.toUtf8();
    QByteArray bytes;
    bytes.reserve(text.size());
    // toUcs4 joins surrogate pairs, so an emoji gives one reference, not two.
    for (const uint character : text.toUcs4()) {
        if (const int byte = kvero::EncodeCharacter(character, encoding); byte >= 0)
            bytes.append(char(byte));
        else
            bytes.append("&#").append(QByteArray::number(character)).append(';');
    }
    return bytes;
}
