#include "page_facts.h"

#include "declared_charset.h"
#include "find_page_title.h"
#include "join_page_lines.h"

std::optional<PageFacts> FindPageFacts(QByteArray text, bool whole)
{
    // Without a declaration the encoding is judged by every byte of the page.
    if (!whole && !text.startsWith("\xEF\xBB\xBF") &&
        DeclaredCharset(QByteArrayView(text).first(std::min<qsizetype>(text.size(), 1024))).isEmpty())
        return std::nullopt;
    PageFacts facts;
    facts.encoding = FindPageEncoding(text);
    // Removing line breaks keeps what comes before them, so a title found in
    // the beginning is the title of the whole page.
    facts.title = FindPageTitle(JoinPageLines(text));
    if (!whole && facts.title.isEmpty()) return std::nullopt;
    return facts;
}
