// The renamer's name conversions over many names, against QString::toLower.
#include "apply_dictionary.h"
#include "benches.h"
#include "convert_translit.h"
#include "per_character_rows.h"
#include "renamer_settings.h"

namespace bench {

void BenchRenameNames()
{
    // Both rows read their dictionaries from this one settings value, which the lambdas capture by
    // reference.
    const RenamerSettings settings = DefaultRenamerSettings();
    NameRows("ConvertTranslit, to Latin, with dictionary, 100,000 names", [&settings](const QString& name) {
        // Converts Cyrillic to Latin with the default translator dictionary, as the row title
        // says.
        return kvero::ConvertTranslit(name, kvero::TranslitDirection::CyrillicToLatin, true,
                                      settings.translatorDictionary);
    });
    NameRows("ApplyDictionary, song words, 100,000 names",
             [&settings](const QString& name) { return kvero::ApplyDictionary(name, settings.songDictionary); });
}

}  // namespace bench
