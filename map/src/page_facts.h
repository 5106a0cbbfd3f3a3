#pragma once
#include <QByteArray>
#include <optional>

#include "find_page_encoding.h"

// What the site map takes from one page.
struct PageFacts {
    PageEncoding encoding;
    QByteArray title;  // in the page's encoding; empty when the page has none
};

// The facts of a page from `text`: the whole page, or (`whole` false) only
// its beginning. From a beginning they come only when it decides them as
// the whole page would: a UTF-8 mark or a declared encoding, and a whole
// title; otherwise nothing, and the whole page must be read.
std::optional<PageFacts> FindPageFacts(QByteArray text, bool whole);
