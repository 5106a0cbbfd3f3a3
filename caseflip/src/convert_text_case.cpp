#include "convert_text_case.h"

#include <bitset>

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

// Membership in an alphabet by table: searching the alphabet for every
// character would cost more than the conversion itself.
class LetterSet {
public:
    explicit LetterSet(const QString& letters)
    {
        for (const QChar c : letters)
            bits_.set(c.unicode());
    }
    bool contains(char32_t c) const { return c < bits_.size() && bits_.test(c); }

private:
    std::bitset<0x10000> bits_;
};

bool IsWordSeparator(char32_t c)
{
    return c == u'\0' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r'
        || c == u' ';
}

}  // namespace

QString ConvertTextCase(const QString& text, CaseMode mode)
{
    static const LetterSet letters(CaseLetters());
    static const LetterSet upperLetters(CaseUpperLetters());
    // Every character keeps its number of UTF-16 units, so the result is
    // written into a buffer of the text's length.
    QString result(text.size(), Qt::Uninitialized);
    QChar* written = result.data();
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
            } else if (letters.contains(c)) {
                out = Upper(c);
                inSentence = true;
            }
            break;
        case CaseMode::WordStarts:
            out = wordStart ? Upper(Lower(c)) : Lower(c);
            wordStart = IsWordSeparator(c);
            break;
        case CaseMode::Toggle:
            out = upperLetters.contains(c) ? Lower(c) : Upper(c);
            break;
        }
        if (QChar::requiresSurrogates(out)) {
            *written++ = QChar(QChar::highSurrogate(out));
            *written++ = QChar(QChar::lowSurrogate(out));
        } else {
            *written++ = QChar(out);
        }
    }
    return result;
}
