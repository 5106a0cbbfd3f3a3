#pragma once
#include <QByteArray>
#include <QList>
#include <functional>
#include <vector>

#include "page_facts.h"
#include "selected_file.h"

// A selected page as the site map read it.
struct PageRead {
    enum class Outcome {
        Read,
        Empty,         // read, and holds nothing: it gets no link
        Unread,        // could not be read
        NameNotKnown,  // not read: a link to a name read from a guess would lead nowhere
    };
    kvero::SelectedFile file;
    Outcome outcome = Outcome::Read;
    PageFacts facts;  // of a page read
};

// The facts of the `pages` of `folder` (ending with "/"), in list order.
// `progress(done, total)` is called before each page.
std::vector<PageRead> ReadSitePages(const QList<kvero::SelectedFile>& pages, const QByteArray& folder,
                                    const std::function<void(qsizetype done, qsizetype total)>& progress);
