#pragma once
#include <QString>
#include <array>

namespace kvero {

// One pair of the fixed Latin-Cyrillic correspondence.
struct AlphabetPair {
    QString latin;     // one to three characters
    QString cyrillic;  // one letter
};

// The 66 pairs in their fixed order; the settings window shows each under its
// index.
const std::array<AlphabetPair, 66>& AlphabetTable();

// Only the first this many pairs take part in the one-character step of the
// Latin-to-Cyrillic conversion; all of them have one-character forms.
inline constexpr int kSingleLatinPairs = 45;

}  // namespace kvero
