/*
 * Splits the file name, then builds the web name and the link text from the cleaned base name; the
 * extension and the dot are copied unchanged.
 */
#include "translit_name.h"

#include "clean_base_name.h"
#include "file_name_parts.h"
#include "make_link_text.h"
#include "make_web_name.h"

TranslitName MakeTranslitName(const QString& fileName, const TranslitRows& rows, int limit)
{
    const kvero::FileNameParts parts = kvero::SplitFileName(fileName);
    const QString cleaned = CleanBaseName(parts.baseName);
    TranslitName name;
    name.extension = parts.extension;
    name.hasDot = parts.hasDot;
    // Here "2023" stays the link text, where MakeLinkText would drop its digits and leave it
    // empty. An empty base name takes the else branch.
    if (cleaned.isEmpty() && !parts.baseName.isEmpty()) {
        name.webName = MakeWebName(parts.baseName, rows, limit);
        name.linkText = parts.baseName;
    } else {
        name.webName = MakeWebName(cleaned, rows, limit);
        name.linkText = MakeLinkText(cleaned);
    }
    return name;
}
