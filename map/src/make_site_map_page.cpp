/*
 * Turns the pages read into one site-map page in three passes: sort the pages by outcome into
 * message lists and links, settle the encoding of pages that only guessed it, then choose one
 * output encoding and write each link's text in it. The output encoding is the header's declared
 * one, else the one all telling pages share, else UTF-8. A title is copied as raw bytes when its
 * page's encoding matches the output, and is otherwise decoded and encoded again, with references
 * for characters the output cannot hold.
 */
#include "make_site_map_page.h"

#include <optional>
#include <utility>

#include "build_site_map_page.h"
#include "decode_file_name.h"
#include "declare_page_encoding.h"
#include "declared_charset.h"
#include "encode_html_text.h"
#include "escape_html.h"
#include "file_name_for_message.h"
#include "legacy_names_encoding.h"
#include "site_map_link_line.h"

SiteMapPage MakeSiteMapPage(const std::vector<PageRead>& pages, const MapSettings& settings)
{
    SiteMapPage map;
    // The titles wait, in their pages' encodings, until all pages have told theirs.
    struct Link {
        // Points into pages, which this function never changes, so the pointer stays valid while
        // links is in use.
        const PageRead* page;
        kvero::TextEncoding encoding;
    };
    std::vector<Link> links;
    links.reserve(pages.size());
    // Indexes into links, not into pages, since skipped pages have no link.
    std::vector<qsizetype> guessed;  // in links
    for (const PageRead& page : pages) {
        const QString shownName = kvero::FileNameForMessage(page.file.name, page.file.rawName);
        switch (page.outcome) {
        case PageRead::Outcome::NameNotKnown:
            map.unknownNames << shownName;
            continue;
        case PageRead::Outcome::Unread:
            map.unread << shownName;
            continue;
        case PageRead::Outcome::Empty:
            // An empty page gets neither a link nor a message.
            continue;
        case PageRead::Outcome::Read:
            break;
        }
        const PageEncoding& found = page.facts.encoding;
        if (!found.unknownLabel.isEmpty())
            map.undeclared << QStringLiteral("%1 (%2)").arg(shownName, QString::fromLatin1(found.unknownLabel));
        if (found.guessed)
            guessed.push_back(qsizetype(links.size()));
        links.push_back({&page, found.encoding});
    }
    // Pages without a declared encoding are read as names are: in the code
    // page their titles tell, one by one or together.
    if (!guessed.empty()) {
        std::vector<QByteArrayView> guessedTitles;
        for (const qsizetype at : guessed)
            guessedTitles.push_back(links[size_t(at)].page->facts.title);
        const kvero::FolderEncoding together{kvero::LegacyNamesEncoding(guessedTitles)};
        for (size_t g = 0; g < guessed.size(); ++g) {
            Link& link = links[size_t(guessed[g])];
            const std::optional<kvero::TextEncoding> read = kvero::DecodeFileName(guessedTitles[g], together).encoding;
            if (read)
                link.encoding = *read == kvero::TextEncoding::Utf8 ? kvero::TextEncoding::Windows1251 : *read;
            else
                map.untold << kvero::FileNameForMessage(link.page->file.name, link.page->file.rawName);
        }
    }
    std::optional<kvero::TextEncoding> pagesEncoding;
    bool pagesAgree = true;
    for (const Link& link : links) {
        if (!link.page->facts.encoding.telling)
            continue;
        // Once two telling pages differ, pagesAgree stays false, and pages that do not tell have
        // no vote; with pages in UTF-8, plain ASCII and Windows-1251, the ASCII page is skipped
        // and the other two disagree, so UTF-8 is used unless the header names an encoding.
        pagesAgree = pagesAgree && (!pagesEncoding || *pagesEncoding == link.encoding);
        pagesEncoding = link.encoding;
    }

    // A header that names its encoding is read in it by browsers; otherwise
    // the site map takes the pages' own encoding when they agree.
    const std::optional<kvero::TextEncoding> headerEncoding =
        kvero::EncodingOfLabel(DeclaredCharset(settings.HeaderText.toUtf8()));
    const kvero::TextEncoding encoding =
        headerEncoding ? *headerEncoding : pagesAgree && pagesEncoding ? *pagesEncoding : kvero::TextEncoding::Utf8;
    map.encoding = encoding;
    QByteArray linkLines;
    for (const Link& link : links) {
        const QString& fileName = link.page->file.name;
        const QByteArray& title = link.page->facts.title;
        QByteArray text;
        // A page without a title is linked by its file name, escaped for HTML and then encoded in
        // the output encoding.
        if (title.isEmpty())
            text = EncodeHtmlText(QString::fromUtf8(EscapeHtml(fileName.toUtf8())), encoding);
        else if (link.encoding == encoding)
            text = title;
        else
            text = EncodeHtmlText(kvero::DecodeText(title, link.encoding), encoding);
        linkLines += SiteMapLinkLine(fileName, encoding, text);
    }
    // Header and footer are encoded like the titles, and the link lines are moved in so that
    // BuildSiteMapPage can grow their buffer.
    map.bytes = BuildSiteMapPage(EncodeHtmlText(DeclarePageEncoding(settings.HeaderText, encoding), encoding),
                                 std::move(linkLines), EncodeHtmlText(settings.FooterText, encoding));
    return map;
}
