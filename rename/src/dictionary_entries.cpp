/*
 * Splits a dictionary text into composed entries and builds a ParsedDictionary holding them, their
 * lower-case forms and a bitset of their first characters. entryAt uses the bitset to reject a
 * position at once, then tries the entries in list order. ParseDictionary keeps the last four
 * parsed texts per thread in a ring and returns a kept one on an exact text match.
 */
#include "dictionary_entries.h"

#include <array>

#include "letter_case.h"

namespace kvero {

QStringList DictionaryEntries(const QString& dictionary)
{
    QStringList lines = dictionary.normalized(QString::NormalizationForm_C).split(QStringLiteral("\r\n"));
    // split always yields at least one element, so this never empties a list that had none:
    // "a\r\nb" gives ["a", "b"] and drops "b"; "" gives [""] and ends as [].
    lines.removeLast();  // what follows the last line end, or the whole text without one
    lines.removeAll(QString());
    return lines;
}

qsizetype ParsedDictionary::entryAt(QStringView lower, qsizetype p) const
{
    const QChar first = lower[p];
    if (!firstLetters.test(first.unicode()))
        return -1;
    // The first listed entry that matches wins, not the longest: with "ab" before "abc", a name
    // holding "abc" matches "ab".
    for (qsizetype i = 0; i < lowerEntries.size(); ++i) {
        if (lowerEntries[i].front() == first && lower.sliced(p).startsWith(lowerEntries[i]))
            return i;
    }
    return -1;
}

std::shared_ptr<const ParsedDictionary> ParseDictionary(const QString& dictionary)
{
    thread_local std::array<std::pair<QString, std::shared_ptr<const ParsedDictionary>>, 4> kept;
    thread_local size_t next = 0;
    for (const auto& [text, parsed] : kept) {
        if (parsed && text == dictionary)
            return parsed;
    }
    auto parsed = std::make_shared<ParsedDictionary>();
    parsed->entries = DictionaryEntries(dictionary);
    for (const QString& entry : std::as_const(parsed->entries)) {
        parsed->lowerEntries << LowerLetters(entry);
        parsed->firstLetters.set(parsed->lowerEntries.back().front().unicode());
    }
    // The slots are overwritten in turn, so a fifth distinct dictionary replaces the first one
    // kept.
    kept[next] = {dictionary, parsed};
    next = (next + 1) % kept.size();
    return parsed;
}

}  // namespace kvero
