#pragma once
#include <QString>

// The five conversions, numbered as the items of the mode choice.
enum class CaseMode {
    AllLower,     // все строчные
    AllUpper,     // ВСЕ ПРОПИСНЫЕ
    Sentences,    // Как в предложениях
    WordStarts,   // Начинать С Прописных
    Toggle,       // иЗМЕНИТЬ РЕГИСТР
};

// The text in the letter case of `mode`. Every character is mapped one to
// one (Unicode simple case mapping), so the result has the length of the text.
QString ConvertTextCase(const QString& text, CaseMode mode);
