#include "convert_translit.h"

#include <array>

#include "alphabet_table.h"
#include "dictionary_entries.h"
#include "letter_case.h"

namespace kvero {

namespace {

// Table indexes of the Latin forms longer than one character, in the order
// they are tried: "Sh'" and "sh'" before the two-character forms. The two
// apostrophes always give the small hard sign (index 53), never index 52.
constexpr int kLongForms[] = {46, 47, 54, 55, 56, 57, 58, 59, 60, 61, 48, 49, 50, 51, 62, 63, 64, 65, 53};

// The table pairs to try at a Latin character, by that character, in the
// order they are tried. Every Latin form is ASCII.
using LatinCandidates = std::array<QList<const AlphabetPair*>, 0x80>;

const LatinCandidates& LatinCandidatesByFirst()
{
    static const LatinCandidates candidates = [] {
        const auto& table = AlphabetTable();
        LatinCandidates byFirst;
        const auto add = [&](int index) { byFirst[table[index].latin.front().unicode()].append(&table[index]); };
        for (int index : kLongForms)
            add(index);
        for (int index = 0; index < kSingleLatinPairs; ++index)
            add(index);
        return byFirst;
    }();
    return candidates;
}

// The table pair whose form starts `name` at `p`, or nullptr.
const AlphabetPair* LatinPairAt(const QString& name, qsizetype p)
{
    const char16_t first = name[p].unicode();
    if (first >= 0x80)
        return nullptr;
    const QStringView rest = QStringView(name).sliced(p);
    for (const AlphabetPair* pair : LatinCandidatesByFirst()[first]) {
        if (rest.startsWith(pair->latin))
            return pair;
    }
    return nullptr;
}

// The first table pair of every Cyrillic letter; all of them lie in the
// block U+0400 to U+045F.
constexpr char16_t kCyrillicStart = 0x400;
using CyrillicPairs = std::array<const AlphabetPair*, 0x60>;

const AlphabetPair* CyrillicPairAt(const QString& name, qsizetype p)
{
    static const CyrillicPairs pairs = [] {
        CyrillicPairs first{};
        for (const AlphabetPair& pair : AlphabetTable()) {
            const AlphabetPair*& slot = first[pair.cyrillic.front().unicode() - kCyrillicStart];
            if (!slot)
                slot = &pair;
        }
        return first;
    }();
    const size_t index = size_t(name[p].unicode()) - kCyrillicStart;  // wraps below the block
    return index < pairs.size() ? pairs[index] : nullptr;
}

}  // namespace

QString ConvertTranslit(const QString& baseName, TranslitDirection direction, bool useDictionary,
                        const QString& dictionary)
{
    const QString name = baseName.normalized(QString::NormalizationForm_C);
    const QString lowerName = LowerLetters(name);
    const std::shared_ptr<const ParsedDictionary> parsed = useDictionary ? ParseDictionary(dictionary) : nullptr;

    QString result;
    result.reserve(2 * name.size());
    qsizetype p = 0;
    while (p < name.size()) {
        if (const qsizetype entry = parsed ? parsed->entryAt(lowerName, p) : -1; entry >= 0) {
            const QString& written = parsed->entries[entry];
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
