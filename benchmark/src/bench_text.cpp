// The per-character functions of the suite against QString::toLower.
#include "benches.h"
#include "convert_text_case.h"
#include "encode_character_references.h"
#include "harness.h"
#include "per_character_rows.h"
#include "make_web_name.h"
#include "translit_alphabet.h"

namespace bench {

void BenchTextFunctions()
{
    // The label of mode i is modes[i], and the loop casts i to CaseMode, so the labels must follow
    // the enum's order.
    static const char* const modes[] = {"all lower", "all upper", "sentences", "word starts", "toggle"};
    for (int mode = 0; mode < 5; ++mode) {
        // 10 << 20 is 10,485,760 characters, the "10 Mi" of the title.
        TextRows(QStringLiteral("ConvertTextCase, %1, 10 Mi characters").arg(modes[mode]), 10 << 20,
                 [mode](const QString& text) { return ConvertTextCase(text, static_cast<CaseMode>(mode)); });
    }
    // 1 << 20 is 1,048,576 characters.
    TextRows("EncodeCharacterReferences, 1 Mi characters", 1 << 20, EncodeCharacterReferences);
    TranslitAlphabet alphabet;
    alphabet.replacements = TranslitAlphabet::defaultReplacements();
    // The rows are built once here, before NameRows, not once for each name.
    const TranslitRows rows(alphabet);
    NameRows("MakeWebName, 100,000 names", [&rows](const QString& name) { return MakeWebName(name, rows, -1); });
}

}  // namespace bench
