#include "convert_text_case.h"

#include "case_letters.h"

namespace {

// A mapping that would change the number of UTF-16 units keeps the character,
// so the length of a text never changes.
char32_t Lower(char32_t c)
{
    const char32_t lower = QChar::toLower(c);
    return QChar::requiresSurrogates(lower) == QChar::requiresSurrogates(c) ? lower : c;
}

char32_t Upper(char32_t c)
{
    const char32_t upper = QChar::toUpper(c);
    return QChar::requiresSurrogates(upper) == QChar::requiresSurrogates(c) ? upper : c;
}

bool IsIn(const QString& alphabet, char32_t c)
{
    return !QChar::requiresSurrogates(c) && alphabet.contains(QChar(c));
}

bool IsWordSeparator(char32_t c)
{
    return c == u'\0' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r'
        || c == u' ';
}

}  // namespace

QString ConvertTextCase(const QString& text, CaseMode mode)
{
    static const QString letters = CaseLetters();
    static const QString upperLetters = CaseUpperLetters();
    QString result;
    result.reserve(text.size());
    bool inSentence = false;  // cleared at the start of every conversion
    bool wordStart = true;
    for (qsizetype i = 0; i < text.size();) {
        char32_t c = text.at(i).unicode();
        qsizetype units = 1;
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            units = 2;
        }
        i += units;
        char32_t out = c;
        switch (mode) {
        case CaseMode::AllLower:
            out = Lower(c);
            break;
        case CaseMode::AllUpper:
            out = Upper(c);
            break;
        case CaseMode::Sentences:
            if (inSentence) {
                inSentence = c != u'!' && c != u'?' && c != u'.';
                out = Lower(c);
            } else if (IsIn(letters, c)) {
                out = Upper(c);
                inSentence = true;
            }
            break;
        case CaseMode::WordStarts:
            out = wordStart ? Upper(Lower(c)) : Lower(c);
            wordStart = IsWordSeparator(c);
            break;
        case CaseMode::Toggle:
            out = IsIn(upperLetters, c) ? Lower(c) : Upper(c);
            break;
        }
        result += QChar::fromUcs4(out);
    }
    return result;
}
