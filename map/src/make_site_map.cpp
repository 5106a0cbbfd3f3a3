#include "make_site_map.h"

#include <optional>
#include <utility>
#include <vector>

#include "build_site_map_page.h"
#include "decode_file_name.h"
#include "declare_page_encoding.h"
#include "declared_charset.h"
#include "encode_html_text.h"
#include "escape_html.h"
#include "file_name_for_message.h"
#include "legacy_names_encoding.h"
#include "page_facts.h"
#include "site_map_link_line.h"
#include "text_file.h"

namespace {

// How much of a page is read first.
constexpr qsizetype kPageHead = 8 << 10;

}  // namespace

SiteMap MakeSiteMap(const QList<kvero::SelectedFile>& entries, const MapSettings& settings,
                    const std::function<void(qsizetype done, qsizetype total)>& progress)
{
    SiteMap map;
    map.pageName = settings.OutputFileName;
    map.pageCount = entries.size();
    // The titles wait, in their pages' encodings, until all pages have told theirs.
    // All titles go into one array: a site may have many thousands of pages.
    struct Link {
        qsizetype entry;     // in entries
        qsizetype titleEnd;  // in titles; the title starts where the one before ended
        kvero::TextEncoding encoding;
        bool telling;
    };
    std::vector<Link> links;
    links.reserve(entries.size());
    QByteArray titles;
    std::vector<qsizetype> guessed;  // in links
    const QByteArray& sourceFolder = settings.SourceFolder;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const kvero::SelectedFile& entry = entries[i];
        if (progress)
            progress(i, entries.size());
        // A link to a name read from a guess would lead nowhere.
        if (!entry.encoding) {
            map.unknownNames << kvero::FileNameForMessage(entry.name, entry.rawName);
            continue;
        }
        // The head of a page nearly always holds its declared encoding and
        // its title; the rest is read only when it does not.
        const QByteArray path = sourceFolder + entry.rawName;
        bool whole = false;
        std::optional<QByteArray> page = kvero::ReadFileStart(path, kPageHead, whole);
        std::optional<PageFacts> facts = page ? FindPageFacts(*page, whole) : std::nullopt;
        if (page && !facts) {
            page = kvero::ReadWholeFile(path);
            if (page) facts = FindPageFacts(*page, true);
        }
        if (!page) {
            map.unread << kvero::FileNameForMessage(entry.name, entry.rawName);
            continue;
        }
        if (page->isEmpty())
            continue;
        const PageEncoding& found = facts->encoding;
        if (!found.unknownLabel.isEmpty())
            map.undeclared << QStringLiteral("%1 (%2)").arg(kvero::FileNameForMessage(entry.name, entry.rawName),
                                                            QString::fromLatin1(found.unknownLabel));
        if (found.guessed)
            guessed.push_back(qsizetype(links.size()));
        titles += facts->title;
        links.push_back({i, titles.size(), found.encoding, found.telling});
    }
    // Pages without a declared encoding are read as names are: in the code
    // page their titles tell, one by one or together.
    const auto titleOf = [&links, &titles](qsizetype at) {
        const qsizetype start = at == 0 ? 0 : links[size_t(at) - 1].titleEnd;
        return QByteArrayView(titles).sliced(start, links[size_t(at)].titleEnd - start);
    };
    if (!guessed.empty()) {
        std::vector<QByteArrayView> guessedTitles;
        for (const qsizetype at : guessed)
            guessedTitles.push_back(titleOf(at));
        const kvero::FolderEncoding together{kvero::LegacyNamesEncoding(guessedTitles)};
        for (size_t g = 0; g < guessed.size(); ++g) {
            Link& link = links[size_t(guessed[g])];
            const std::optional<kvero::TextEncoding> read = kvero::DecodeFileName(guessedTitles[g], together).encoding;
            if (read)
                link.encoding = *read == kvero::TextEncoding::Utf8 ? kvero::TextEncoding::Windows1251 : *read;
            else
                map.untold << kvero::FileNameForMessage(entries[link.entry].name, entries[link.entry].rawName);
        }
    }
    std::optional<kvero::TextEncoding> pagesEncoding;
    bool pagesAgree = true;
    for (const Link& link : links) {
        if (!link.telling)
            continue;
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
    qsizetype titleStart = 0;
    for (const Link& link : links) {
        const QString& fileName = entries[link.entry].name;
        const QByteArray title = QByteArray::fromRawData(titles.constData() + titleStart, link.titleEnd - titleStart);
        titleStart = link.titleEnd;
        QByteArray text;
        if (title.isEmpty())
            text = EncodeHtmlText(QString::fromUtf8(EscapeHtml(fileName.toUtf8())), encoding);
        else if (link.encoding == encoding)
            text = title;
        else
            text = EncodeHtmlText(kvero::DecodeText(title, link.encoding), encoding);
        linkLines += SiteMapLinkLine(fileName, encoding, text);
    }
    links = {};
    titles = {};
    QByteArray page = BuildSiteMapPage(EncodeHtmlText(DeclarePageEncoding(settings.HeaderText, encoding), encoding),
                                       std::move(linkLines), EncodeHtmlText(settings.FooterText, encoding));

    // A page that had the name goes to the trash, and the journal lets an undo bring it back.
    kvero::RunRequest request;
    request.program = QStringLiteral("map");
    request.plan = [&settings] {
        kvero::RunPlan plan;
        plan.sourceFolder = settings.SourceFolder;
        plan.outputFolder = settings.OutputFolder;
        return plan;
    };
    request.outputFile = kvero::RunOutputFile{settings.OutputFileName,
                                              [&page](const kvero::RunPlan&, const QList<kvero::TransferResult>&) {
                                                  return std::exchange(page, {});
                                              },
                                              std::nullopt};
    map.run = kvero::CarryOutRun(request);
    return map;
}
