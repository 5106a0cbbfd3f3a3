/*
 * Builds the link text by lowering the name, keeping only link punctuation before its first
 * letter, upper-casing that letter and leaving the rest unchanged.
 */
#include "make_link_text.h"

#include "letter_case.h"

namespace {

constexpr QStringView LetterSet = u"псвонкзрбдмугтилчхшжафцяеёэщюйыъьslqwertyuiopadfghjkzxcvbnmё";
constexpr QStringView LinkPunctuationSet = u"{[}]()!#$%&'+,.-;=^~ ";

}  // namespace

QString MakeLinkText(const QString& cleanedBaseName)
{
    const QString lower = kvero::LowerLetters(cleanedBaseName);
    QString result;
    for (qsizetype i = 0; i < lower.size(); ++i) {
        const QChar c = lower.at(i);
        // For example, "(x) 5" gives "(X) 5"; a name with no letter keeps only its punctuation.
        if (LetterSet.contains(c))
            return result + kvero::UpperLetter(c) + lower.mid(i + 1);
        if (LinkPunctuationSet.contains(c))
            result.append(c);
    }
    return result;
}
