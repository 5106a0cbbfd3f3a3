#pragma once
#include <QByteArray>
#include <QStringList>
#include <vector>

#include "map_settings.h"
#include "read_site_pages.h"
#include "text_encoding.h"

// The site-map page, and what its message tells of the pages.
struct SiteMapPage {
    QByteArray bytes;  // the whole page
    kvero::TextEncoding encoding = kvero::TextEncoding::Utf8;
    QStringList unread;        // files that could not be read
    QStringList undeclared;    // "name (label)": pages that name an encoding not known
    QStringList untold;        // pages whose encoding neither they nor their titles tell
    QStringList unknownNames;  // files whose names are in a code page not known
};

// The site map of the `pages` read, with the settings' header and footer:
// one link line for each page that holds anything, in the encoding the
// header names, else the one the pages agree on, else UTF-8. Writes nothing.
SiteMapPage MakeSiteMapPage(const std::vector<PageRead>& pages, const MapSettings& settings);
