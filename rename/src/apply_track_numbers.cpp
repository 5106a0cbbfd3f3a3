#include "apply_track_numbers.h"

#include <algorithm>

namespace kvero {

namespace {

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Sum of two numbers written in decimal digits. Done on the digits, so that
// no format and no list position can overflow.
QString AddDecimal(const QString& a, const QString& b)
{
    QString sum;
    int carry = 0;
    for (qsizetype i = 0; i < std::max(a.size(), b.size()) || carry; ++i) {
        const int da = i < a.size() ? a[a.size() - 1 - i].unicode() - u'0' : 0;
        const int db = i < b.size() ? b[b.size() - 1 - i].unicode() - u'0' : 0;
        const int d = da + db + carry;
        sum.prepend(QChar(u'0' + d % 10));
        carry = d / 10;
    }
    return sum;
}

// The format read as a decimal number: blanks are ignored, reading stops at
// the first character that cannot continue the number, and the value is
// rounded to a whole number, a half to the even neighbour. Returns its
// digits, or the empty text when the value is below 1 (no number at all
// included).
QString FirstNumber(const QString& format)
{
    QString whole;
    QString fraction;
    bool negative = false;
    bool signAllowed = true;
    bool inFraction = false;
    for (QChar c : format) {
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
        signAllowed = false;
    }
    while (whole.startsWith(u'0'))
        whole.remove(0, 1);
    if (!fraction.isEmpty()) {
        const bool exactHalf = fraction[0] == u'5'
            && std::all_of(fraction.cbegin() + 1, fraction.cend(), [](QChar c) { return c == u'0'; });
        const bool wholeOdd = !whole.isEmpty() && (whole.back().unicode() - u'0') % 2 == 1;
        if (fraction[0] > u'5' || (fraction[0] == u'5' && (!exactHalf || wholeOdd)))
            whole = AddDecimal(whole, QStringLiteral("1"));
    }
    return negative ? QString() : whole;
}

QString AddNumbers(const QString& baseName, qsizetype listPosition, const TrackNumberTexts& texts)
{
    QString first = FirstNumber(texts.format);
    qsizetype width = texts.format.size();
    if (texts.format.isEmpty() || first.isEmpty()) {
        first = QStringLiteral("1");
        width = 1;
    }
    const QString digits = AddDecimal(first, QString::number(listPosition));
    return texts.albumMark + texts.firstSeparator + digits.rightJustified(width, u'0')
        + texts.secondSeparator + baseName;
}

QString StripLeading(const QString& baseName, const QString& stripSet)
{
    qsizetype p = 0;
    while (p < baseName.size() && stripSet.contains(baseName[p]))
        ++p;
    return baseName.sliced(p);
}

}  // namespace

QString ApplyTrackNumbers(const QString& baseName, qsizetype listPosition, TrackMode mode,
                          const TrackNumberTexts& texts)
{
    if (mode == TrackMode::StripLeading)
        return StripLeading(baseName, texts.stripSet);
    return AddNumbers(baseName, listPosition, texts);
}

}  // namespace kvero
