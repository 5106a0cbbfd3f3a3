#include "length_limit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

qsizetype SkipDigits(const QString& text, qsizetype i)
{
    while (i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9')
        ++i;
    return i;
}

}  // namespace

int ReadLengthLimit(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == u' ')
        ++start;

    qsizetype i = start;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-'))
        ++i;
    const qsizetype integerStart = i;
    i = SkipDigits(text, i);
    qsizetype digits = i - integerStart;
    if (i < text.size() && text.at(i) == u'.') {
        const qsizetype fractionEnd = SkipDigits(text, i + 1);
        digits += fractionEnd - (i + 1);
        i = fractionEnd;
    }
    if (digits == 0)
        return 0;
    if (i < text.size() && (text.at(i) == u'e' || text.at(i) == u'E')) {
        qsizetype e = i + 1;
        if (e < text.size() && (text.at(e) == u'+' || text.at(e) == u'-'))
            ++e;
        const qsizetype exponentEnd = SkipDigits(text, e);
        if (exponentEnd > e)
            i = exponentEnd;
    }

    // Rounds halfway values to even in the default rounding mode.
    const double value = std::nearbyint(text.mid(start, i - start).toDouble());
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(value, lowest, highest));
}
