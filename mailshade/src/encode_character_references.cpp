/*
 * Walks the text one UTF-16 unit at a time, keeping CR LF pairs as they are and turning each code
 * point, joined from a surrogate pair where there is one, into a decimal reference.
 */
#include "encode_character_references.h"

QString EncodeCharacterReferences(const QString& text)
{
    QString result;
    // Seven units per character is the length of a four-digit reference like &#1025;.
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
        result += QStringLiteral("&#") + QString::number(uint(codePoint)) + u';';
    }
    return result;
}
