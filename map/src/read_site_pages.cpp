#include "read_site_pages.h"

#include <optional>

#include "text_file.h"

namespace {

// How much of a page is read first.
constexpr qsizetype kPageHead = 8 << 10;

}  // namespace

std::vector<PageRead> ReadSitePages(const QList<kvero::SelectedFile>& pages, const QByteArray& folder,
                                    const std::function<void(qsizetype done, qsizetype total)>& progress)
{
    std::vector<PageRead> read;
    read.reserve(size_t(pages.size()));
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (progress)
            progress(i, pages.size());
        PageRead& page = read.emplace_back(PageRead{pages[i], PageRead::Outcome::Read, {}});
        if (!page.file.encoding) {
            page.outcome = PageRead::Outcome::NameNotKnown;
            continue;
        }
        // The head of a page nearly always holds its declared encoding and
        // its title; the rest is read only when it does not.
        const QByteArray path = folder + page.file.rawName;
        bool whole = false;
        std::optional<QByteArray> text = kvero::ReadFileStart(path, kPageHead, whole);
        std::optional<PageFacts> facts = text ? FindPageFacts(*text, whole) : std::nullopt;
        if (text && !facts) {
            text = kvero::ReadWholeFile(path);
            if (text) facts = FindPageFacts(*text, true);
        }
        if (!text)
            page.outcome = PageRead::Outcome::Unread;
        else if (text->isEmpty())
            page.outcome = PageRead::Outcome::Empty;
        else
            page.facts = std::move(*facts);
    }
    return read;
}
