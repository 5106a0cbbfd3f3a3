/*
 * Unit tests for the text steps of the site map, each run on bytes in memory. They cover line
 * joining, title search, link lines, encoding detection and facts from a page's beginning. They
 * also cover HTML text encoding, the header's charset declaration, page assembly and the whole map
 * page made from pages already read. Most are data-driven: a _data slot lists the rows, and the
 * matching slot fetches and compares them.
 */
#include <QtTest>

#include "build_site_map_page.h"
#include "declare_page_encoding.h"
#include "encode_html_text.h"
#include "escape_html.h"
#include "find_page_encoding.h"
#include "find_page_title.h"
#include "join_page_lines.h"
#include "make_site_map_page.h"
#include "page_facts.h"
#include "site_map_link_line.h"

using kvero::TextEncoding;

class SiteMapText : public QObject {
    Q_OBJECT
private slots:
    void joinPageLines_data();
    void joinPageLines();
    void pageTitle_data();
    void pageTitle();
    void linkLine_data();
    void linkLine();
    void pageEncoding_data();
    void pageEncoding();
    void pageFactsFromTheHead_data();
    void pageFactsFromTheHead();
    void htmlText_data();
    void htmlText();
    void headerDeclaration_data();
    void headerDeclaration();
    void page();
    void sitePage_data();
    void sitePage();
};

void SiteMapText::joinPageLines_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("only CR LF") << QByteArray("\r\n") << QByteArray();
    // CR LF pairs and lone CRs are dropped, while lone LFs stay: "a\r\nb\rc\nd\r" gives "abc\nd".
    QTest::newRow("CR LF, lone CR, lone LF") << QByteArray("a\r\nb\rc\nd\r") << QByteArray("abc\nd");
    // An LF followed by a CR is not a pair. In "\n\r\r\n\n" the first LF stays, the lone CR and
    // the CR LF go, and the last LF stays, giving "\n\n".
    QTest::newRow("LF before CR stays") << QByteArray("\n\r\r\n\n") << QByteArray("\n\n");
    // Every other byte, NUL and high bytes included, passes unchanged.
    QTest::newRow("other bytes pass") << QByteArray("\xca\xe0\0\xff", 4) << QByteArray("\xca\xe0\0\xff", 4);
}

void SiteMapText::joinPageLines()
{
    QFETCH(QByteArray, page);
    QFETCH(QByteArray, text);
    QCOMPARE(JoinPageLines(page), text);
}

// The title as the run finds it: lines joined first, then the tags searched.
void SiteMapText::pageTitle_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QByteArray>("title");
    QTest::newRow("plain") << QByteArray("<html><head><title>Главная</title></head>") << QByteArray("Главная");
    QTest::newRow("capitals") << QByteArray("<TITLE>Home</TITLE>") << QByteArray("Home");
    // Tag names match in any case, and the two tags need not agree in case.
    QTest::newRow("mixed case") << QByteArray("<TiTlE>Home</tItLe>") << QByteArray("Home");
    QTest::newRow("blanks kept") << QByteArray("<title>  Two   words </title>") << QByteArray("  Two   words ");
    // The title's content is returned as it stands: blanks, markup and references are all kept.
    QTest::newRow("markup and references kept")
        << QByteArray("<title>A &amp; <b>B</b></title>") << QByteArray("A &amp; <b>B</b>");
    QTest::newRow("empty title") << QByteArray("<title></title>") << QByteArray();
    // The opening tag must be exactly "<title>": an attribute or a blank before ">" means no title
    // is found.
    QTest::newRow("attribute") << QByteArray("<title lang=\"ru\">Home</title>") << QByteArray();
    QTest::newRow("blank in tag") << QByteArray("<title >Home</title>") << QByteArray();
    // Lines are joined before the search, so a CR LF vanishes from the title and even from inside
    // a tag, while a lone LF stays in the title.
    QTest::newRow("over CR LF") << QByteArray("<title>Карта\r\nсайта</title>") << QByteArray("Картасайта");
    QTest::newRow("over lone LF") << QByteArray("<title>Карта\nсайта</title>") << QByteArray("Карта\nсайта");
    QTest::newRow("tag over CR LF") << QByteArray("<ti\r\ntle>X</TI\r\nTLE>") << QByteArray("X");
    QTest::newRow("one CR LF") << QByteArray("\r\n") << QByteArray();
    QTest::newRow("no title") << QByteArray("<html></html>") << QByteArray();
    // A closing tag is needed after the opening one; a closing tag that only comes earlier does
    // not count.
    QTest::newRow("no closing tag") << QByteArray("<title>Home</head>") << QByteArray();
    QTest::newRow("closing tag only in front")
        << QByteArray("</title><title>Home") << QByteArray();
    // Only the first title is taken.
    QTest::newRow("first of two") << QByteArray("<title>A</title><title>B</title>") << QByteArray("A");
    // Nothing is decoded here: the title comes out as the page's own bytes.
    QTest::newRow("Windows-1251 bytes")
        << QByteArray("<title>\xca\xe0\xf0\xf2\xe0</title>") << QByteArray("\xca\xe0\xf0\xf2\xe0");
}

void SiteMapText::pageTitle()
{
    QFETCH(QByteArray, page);
    QFETCH(QByteArray, title);
    QCOMPARE(FindPageTitle(JoinPageLines(page)), title);
}

void SiteMapText::linkLine_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<QByteArray>("linkText");
    QTest::addColumn<QByteArray>("line");
    const TextEncoding utf8 = TextEncoding::Utf8;
    QTest::newRow("title") << "index.htm" << utf8 << QByteArray("Главная")
                           << QByteArray("<p><a href=\"index.htm\">Главная</a></p>\r\n");
    // In the link text "<" and ">" become references while "&" is left, so existing references
    // such as &amp; and &#1071; keep working.
    QTest::newRow("title markup shown, references kept")
        << "a.htm" << utf8 << QByteArray("A &amp; &#1071; <b>B</b>")
        << QByteArray("<p><a href=\"a.htm\">A &amp; &#1071; &lt;b&gt;B&lt;/b&gt;</a></p>\r\n");
    // A title that tries to close the link stays plain text.
    QTest::newRow("title closing the link")
        << "a.htm" << utf8 << QByteArray("</a><img src=x onerror=alert(1)>")
        << QByteArray("<p><a href=\"a.htm\">&lt;/a&gt;&lt;img src=x onerror=alert(1)&gt;</a></p>\r\n");
    // The address is HTML-escaped as a whole: "&" becomes &amp;, quotes become &quot; and the
    // angle brackets become references, while the blank stays.
    QTest::newRow("name escaped in href") << "a&b \"<c>\".htm" << utf8 << QByteArray("T")
                                          << QByteArray("<p><a href=\"a&amp;b &quot;&lt;c&gt;&quot;.htm\">T</a></p>\r\n");
    // "%", "#" and "?" become %25, %23 and %3F, so "FAQ #1 100%?.htm" gives "FAQ %231
    // 100%25%3F.htm".
    QTest::newRow("address signs in href") << "FAQ #1 100%?.htm" << utf8 << QByteArray("T")
                                           << QByteArray("<p><a href=\"FAQ %231 100%25%3F.htm\">T</a></p>\r\n");
    // The colon becomes %3A, so the name cannot be read as a scheme.
    QTest::newRow("no scheme from a name") << "javascript:alert(1).htm" << utf8 << QByteArray("T")
                                           << QByteArray("<p><a href=\"javascript%3Aalert(1).htm\">T</a></p>\r\n");
    // For a page with no title the caller passes the escaped name as link text, and the link text
    // keeps its &amp; as it is.
    QTest::newRow("name as link text") << "R&B.htm" << utf8 << EscapeHtml("R&B.htm")
                                       << QByteArray("<p><a href=\"R&amp;B.htm\">R&amp;B.htm</a></p>\r\n");
    // In UTF-8 the name goes into the address as raw bytes, without escapes.
    QTest::newRow("Cyrillic name in UTF-8") << "Цены.htm" << utf8 << QByteArray("T")
                                            << QByteArray("<p><a href=\"Цены.htm\">T</a></p>\r\n");
    // Browsers turn the name back into characters and ask for it in UTF-8.
    QTest::newRow("Cyrillic name in Windows-1251")
        << "Цены #2.htm" << TextEncoding::Windows1251 << QByteArray("T")
        << QByteArray("<p><a href=\"\xD6\xE5\xED\xFB %232.htm\">T</a></p>\r\n");
    // é has no Windows-1251 byte, so its UTF-8 bytes go as %C3%A9; № has one and is written as
    // that single byte.
    QTest::newRow("character outside Windows-1251")
        << "café №1.htm" << TextEncoding::Windows1251 << QByteArray("T")
        << QByteArray("<p><a href=\"caf%C3%A9 \xB9" "1.htm\">T</a></p>\r\n");
}

void SiteMapText::linkLine()
{
    QFETCH(QString, fileName);
    QFETCH(TextEncoding, encoding);
    QFETCH(QByteArray, linkText);
    QFETCH(QByteArray, line);
    QCOMPARE(SiteMapLinkLine(fileName, encoding, linkText), line);
}

void SiteMapText::pageEncoding_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<bool>("telling");
    QTest::addColumn<QByteArray>("unknownLabel");
    QTest::addColumn<QByteArray>("text");  // the page as titles are looked for in it
    const QByteArray cp1251 = "<title>\xCA\xE0\xF0\xF2\xE0</title>";
    const QByteArray utf8 = "<title>Карта</title>";
    // Pure ASCII decides nothing: the result is UTF-8 with telling false.
    QTest::newRow("ASCII") << QByteArray("<title>Map</title>") << TextEncoding::Utf8 << false << QByteArray()
                           << QByteArray("<title>Map</title>");
    QTest::newRow("valid UTF-8") << utf8 << TextEncoding::Utf8 << true << QByteArray() << utf8;
    // Bytes that are not valid UTF-8 and have no declaration give Windows-1251.
    QTest::newRow("undeclared Windows-1251") << cp1251 << TextEncoding::Windows1251 << true << QByteArray() << cp1251;
    // A UTF-8 mark decides over the content and is removed from page.
    QTest::newRow("UTF-8 mark") << "\xEF\xBB\xBF" + cp1251 << TextEncoding::Utf8 << true << QByteArray() << cp1251;
    // A UTF-16 mark of either byte order makes the page's UTF-8 text replace it in place.
    QTest::newRow("UTF-16LE mark") << QByteArray("\xFF\xFE<\0\x1A\x04>\0", 8) << TextEncoding::Utf8 << true
                                   << QByteArray() << QByteArray("<К>");
    QTest::newRow("UTF-16BE mark") << QByteArray("\xFE\xFF\0<\x04\x1A\0>", 8) << TextEncoding::Utf8 << true
                                   << QByteArray() << QByteArray("<К>");
    const QByteArray httpEquiv = "<HEAD><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1251\">";
    // An http-equiv declaration wins even though the title's bytes are UTF-8.
    QTest::newRow("http-equiv") << httpEquiv + utf8 << TextEncoding::Windows1251 << true << QByteArray()
                                << httpEquiv + utf8;
    const QByteArray koi8 = "<meta charset='KOI8-R'/><title>\xEB</title>";
    // A label in single quotes and capitals, on a self-closing tag, is still read.
    QTest::newRow("meta charset") << koi8 << TextEncoding::Koi8r << true << QByteArray() << koi8;
    const QByteArray dos = "<meta name=x><meta charset = cp866>";
    // Meta tags after the first are read too, and blanks around "=" are allowed.
    QTest::newRow("second meta") << dos << TextEncoding::Cp866 << true << QByteArray() << dos;
    const QByteArray late = QByteArray(1100, ' ') + "<meta charset=koi8-r>" + cp1251;
    // A declaration after 1100 blanks comes too late and is ignored, so the bytes decide.
    QTest::newRow("declared too late") << late << TextEncoding::Windows1251 << true << QByteArray() << late;
    const QByteArray unknown = "<meta charset=\"iso-8859-5\">" + cp1251;
    // A label outside the known set comes back in unknownLabel with telling false, and the bytes
    // decide the encoding.
    QTest::newRow("unknown declaration") << unknown << TextEncoding::Windows1251 << false << QByteArray("iso-8859-5")
                                         << unknown;
    const QByteArray notMeta = "<metadata charset=koi8-r>" + utf8;
    // "<metadata" is not a meta tag.
    QTest::newRow("not a meta tag") << notMeta << TextEncoding::Utf8 << true << QByteArray() << notMeta;
}

void SiteMapText::pageEncoding()
{
    QFETCH(QByteArray, page);
    const PageEncoding found = FindPageEncoding(page);
    QTEST(found.encoding, "encoding");
    QTEST(found.telling, "telling");
    QTEST(found.unknownLabel, "unknownLabel");
    // page is compared last, since FindPageEncoding may rewrite it, as the mark rows show.
    QTEST(page, "text");
}

void SiteMapText::pageFactsFromTheHead_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<bool>("headDecides");  // the head up to "</title>" gives the facts
    const QByteArray body1251 = "<body>\r\n<p>\xCF\xE5\xF1\xED\xE8</p>\r\n</body>\r\n";
    QTest::newRow("declared, title over a line break")
        << "<meta charset=\"windows-1251\">\r\n<title>\xCA\xE0\r\n\xF0\xF2\xE0</title>\r\n" + body1251 << true;
    QTest::newRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBF<title>Карта</title><p>Текст</p>") << true;
    // The title still comes from the head after 1500 blanks, even with its tag split by a CR LF.
    QTest::newRow("title after a long head")
        << "<meta charset=utf-8>" + QByteArray(1500, ' ') + "<tit\r\nle>Поздно</title>" + body1251 << true;
    QTest::newRow("unknown declaration")
        << "<meta charset=iso-8859-5><title>\xD1\xF2</title>" + body1251 << true;
    // With no declaration and an ASCII head, the head alone gives no facts.
    QTest::newRow("undeclared, ASCII head") << "<title>Map</title>" + body1251 << false;
    QTest::newRow("UTF-16 mark") << QByteArray("\xFF\xFE<\0t\0i\0t\0l\0e\0>\0", 16) << false;
    QTest::newRow("no title") << QByteArray("<meta charset=utf-8><p>Текст</p>") << false;
}

// The facts a beginning of a page gives are those of the whole page, at
// every length of the beginning.
void SiteMapText::pageFactsFromTheHead()
{
    QFETCH(QByteArray, page);
    QFETCH(bool, headDecides);
    // With true, the whole page must give facts. With false, a beginning may give none, but any
    // facts it does give must equal the whole page's.
    const std::optional<PageFacts> whole = FindPageFacts(page, true);
    QVERIFY(whole);
    // Every cut is tried, from 0 bytes to the full size; a 20-byte page gives 21 beginnings.
    for (qsizetype cut = 0; cut <= page.size(); ++cut) {
        const std::optional<PageFacts> head = FindPageFacts(page.left(cut), false);
        if (!head) continue;
        QCOMPARE(head->title, whole->title);
        QCOMPARE(head->encoding.encoding, whole->encoding.encoding);
        QCOMPARE(head->encoding.telling, whole->encoding.telling);
        QCOMPARE(head->encoding.unknownLabel, whole->encoding.unknownLabel);
    }
    const qsizetype titleEnd = page.indexOf("</title>");
    // titleEnd + 8 takes the beginning through the 8 bytes of "</title>".
    QCOMPARE(titleEnd >= 0 && FindPageFacts(page.left(titleEnd + 8), false).has_value(), headDecides);
}

void SiteMapText::htmlText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("UTF-8 holds all") << "Ёж € 😀" << TextEncoding::Utf8 << QByteArray("Ёж € 😀");
    // € and № both exist in Windows-1251, so each is written as one byte.
    QTest::newRow("Windows-1251") << "Ёж №€" << TextEncoding::Windows1251 << QByteArray("\xA8\xE6 \xB9\x88");
    QTest::newRow("DOS 866") << "Ёж" << TextEncoding::Cp866 << QByteArray("\xF0\xA6");
    QTest::newRow("KOI8-R") << "Ёж" << TextEncoding::Koi8r << QByteArray("\xB3\xD6");
    // Characters the encoding lacks become decimal references, never "?"; a "?" in the text stays
    // as it is.
    QTest::newRow("references, never ?") << "é 😀 ?" << TextEncoding::Windows1251 << QByteArray("&#233; &#128512; ?");
}

void SiteMapText::htmlText()
{
    QFETCH(QString, text);
    QFETCH(TextEncoding, encoding);
    QTEST(EncodeHtmlText(text, encoding), "bytes");
}

void SiteMapText::headerDeclaration_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("declared");
    // The declaration goes right after the opening head tag, on its own CR LF line.
    QTest::newRow("after head") << "<html>\r\n<head>\r\n<title>Карта</title>"
                                << "<html>\r\n<head>\r\n<meta charset=\"windows-1251\">\r\n<title>Карта</title>";
    // An opening head tag with capitals and an attribute is still found.
    QTest::newRow("head with attribute") << "<HEAD lang=ru></HEAD>"
                                         << "<HEAD lang=ru>\r\n<meta charset=\"windows-1251\"></HEAD>";
    // A header that already has a charset is left as it is, even when it names a different
    // encoding.
    QTest::newRow("declared already") << "<head><meta charset=utf-8>" << "<head><meta charset=utf-8>";
    // "<header>" is not a head tag, so nothing is added.
    QTest::newRow("no head") << "<header>Карта</header>" << "<header>Карта</header>";
}

void SiteMapText::headerDeclaration()
{
    QFETCH(QString, header);
    QTEST(DeclarePageEncoding(header, TextEncoding::Windows1251), "declared");
}

void SiteMapText::page()
{
    // The page is header, lines and footer joined with nothing added; with no lines, header and
    // footer meet directly.
    QCOMPARE(BuildSiteMapPage("<body>\r\n", "<p>1</p>\r\n<p>2</p>\r\n", "</body>\r\n"),
             QByteArray("<body>\r\n<p>1</p>\r\n<p>2</p>\r\n</body>\r\n"));
    QCOMPARE(BuildSiteMapPage("head", {}, "foot"), QByteArray("headfoot"));
}

void SiteMapText::sitePage_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QByteArrayList>("contents");
    QTest::addColumn<QString>("outcomes");  // a letter a page: r read, e empty, u unread, n name not known
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QStringList>("notes");  // "unread name", "unknown name", "undeclared name (label)"

    const QByteArray cp1251Title = "<title>\xC0\xEB\xFC\xF4\xE0</title>";  // "Альфа"
    // Only the read page gets a link. The empty page is named nowhere, the unread and unknown-name
    // pages are listed, and the UTF-8 title makes the map UTF-8.
    QTest::newRow("a page of each outcome")
        << QStringList{"a.htm", "b.htm", "c.htm", "d.htm"}
        << QByteArrayList{"<title>Альфа</title>", "", "", ""} << "reun" << TextEncoding::Utf8
        << QByteArray("<p><a href=\"a.htm\">Альфа</a></p>\r\n") << QStringList{"unread c.htm", "unknown d.htm"};
    // The page with a Windows-1251 title is not listed, and the page without a title is linked by
    // its name.
    QTest::newRow("undeclared pages told by their titles")
        << QStringList{"a.htm", "b.htm"} << QByteArrayList{cp1251Title, "<p>no title</p>"} << "rr"
        << TextEncoding::Windows1251
        << QByteArray("<p><a href=\"a.htm\">\xC0\xEB\xFC\xF4\xE0</a></p>\r\n<p><a href=\"b.htm\">b.htm</a></p>\r\n")
        << QStringList{};
    QTest::newRow("an encoding not known")
        << QStringList{"a.htm"} << QByteArrayList{"<meta charset=\"x-martian\"><title>Alpha</title>"} << "r"
        << TextEncoding::Utf8 << QByteArray("<p><a href=\"a.htm\">Alpha</a></p>\r\n")
        << QStringList{"undeclared a.htm (x-martian)"};
}

// The page is made from the pages read, in memory: nothing is written.
void SiteMapText::sitePage()
{
    QFETCH(QStringList, names);
    QFETCH(QByteArrayList, contents);
    QFETCH(QString, outcomes);
    std::vector<PageRead> pages;
    for (qsizetype i = 0; i < names.size(); ++i) {
        // Each page starts as Read with no facts, and its row letter changes that; "n" also sets
        // the file's encoding to nullopt.
        PageRead page{{int(i), names[i], names[i].toUtf8()}, PageRead::Outcome::Read, {}};
        switch (outcomes[i].toLatin1()) {
        // A read page's facts come from its whole content, as a run would find them.
        case 'r': page.facts = *FindPageFacts(contents[i], true); break;
        case 'e': page.outcome = PageRead::Outcome::Empty; break;
        case 'u': page.outcome = PageRead::Outcome::Unread; break;
        default:
            page.outcome = PageRead::Outcome::NameNotKnown;
            page.file.encoding = std::nullopt;
        }
        pages.push_back(page);
    }
    const QString header = "<html><head><title>Карта</title></head><body>\r\n";
    const QString footer = "</body></html>\r\n";
    // The folders are never touched, since nothing is read or written.
    const SiteMapPage map = MakeSiteMapPage(pages, {"/site/", "/out/", header, footer, "map.htm"});
    QFETCH(TextEncoding, encoding);
    QCOMPARE(map.encoding, encoding);
    QFETCH(QByteArray, lines);
    // The expected map is the header with its charset declared, encoded in the chosen encoding,
    // then the lines, then the ASCII footer.
    const QByteArray expected =
        EncodeHtmlText(DeclarePageEncoding(header, encoding), encoding) + lines + footer.toLatin1();
    QCOMPARE(map.bytes, expected);
    // All four lists are flattened into notes in one fixed order, so a single comparison checks
    // each list and that nothing else was listed.
    QStringList notes;
    for (const QString& name : map.unread) notes << "unread " + name;
    for (const QString& name : map.unknownNames) notes << "unknown " + name;
    for (const QString& name : map.undeclared) notes << "undeclared " + name;
    for (const QString& name : map.untold) notes << "untold " + name;
    QTEST(notes, "notes");
}

QTEST_APPLESS_MAIN(SiteMapText)
#include "tst_site_map_text.moc"
