#include "length_limit.h"

#include "read_decimal_number.h"

#include <algorithm>
#include <limits>

int ReadLengthLimit(const QString& text)
{
    const kvero::DecimalNumber number = kvero::ReadDecimalNumber(text);
    const qint64 largest = number.negative ? -qint64(std::numeric_limits<int>::min())
                                           : qint64(std::numeric_limits<int>::max());
    // More than ten digits is beyond the int range whatever they are.
    const qint64 magnitude = number.digits.size() > 10 ? largest : std::min(number.digits.toLongLong(), largest);
    return int(number.negative ? -magnitude : magnitude);
}
