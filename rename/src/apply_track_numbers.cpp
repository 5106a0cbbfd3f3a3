#include "apply_track_numbers.h"

#include "add_decimal.h"
#include "read_decimal_number.h"

#include <QList>
#include <string>

namespace kvero {

namespace {

// The first number of the format, in digits; empty when it is below 1.
QString FirstNumber(const QString& format)
{
    const DecimalNumber number = ReadDecimalNumber(format);
    return number.negative ? QString() : number.digits;
}

QString AddNumbers(const QString& baseName, qsizetype listPosition, const TrackNumberTexts& texts)
{
    QString first = FirstNumber(texts.format);
    qsizetype width = texts.format.toUcs4().size();  // characters, not halves of pairs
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
    // Whole characters, so that a character outside the 16-bit range in the
    // set never takes away half of one in the name.
    const std::u32string set = stripSet.toStdU32String();
    const std::u32string name = baseName.toStdU32String();
    const size_t p = name.find_first_not_of(set);
    return p == std::u32string::npos ? QString() : QString::fromStdU32String(name.substr(p));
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
