#pragma once
#include <QString>

namespace kvero {

// The letter-case styles, numbered as the option buttons that choose them.
enum class CaseStyle {
    AllLower = 0,
    AllUpper = 1,
    EachWordCapital = 2,
    ToggleCase = 3,
    SentenceCase = 4,
};

// `text` in the given style. Every call starts in the style's initial state.
// A decomposed text is composed first, so "й" stored as "и" and a combining
// breve converts as the one letter it shows.
QString ConvertCase(const QString& text, CaseStyle style);

}  // namespace kvero
