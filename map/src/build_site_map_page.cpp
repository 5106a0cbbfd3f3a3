#include "build_site_map_page.h"

QByteArray BuildSiteMapPage(const QByteArray& header, const QByteArray& linkLines,
                            const QByteArray& footer)
{
    QByteArray page;
    page.reserve(header.size() + linkLines.size() + footer.size());
    page.append(header).append(linkLines).append(footer);
    return page;
}
