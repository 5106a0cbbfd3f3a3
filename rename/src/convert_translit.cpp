#include "convert_translit.h"

#include <algorithm>

#include "alphabet_table.h"
#include "dictionary_entries.h"
#include "letter_case.h"

namespace kvero {

namespace {

// Table indexes of the Latin forms longer than one character, in the order
// they are tried: "Sh'" and "sh'" before the two-character forms. The two
// apostrophes always give the small hard sign (index 53), never index 52.
constexpr int kLongForms[] = {46, 47, 54, 55, 56, 57, 58, 59, 60, 61, 48, 49, 50, 51, 62, 63, 64, 65, 53};

// The table pair whose form starts `name` at `p`, or nullptr.
const AlphabetPair* LatinPairAt(const QString& name, qsizetype p)
{
    const auto& table = AlphabetTable();
    const QStringView rest = QStringView(name).sliced(p);
    for (int index : kLongForms) {
        if (rest.startsWith(table[index].latin))
            return &table[index];
    }
    for (int index = 0; index < kSingleLatinPairs; ++index) {
        if (rest.startsWith(table[index].latin))
            return &table[index];
    }
    return nullptr;
}

const AlphabetPair* CyrillicPairAt(const QString& name, qsizetype p)
{
    for (const AlphabetPair& pair : AlphabetTable()) {
        if (pair.cyrillic.front() == name[p])
            return &pair;
    }
    return nullptr;
}

}  // namespace

QString ConvertTranslit(const QString& baseName, TranslitDirection direction, bool useDictionary,
                        const QString& dictionary)
{
    const QString name = baseName.normalized(QString::NormalizationForm_C);
    const QString lowerName = LowerLetters(name);
    const QStringList entries = useDictionary ? DictionaryEntries(dictionary) : QStringList();
    QStringList lowerEntries;
    for (const QString& entry : entries)
        lowerEntries += LowerLetters(entry);

    QString result;
    qsizetype p = 0;
    while (p < name.size()) {
        const auto entry = std::find_if(lowerEntries.cbegin(), lowerEntries.cend(), [&](const QString& e) {
            return QStringView(lowerName).sliced(p).startsWith(e);
        });
        if (entry != lowerEntries.cend()) {
            const QString& written = entries[entry - lowerEntries.cbegin()];
            result += written;
            p += written.size();
            continue;
        }
        const AlphabetPair* pair = direction == TranslitDirection::LatinToCyrillic ? LatinPairAt(name, p)
                                                                                   : CyrillicPairAt(name, p);
        if (pair == nullptr) {
            result += name[p];
            ++p;
        } else if (direction == TranslitDirection::LatinToCyrillic) {
            result += pair->cyrillic;
            p += pair->latin.size();
        } else {
            result += pair->latin;
            ++p;
        }
    }
    return result;
}

}  // namespace kvero
