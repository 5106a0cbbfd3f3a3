#pragma once
#include <QList>
#include <QStringList>
#include <functional>

#include "carry_out_run.h"
#include "selected_file.h"
#include "map_settings.h"
#include "text_encoding.h"

// What a site-map run did.
struct SiteMap {
    kvero::RunOutcome run;  // the page's write among them
    QString pageName;         // the site map's file name
    qsizetype pageCount = 0;  // the selected files
    kvero::TextEncoding encoding = kvero::TextEncoding::Utf8;  // of the written page
    QStringList unread;        // files that could not be read
    QStringList undeclared;    // "name (label)": pages that name an encoding not known
    QStringList untold;        // pages whose encoding neither they nor their titles tell
    QStringList unknownNames;  // files whose names are in a code page not known
};

// Reads the titles of the `pages` of `settings.SourceFolder` and writes the
// site-map page `settings.OutputFileName` into `settings.OutputFolder`, in
// the encoding its header names, else the one the pages agree on, else
// UTF-8. `progress(done, total)` is called before each page.
SiteMap MakeSiteMap(const QList<kvero::SelectedFile>& pages, const MapSettings& settings,
                    const std::function<void(qsizetype done, qsizetype total)>& progress);
