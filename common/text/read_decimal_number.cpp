/*
 * Reads a typed number into a sign and its rounded digits, which stay text throughout, so no
 * length overflows; rounding up adds one through AddDecimal.
 */
#include "read_decimal_number.h"

#include "add_decimal.h"

#include <algorithm>

namespace kvero {

namespace {

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

}  // namespace

DecimalNumber ReadDecimalNumber(const QString& text)
{
    QString whole;
    QString fraction;
    bool negative = false;
    bool signAllowed = true;
    bool inFraction = false;
    for (QChar c : text) {
        if (c == u' ' || c == u'\t')
            continue;
        if (signAllowed && (c == u'+' || c == u'-')) {
            negative = c == u'-';
        } else if (IsDigit(c)) {
            (inFraction ? fraction : whole) += c;
        } else if (c == u'.' && !inFraction) {
            inFraction = true;
        } else {
            break;
        }
        // Any accepted character, a point included, ends the place where a sign may stand: "+-5"
        // stops at the second sign and reads as 0.
        signAllowed = false;
    }
    while (whole.startsWith(u'0'))
        whole.remove(0, 1);
    if (!fraction.isEmpty()) {
        const bool exactHalf = fraction[0] == u'5'
            && std::all_of(fraction.cbegin() + 1, fraction.cend(), [](QChar c) { return c == u'0'; });
        const bool wholeOdd = !whole.isEmpty() && (whole.back().unicode() - u'0') % 2 == 1;
        // 2.5 gives 2 and 3.5 gives 4 (half to even), 2.51 gives 3, and 0.5 gives 0, since an
        // empty whole counts as even.
        if (fraction[0] > u'5' || (fraction[0] == u'5' && (!exactHalf || wholeOdd)))
            whole = AddDecimal(whole, QStringLiteral("1"));
    }
    // A value that rounds to 0, such as "-0.4", comes back with empty digits and not negative.
    return {negative && !whole.isEmpty(), whole};
}

}  // namespace kvero
