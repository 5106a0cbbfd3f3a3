#include "letter_case.h"

namespace kvero {

QChar LowerLetter(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'A' && u <= u'Z') return QChar(u + 32);
    if (u >= u'А' && u <= u'Я') return QChar(u + 32);
    if (u == u'Ё') return QChar(u'ё');
    return c;
}

QChar UpperLetter(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'a' && u <= u'z') return QChar(u - 32);
    if (u >= u'а' && u <= u'я') return QChar(u - 32);
    if (u == u'ё') return QChar(u'Ё');
    return c;
}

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
