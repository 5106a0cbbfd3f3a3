#include "convert_case.h"

#include "letter_case.h"

namespace kvero {

namespace {

// The style rules know these letters only; letters of other alphabets count
// as any other character.
const QString kLetters = QStringLiteral(
    "qwertyuiopasdfghjklzxcvbnmQWERTYUIOPASDFGHJKLZXCVBNM"
    "ёйцукенгшщзхъфывапролджэячсмитьбюЁЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮ");
const QString kCapitals = QStringLiteral(
    "QWERTYUIOPASDFGHJKLZXCVBNMЁЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮ");
const QString kWordSeparators = QStringLiteral("-.&_ ");

bool IsLetter(QChar c) { return kLetters.contains(c); }

// Capitals at the first letter and at the first letter after every `breaks`
// character (or run of them); every other letter small.
QString CapitaliseAfter(const QString& text, const QString& breaks)
{
    QString result;
    result.reserve(text.size());
    bool started = false;
    bool afterBreak = false;
    for (QChar c : text) {
        if (!started || afterBreak) {
            if (IsLetter(c)) {
                c = UpperLetter(c);
                started = true;
                afterBreak = false;
            }
        } else if (breaks.contains(c)) {
            afterBreak = true;
        } else {
            c = LowerLetter(c);
        }
        result += c;
    }
    return result;
}

QString ToggleLetters(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (QChar c : text)
        result += kCapitals.contains(c) ? LowerLetter(c) : UpperLetter(c);
    return result;
}

}  // namespace

QString ConvertCase(const QString& text, CaseStyle style)
{
    const QString composed = text.normalized(QString::NormalizationForm_C);
    switch (style) {
    case CaseStyle::AllLower:
        return LowerLetters(composed);
    case CaseStyle::AllUpper:
        return UpperLetters(composed);
    case CaseStyle::EachWordCapital:
        return CapitaliseAfter(composed, kWordSeparators);
    case CaseStyle::ToggleCase:
        return ToggleLetters(composed);
    case CaseStyle::SentenceCase:
        return CapitaliseAfter(composed, QStringLiteral("."));
    }
    return composed;
}

}  // namespace kvero
