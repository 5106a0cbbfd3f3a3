#include "encode_character_references.h"

namespace {

// Appends "&#" + the code point in decimal + ";" in one piece, with no number
// string made on the way.
void AppendReference(QString& result, char32_t codePoint)
{
    char16_t reference[12];
    char16_t* end = reference + std::size(reference);
    char16_t* start = end;
    *--start = u';';
    do {
        *--start = char16_t(u'0' + codePoint % 10);
        codePoint /= 10;
    } while (codePoint != 0);
    *--start = u'#';
    *--start = u'&';
    result.append(QStringView(start, end));
}

}  // namespace

QString EncodeCharacterReferences(const QString& text)
{
    QString result;
    result.reserve(text.size() * 7);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool hasNext = i + 1 < text.size();
        if (c == u'\r' && hasNext && text.at(i + 1) == u'\n') {
            result += u"\r\n";
            ++i;
            continue;
        }
        char32_t codePoint = c.unicode();
        if (c.isHighSurrogate() && hasNext && text.at(i + 1).isLowSurrogate())
            codePoint = QChar::surrogateToUcs4(c, text.at(++i));
        else if (c.isSurrogate())
            codePoint = QChar::ReplacementCharacter;  // half a pair names no character
        AppendReference(result, codePoint);
    }
    return result;
}
