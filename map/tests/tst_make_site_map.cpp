/*
 * Tests MakeSiteMap end to end on real files in a temporary folder. Each row writes its pages,
 * then makes the map with a header, a footer and "map.htm" as output. The checks cover the chosen
 * encoding, the undeclared list, one progress call per page, the declared charset and the exact
 * link lines before the footer. A second test lists a page that cannot be read, leaves it out, and
 * still writes the map.
 */
#include <QtTest>

#include "encode_html_text.h"
#include "make_site_map.h"
#include "text_file.h"

using kvero::TextEncoding;

// Lets TextEncoding serve as a column type of the data-driven rows.
Q_DECLARE_METATYPE(kvero::TextEncoding)

namespace {

// The header has a head but no charset, so the written page must get its declaration inserted.
const QString kHeader = "<html>\r\n<head>\r\n<title>Карта</title>\r\n</head>\r\n<body>\r\n";
const QString kFooter = "</body>\r\n</html>\r\n";

// Builds the Windows-1251 bytes of a text with the same encoder the map uses.
QByteArray Cp1251(const QString& text) { return EncodeHtmlText(text, TextEncoding::Windows1251); }

}  // namespace

// The site map as a function of the pages and the options, without a window.
class MakeSiteMapTest : public QObject {
    Q_OBJECT
private slots:
    // Points state storage into a temporary folder, so whatever the run keeps there does not land
    // in the user's folders.
    void initTestCase() { qputenv("XDG_STATE_HOME", QFile::encodeName(state_.path())); }

    void pages_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QByteArrayList>("contents");
        QTest::addColumn<QString>("header");
        QTest::addColumn<TextEncoding>("encoding");
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<QStringList>("undeclared");

        // b&c.htm has no title, so its link shows the file name, escaped as b&amp;c.htm in both
        // the address and the text.
        QTest::newRow("utf-8 titles")
            << QStringList{"a.htm", "b&c.htm"}
            << QByteArrayList{"<title>Альфа</title>", "<p>без заголовка</p>"} << kHeader << TextEncoding::Utf8
            << QByteArray("<p><a href=\"a.htm\">Альфа</a></p>\r\n<p><a href=\"b&amp;c.htm\">b&amp;c.htm</a></p>\r\n")
            << QStringList{};
        QTest::newRow("pages agree on windows-1251")
            << QStringList{"a.htm", "b.htm"}
            << QByteArrayList{"<meta charset=\"windows-1251\"><title>" + Cp1251("Альфа") + "</title>",
                              "<meta charset=\"windows-1251\"><title>" + Cp1251("Бета") + "</title>"}
            << kHeader << TextEncoding::Windows1251
            << "<p><a href=\"a.htm\">" + Cp1251("Альфа") + "</a></p>\r\n<p><a href=\"b.htm\">" + Cp1251("Бета") +
                   "</a></p>\r\n"
            << QStringList{};
        // One page is plain UTF-8 and the other declares windows-1251. With no common encoding the
        // map is UTF-8, and the second title is re-encoded into it.
        QTest::newRow("pages disagree: utf-8")
            << QStringList{"a.htm", "b.htm"}
            << QByteArrayList{"<title>Альфа</title>", "<meta charset=\"windows-1251\"><title>" + Cp1251("Бета") + "</title>"}
            << kHeader << TextEncoding::Utf8
            << QByteArray("<p><a href=\"a.htm\">Альфа</a></p>\r\n<p><a href=\"b.htm\">Бета</a></p>\r\n")
            << QStringList{};
        // The header's own charset decides the map's encoding, even over a UTF-8 page.
        QTest::newRow("the header names its encoding")
            << QStringList{"a.htm"} << QByteArrayList{"<title>Альфа</title>"}
            << "<html><head><meta charset=\"windows-1251\"></head><body>\r\n" << TextEncoding::Windows1251
            << "<p><a href=\"a.htm\">" + Cp1251("Альфа") + "</a></p>\r\n" << QStringList{};
        // An unknown label is reported in undeclared as "name (label)", and the ASCII title passes
        // through unchanged.
        QTest::newRow("an encoding not known")
            << QStringList{"a.htm"} << QByteArrayList{"<meta charset=\"x-martian\"><title>Alpha</title>"}
            << kHeader << TextEncoding::Utf8 << QByteArray("<p><a href=\"a.htm\">Alpha</a></p>\r\n")
            << QStringList{"a.htm (x-martian)"};
    }
    void pages()
    {
        QFETCH(QStringList, names);
        QFETCH(QByteArrayList, contents);
        QFETCH(QString, header);
        QTemporaryDir dir;
        const QByteArray site = QFile::encodeName(dir.path()) + '/';
        QList<kvero::SelectedFile> entries;
        for (qsizetype i = 0; i < names.size(); ++i) {
            QVERIFY(kvero::WriteWholeFile(site, names[i], contents[i]));
            entries << kvero::SelectedFile{int(i), names[i], names[i].toUtf8()};
        }
        QList<qsizetype> progress;
        // Source and output are the same folder, so the map is written next to the pages it lists.
        const SiteMap map = MakeSiteMap(entries, {site, site, header, kFooter, "map.htm"},
                                        [&](qsizetype done, qsizetype total) {
                                            // Every progress call must report the number of
                                            // selected pages as its total.
                                            QCOMPARE(total, names.size());
                                            progress << done;
                                        });
        QVERIFY(map.run.outputFile && map.run.outputFile->ok);
        QTEST(map.encoding, "encoding");
        QTEST(map.undeclared, "undeclared");
        QCOMPARE(progress.size(), names.size());
        const QByteArray page = kvero::ReadWholeFile(site + "map.htm").value_or("missing");
        QFETCH(QByteArray, lines);
        QFETCH(TextEncoding, encoding);
        QVERIFY2(page.contains("<meta charset=\"" + kvero::EncodingLabel(encoding) + "\">"), page.constData());
        // The page must end with exactly these links followed by the footer, so no stray line can
        // sit between them.
        QVERIFY2(page.endsWith(lines + kFooter.toLatin1()), page.constData());
    }

    // A page that cannot be read is named and left out; the map is still written.
    void unreadablePage()
    {
        QTemporaryDir dir;
        const QByteArray site = QFile::encodeName(dir.path()) + '/';
        // No gone.htm exists in the folder, so reading it fails. The empty progress callback shows
        // that none is required.
        const SiteMap map = MakeSiteMap({{0, "gone.htm", "gone.htm"}}, {site, site, kHeader, kFooter, "map.htm"}, {});
        QCOMPARE(map.unread, QStringList{"gone.htm"});
        QVERIFY(map.run.outputFile && map.run.outputFile->ok);
        // With no links, the header's last line runs straight into the footer.
        QVERIFY(kvero::ReadWholeFile(site + "map.htm").value_or("missing").endsWith("<body>\r\n" + kFooter.toLatin1()));
    }

private:
    QTemporaryDir state_;
};

QTEST_GUILESS_MAIN(MakeSiteMapTest)
#include "tst_make_site_map.moc"
