#include "make_web_name.h"

#include "collapse_doubles.h"
#include "letter_case.h"

namespace {

constexpr QStringView UnderscoreSet = u"{[}]()!#$%&'+,.-;=^~@";
constexpr QStringView DigitSet = u"0123456789";

// The first row whose key is `c` in upper case or whose whole replacement is `c`.
int FindRow(const TranslitAlphabet& alphabet, QChar c)
{
    const QChar upper = kvero::UpperLetter(c);
    for (int row = 0; row < TranslitAlphabet::Rows; ++row) {
        if (TranslitAlphabet::key(row) == upper || alphabet.replacements.value(row) == c)
            return row;
    }
    return -1;
}

}  // namespace

QString MakeWebName(const QString& cleanedBaseName, const TranslitAlphabet& alphabet, int limit)
{
    QString text = kvero::LowerLetters(cleanedBaseName);
    for (QChar& c : text) {
        if (UnderscoreSet.contains(c))
            c = u'_';
    }
    text = CollapseDoubles(text, u'_');

    QString result;
    for (const QChar c : text) {
        const int row = FindRow(alphabet, c);
        if (row >= 0)
            result += alphabet.replacements.value(row);
        if (DigitSet.contains(c))
            result += c;
    }
    result = CollapseDoubles(result, u'_');
    return limit < 0 ? result : result.left(limit);
}
