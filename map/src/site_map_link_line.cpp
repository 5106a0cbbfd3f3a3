#include "site_map_link_line.h"

#include "escape_html.h"

QByteArray SiteMapLinkLine(const QByteArray& fileName, const QByteArray& linkText)
{
    return "<p><a href=\"" + EscapeHtml(fileName) + "\">" + linkText + "</a></p>\r\n";
}
