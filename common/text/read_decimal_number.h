#pragma once
#include <QString>

namespace kvero {

// A number typed into a box, rounded to a whole number.
struct DecimalNumber {
    bool negative = false;
    QString digits;  // of the rounded magnitude, no leading zeros; empty for 0
};

// Reads the number at the start of `text`: an optional sign, digits and one
// decimal point; no exponent. Spaces and tabs anywhere are ignored, reading
// stops at the first character that cannot continue the number, and the value
// is rounded to a whole number, a half to the even neighbour. Text that does
// not begin with a number reads as 0.
DecimalNumber ReadDecimalNumber(const QString& text);

}  // namespace kvero
