#pragma once
#include <QString>

// Case mapping of the suite: Latin A-Z and Cyrillic letters (Ё/ё included)
// change, every other character stays as it is. One character maps to one
// character, so lengths never change.
namespace kvero {

// Inline: a name's every character passes through one of them.
inline QChar LowerLetter(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'A' && u <= u'Z') return QChar(u + 32);
    if (u >= u'А' && u <= u'Я') return QChar(u + 32);
    if (u == u'Ё') return QChar(u'ё');
    return c;
}

inline QChar UpperLetter(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'a' && u <= u'z') return QChar(u - 32);
    if (u >= u'а' && u <= u'я') return QChar(u - 32);
    if (u == u'ё') return QChar(u'Ё');
    return c;
}

QString LowerLetters(const QString& text);
QString UpperLetters(const QString& text);

}  // namespace kvero
