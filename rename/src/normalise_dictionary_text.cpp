/*
 * Adds a CR LF if the text lacks one, then chops doubled CR LF endings: "a\r\n\r\n\r\n" becomes
 * "a\r\n".
 */
#include "normalise_dictionary_text.h"

QString NormaliseDictionaryText(const QString& text)
{
    static const QString lineEnd = QStringLiteral("\r\n");
    QString result = text;
    if (!result.endsWith(lineEnd))
        result += lineEnd;
    while (result.endsWith(lineEnd + lineEnd))
        result.chop(2);
    return result;
}
