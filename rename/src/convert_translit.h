#pragma once
#include <QString>

namespace kvero {

enum class TranslitDirection {
    LatinToCyrillic,
    CyrillicToLatin,
};

// `baseName` converted letter by letter through the alphabet table. With
// `useDictionary`, the entries of `dictionary` (lines ended by CR LF) are
// taken over in their own written form wherever they occur, letter case
// ignored. A decomposed name is composed first.
QString ConvertTranslit(const QString& baseName, TranslitDirection direction, bool useDictionary,
                        const QString& dictionary);

}  // namespace kvero
