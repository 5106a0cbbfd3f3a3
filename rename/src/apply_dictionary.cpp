#include "apply_dictionary.h"

#include <algorithm>

#include "dictionary_entries.h"
#include "letter_case.h"

namespace kvero {

QString ApplyDictionary(const QString& text, const QString& dictionary)
{
    const std::shared_ptr<const ParsedDictionary> parsed = ParseDictionary(dictionary);
    QString result = text.normalized(QString::NormalizationForm_C);
    if (parsed->entries.isEmpty())
        return result;
    // An entry replaces as many characters as it has, with the same letters,
    // so this stays the lower-cased form of `result` throughout, and every
    // entry is written over its matches in place.
    const QString lower = LowerLetters(result);
    for (qsizetype i = 0; i < parsed->entries.size(); ++i) {
        const QString& entry = parsed->entries[i];
        const QString& lowerEntry = parsed->lowerEntries[i];
        for (qsizetype at = lower.indexOf(lowerEntry); at >= 0; at = lower.indexOf(lowerEntry, at + entry.size()))
            std::copy(entry.cbegin(), entry.cend(), result.begin() + at);
    }
    return result;
}

}  // namespace kvero
