#pragma once
#include <QString>

namespace kvero {

// Sum of two numbers written in decimal digits. Done on the digits, so that
// numbers of any length add without overflow.
QString AddDecimal(const QString& a, const QString& b);

}  // namespace kvero
