#include "apply_dictionary.h"

#include "dictionary_entries.h"
#include "letter_case.h"

namespace kvero {

QString ApplyDictionary(const QString& text, const QString& dictionary)
{
    QString current = text.normalized(QString::NormalizationForm_C);
    // An entry replaces as many characters as it has, with the same letters,
    // so this stays the lower-cased form of `current` throughout.
    const QString lower = LowerLetters(current);
    for (const QString& entry : DictionaryEntries(dictionary)) {
        const QString lowerEntry = LowerLetters(entry);
        QString result;
        result.reserve(current.size());
        qsizetype p = 0;
        while (p < current.size()) {
            if (QStringView(lower).sliced(p).startsWith(lowerEntry)) {
                result += entry;
                p += entry.size();
            } else {
                result += current[p];
                ++p;
            }
        }
        current = result;
    }
    return current;
}

}  // namespace kvero
