#pragma once
#include <QString>

namespace kvero {

// `text` with the written form of every entry of `dictionary` (lines ended by
// CR LF) restored wherever the entry occurs, letter case ignored, inside words
// too. Entries apply in order, each to the result of the ones before.
QString ApplyDictionary(const QString& text, const QString& dictionary);

}  // namespace kvero
