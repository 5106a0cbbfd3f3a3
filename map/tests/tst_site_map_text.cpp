#include <QtTest>

#include "build_site_map_page.h"
#include "escape_html.h"
#include "find_page_title.h"
#include "join_page_lines.h"
#include "site_map_link_line.h"

class SiteMapText : public QObject {
    Q_OBJECT
private slots:
    void joinPageLines_data();
    void joinPageLines();
    void pageTitle_data();
    void pageTitle();
    void linkLine_data();
    void linkLine();
    void page();
};

void SiteMapText::joinPageLines_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("only CR LF") << QByteArray("\r\n") << QByteArray();
    QTest::newRow("CR LF, lone CR, lone LF") << QByteArray("a\r\nb\rc\nd\r") << QByteArray("abc\nd");
    QTest::newRow("LF before CR stays") << QByteArray("\n\r\r\n\n") << QByteArray("\n\n");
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
    QTest::newRow("mixed case") << QByteArray("<TiTlE>Home</tItLe>") << QByteArray("Home");
    QTest::newRow("blanks kept") << QByteArray("<title>  Two   words </title>") << QByteArray("  Two   words ");
    QTest::newRow("markup and references kept")
        << QByteArray("<title>A &amp; <b>B</b></title>") << QByteArray("A &amp; <b>B</b>");
    QTest::newRow("empty title") << QByteArray("<title></title>") << QByteArray();
    QTest::newRow("attribute") << QByteArray("<title lang=\"ru\">Home</title>") << QByteArray();
    QTest::newRow("blank in tag") << QByteArray("<title >Home</title>") << QByteArray();
    QTest::newRow("over CR LF") << QByteArray("<title>Карта\r\nсайта</title>") << QByteArray("Картасайта");
    QTest::newRow("over lone LF") << QByteArray("<title>Карта\nсайта</title>") << QByteArray("Карта\nсайта");
    QTest::newRow("tag over CR LF") << QByteArray("<ti\r\ntle>X</TI\r\nTLE>") << QByteArray("X");
    QTest::newRow("one CR LF") << QByteArray("\r\n") << QByteArray();
    QTest::newRow("no title") << QByteArray("<html></html>") << QByteArray();
    QTest::newRow("no closing tag") << QByteArray("<title>Home</head>") << QByteArray();
    QTest::newRow("closing tag only in front")
        << QByteArray("</title><title>Home") << QByteArray();
    QTest::newRow("first of two") << QByteArray("<title>A</title><title>B</title>") << QByteArray("A");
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
    QTest::addColumn<QByteArray>("fileName");
    QTest::addColumn<QByteArray>("linkText");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("title") << QByteArray("index.htm") << QByteArray("Главная")
                           << QByteArray("<p><a href=\"index.htm\">Главная</a></p>\r\n");
    QTest::newRow("title markup shown, references kept")
        << QByteArray("a.htm") << QByteArray("A &amp; &#1071; <b>B</b>")
        << QByteArray("<p><a href=\"a.htm\">A &amp; &#1071; &lt;b&gt;B&lt;/b&gt;</a></p>\r\n");
    QTest::newRow("title closing the link")
        << QByteArray("a.htm") << QByteArray("</a><img src=x onerror=alert(1)>")
        << QByteArray("<p><a href=\"a.htm\">&lt;/a&gt;&lt;img src=x onerror=alert(1)&gt;</a></p>\r\n");
    QTest::newRow("name escaped in href") << QByteArray("a&b \"<c>\".htm") << QByteArray("T")
                                          << QByteArray("<p><a href=\"a&amp;b &quot;&lt;c&gt;&quot;.htm\">T</a></p>\r\n");
    QTest::newRow("address signs in href") << QByteArray("FAQ #1 100%?.htm") << QByteArray("T")
                                           << QByteArray("<p><a href=\"FAQ %231 100%25%3F.htm\">T</a></p>\r\n");
    QTest::newRow("no scheme from a name") << QByteArray("javascript:alert(1).htm") << QByteArray("T")
                                           << QByteArray("<p><a href=\"javascript%3Aalert(1).htm\">T</a></p>\r\n");
    QTest::newRow("name as link text") << QByteArray("R&B.htm") << EscapeHtml("R&B.htm")
                                       << QByteArray("<p><a href=\"R&amp;B.htm\">R&amp;B.htm</a></p>\r\n");
}

void SiteMapText::linkLine()
{
    QFETCH(QByteArray, fileName);
    QFETCH(QByteArray, linkText);
    QFETCH(QByteArray, line);
    QCOMPARE(SiteMapLinkLine(fileName, linkText), line);
}

void SiteMapText::page()
{
    QCOMPARE(BuildSiteMapPage("<body>\r\n", "<p>1</p>\r\n<p>2</p>\r\n", "</body>\r\n"),
             QByteArray("<body>\r\n<p>1</p>\r\n<p>2</p>\r\n</body>\r\n"));
    QCOMPARE(BuildSiteMapPage("head", {}, "foot"), QByteArray("headfoot"));
}

QTEST_APPLESS_MAIN(SiteMapText)
#include "tst_site_map_text.moc"
