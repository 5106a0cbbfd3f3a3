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
    // a beginning is the title of the whole text; titles come early, and
    // growing beginnings spare joining the lines of all of it.
    for (qsizetype length = 1024;; length *= 4) {
        facts.title = FindPageTitle(JoinPageLines(text.first(std::min(length, text.size()))));
        if (!facts.title.isEmpty() || length >= text.size()) break;
    }
    if (!whole && facts.title.isEmpty()) return std::nullopt;
    return facts;
}
