#pragma once
#include <QList>
#include <functional>

#include "carry_out_run.h"
#include "make_site_map_page.h"
#include "map_settings.h"
#include "selected_file.h"

// What a site-map run did: the page as made (its bytes gone to the write)
// and the run that wrote it.
struct SiteMap : SiteMapPage {
    kvero::RunOutcome run;  // the page's write among them
    QString pageName;         // the site map's file name
    qsizetype pageCount = 0;  // the selected files
};

// Reads the titles of the `pages` of `settings.SourceFolder` and writes the
// site-map page (MakeSiteMapPage) `settings.OutputFileName` into
// `settings.OutputFolder`. `progress(done, total)` is called before each page.
SiteMap MakeSiteMap(const QList<kvero::SelectedFile>& pages, const MapSettings& settings,
                    const std::function<void(qsizetype done, qsizetype total)>& progress);
