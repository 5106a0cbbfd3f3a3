#include "letter_case.h"

#include <algorithm>

namespace kvero {

QString LowerLetters(const QString& text)
{
    // Copied only where a letter changes: most extensions are lower-case already.
    const auto first = std::find_if(text.cbegin(), text.cend(), [](QChar c) { return LowerLetter(c) != c; });
    if (first == text.cend()) return text;
    QString out = text;
    for (auto c = out.begin() + (first - text.cbegin()); c != out.end(); ++c) *c = LowerLetter(*c);
    return out;
}

QString UpperLetters(const QString& text)
{
    QString out = text;
    for (QChar& c : out) c = UpperLetter(c);
    return out;
}

}  // namespace kvero
