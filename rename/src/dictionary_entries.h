#pragma once
#include <QStringList>
#include <bitset>
#include <memory>

namespace kvero {

// The entries of a dictionary text: every line ended by CR LF is one entry,
// spaces included; text after the last CR LF is not an entry. Empty lines are
// left out, since an empty entry would match everywhere without advancing.
// Entries come in composed form (NFC), as the names they are matched against.
QStringList DictionaryEntries(const QString& dictionary);

// A dictionary ready for matching: its entries, their lower-case forms, and
// the characters those forms begin with.
struct ParsedDictionary {
    QStringList entries;
    QStringList lowerEntries;
    std::bitset<0x10000> firstLetters;

    // The first entry whose lower-case form starts `lower` at `p`, or -1.
    qsizetype entryAt(QStringView lower, qsizetype p) const;
};

// The parsed form of `dictionary`. A run applies the same few dictionaries to
// every name, so the last few are kept: each is parsed once, not per name.
std::shared_ptr<const ParsedDictionary> ParseDictionary(const QString& dictionary);

}  // namespace kvero
