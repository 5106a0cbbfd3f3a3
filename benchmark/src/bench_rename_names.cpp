// The renamer's name conversions over many names, against QString::toLower.
#include "benches.h"

#if __has_include("convert_translit.h") && __has_include("apply_dictionary.h")
#include "apply_dictionary.h"
#include "convert_translit.h"
#include "harness.h"
#include "per_character_rows.h"
#include "renamer_settings.h"

namespace bench {

void BenchRenameNames()
{
    const RenamerSettings settings = DefaultRenamerSettings();
    NameRows("ConvertTranslit, to Latin with dictionary, 100,000 names", [&settings](const QString& name) {
        return kvero::ConvertTranslit(name, kvero::TranslitDirection::CyrillicToLatin, true,
                                      settings.translatorDictionary);
    });
    NameRows("ApplyDictionary, 100,000 names",
             [&settings](const QString& name) { return kvero::ApplyDictionary(name, settings.songDictionary); });
}

}  // namespace bench
#else
namespace bench {
void BenchRenameNames() {}
}  // namespace bench
#endif
