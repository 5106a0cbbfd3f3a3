#pragma once
#include <QString>

// Case mapping of the suite: Latin A-Z and Cyrillic letters (Ё/ё included)
// change, every other character stays as it is. One character maps to one
// character, so lengths never change.
namespace kvero {

QChar LowerLetter(QChar c);
QChar UpperLetter(QChar c);
QString LowerLetters(const QString& text);
QString UpperLetters(const QString& text);

}  // namespace kvero
