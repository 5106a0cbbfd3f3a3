#pragma once
#include <QList>
#include <QStringView>

#include <array>
#include <utility>

#include "translit_alphabet.h"

// The row of the alphabet that each character takes: the first row whose key
// is the character in upper case or whose whole replacement is the
// character. Worked out once for a run's names instead of searching the rows
// for every character.
class TranslitRows {
public:
    explicit TranslitRows(const TranslitAlphabet& alphabet);

    int find(QChar c) const;  // -1: none
    QStringView replacement(int row) const;
    qsizetype longestReplacement() const { return longest_; }

private:
    static constexpr char16_t kCyrillicStart = 0x400;
    static constexpr int kAscii = 0x80;

    // The place of `c` in table_, or -1 outside ASCII and the Cyrillic block.
    static int IndexOf(QChar c);
    // Keeps the first row that names `c`.
    void claim(QChar c, int row);

    QStringList replacements_;
    qsizetype longest_ = 0;
    std::array<qint8, kAscii + 0x60> table_;
    // Characters outside ASCII and the Cyrillic block can only be whole
    // replacements, and are few.
    QList<std::pair<QChar, qint8>> others_;
};
