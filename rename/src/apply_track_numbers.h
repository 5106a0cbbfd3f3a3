#pragma once
#include <QString>

namespace kvero {

// The two ways of working on track numbers, numbered as the option buttons.
enum class TrackMode {
    StripLeading = 0,
    AddNumbers = 1,
};

// The texts of the track-number panel, as the boxes hold them.
struct TrackNumberTexts {
    QString stripSet;         // characters taken off the front (StripLeading)
    QString albumMark;        // AddNumbers: put first
    QString firstSeparator;   // after the album mark
    QString format;           // width and first number of the track number
    QString secondSeparator;  // between the track number and the base name
};

// StripLeading: `baseName` without the characters of the strip set in front.
// AddNumbers: album mark + separator + track number + separator + `baseName`;
// the track number is the format's first number plus the 0-based list
// position, with zeros in front up to the format's length.
QString ApplyTrackNumbers(const QString& baseName, qsizetype listPosition, TrackMode mode,
                          const TrackNumberTexts& texts);

}  // namespace kvero
