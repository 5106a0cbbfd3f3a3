#pragma once
#include <QString>
#include <functional>

namespace bench {

// The rows of a per-character function: against QString::toLower over the
// same input (the floor of a per-character pass), at most 3 times; and over
// the input doubled against the input once, linear: at most twice the time.
using Convert = std::function<QString(const QString&)>;
// Over a text of `size` characters of Russian and English prose.
void TextRows(const QString& work, qsizetype size, const Convert& convert);
// Over 100,000 song names (base names, in mixed letter case); doubled: each name twice as long.
void NameRows(const QString& work, const Convert& convert);

}  // namespace bench
