/*
 * Builds the site-map page inside the link-lines buffer: the buffer grows, the lines shift right
 * by the header's size, and header and footer are copied into the gaps.
 */
#include "build_site_map_page.h"

#include <cstring>

QByteArray BuildSiteMapPage(const QByteArray& header, QByteArray linkLines, const QByteArray& footer)
{
    const qsizetype lines = linkLines.size();
    linkLines.resize(header.size() + lines + footer.size());
    char* page = linkLines.data();
    // memmove, since the shifted lines overlap their old place; with a 10-byte header and 100
    // bytes of lines, bytes 0..99 move to 10..109.
    std::memmove(page + header.size(), page, size_t(lines));
    std::memcpy(page, header.constData(), size_t(header.size()));
    std::memcpy(page + header.size() + lines, footer.constData(), size_t(footer.size()));
    return linkLines;
}
