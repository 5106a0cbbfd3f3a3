/*
 * Adds two strings of decimal digits column by column from the right, as written addition does.
 */
#include "add_decimal.h"

#include <algorithm>

namespace kvero {

QString AddDecimal(const QString& a, const QString& b)
{
    QString sum;
    int carry = 0;
    // Goes one step past the longer number while a carry remains: "95" + "7" gives 2 carry 1, then
    // 10 gives 0 carry 1, then 1, for "102".
    for (qsizetype i = 0; i < std::max(a.size(), b.size()) || carry; ++i) {
        const int da = i < a.size() ? a[a.size() - 1 - i].unicode() - u'0' : 0;
        const int db = i < b.size() ? b[b.size() - 1 - i].unicode() - u'0' : 0;
        const int d = da + db + carry;
        sum.prepend(QChar(u'0' + d % 10));
        carry = d / 10;
    }
    return sum;
}

}  // namespace kvero
