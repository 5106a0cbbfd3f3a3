#include "letter_case.h"

namespace kvero {

QString LowerLetters(const QString& text)
{
    QString out = text;
    for (QChar& c : out) c = LowerLetter(c);
    return out;
}

QString UpperLetters(const QString& text)
{
    QString out = text;
    for (QChar& c : out) c = UpperLetter(c);
    return out;
}

}  // namespace kvero
