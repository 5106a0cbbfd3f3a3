// Any bytes as a page that map reads: its title, made a link line with a
// file name taken from the same bytes, never adds markup to the site map.
#include <cstdint>
#include <cstdlib>

#include "build_site_map_page.h"
#include "find_page_title.h"
#include "join_page_lines.h"
#include "site_map_link_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const QByteArray page(reinterpret_cast<const char*>(bytes), qsizetype(size));
    const QByteArray title = FindPageTitle(JoinPageLines(page));
    const QString fileName = QString::fromUtf8(page.left(40).replace('/', '_').replace('\0', '_'));
    // The page's length picks the encoding the site map is written in.
    const auto encoding = kvero::TextEncoding(size % 4);
    const QByteArray line = SiteMapLinkLine(fileName, encoding, title);
    // The line's only tags are its own four.
    if (line.count('<') != 4 || line.count('>') != 4) std::abort();
    const QByteArray map = BuildSiteMapPage("<h>", line, "</h>");
    if (!map.startsWith("<h>") || !map.endsWith("</h>") || map.size() != line.size() + 7) std::abort();
    return 0;
}
