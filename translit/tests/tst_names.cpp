/*
 * Tests the name-building functions directly, with no window and no application object:
 * MakeTranslitName turns a file name into a web name, extension and link text, MakeLinkLine turns
 * those into one line of the link list, and ReadLengthLimit reads the length limit typed by the
 * user. Each test is data-driven: a `_data` slot fills a table of named rows, and the test slot
 * runs once per row. The name rows begin from the default settings and may change one alphabet row
 * to see how it is used.
 */
#include <QtTest>

#include "length_limit.h"
#include "make_link_line.h"
#include "translit_name.h"
#include "translit_settings.h"

class TestNames : public QObject {
    Q_OBJECT
private slots:
    void webNameAndLinkText_data();
    void webNameAndLinkText();
    void linkLine_data();
    void linkLine();
    void lengthLimit_data();
    void lengthLimit();
};

// Row numbers follow the alphabet table in the settings: from the rows below, row 0 supplies "а",
// row 6 supplies "Ё" and row 33 supplies the space.
void TestNames::webNameAndLinkText_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("row");  // row given `replacement`, -1 for the default table
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("linkText");

    QTest::newRow("space and upper-case extension")
        << "Привет мир.DOC" << -1 << "" << 30 << "privet_mir.doc" << "Привет мир";
    // Leading digits and the separators after them are dropped from both names. A name made only
    // of digits is kept whole, as the "only digits" row shows.
    QTest::newRow("leading number") << "01 - Песня.mp3" << -1 << "" << 30 << "pesnya.mp3" << "Песня";
    QTest::newRow("hard sign") << "Объект.txt" << -1 << "" << 30 << "obekt.txt" << "Объект";
    QTest::newRow("yo") << "Ёлка.htm" << -1 << "" << 30 << "jolka.htm" << "Ёлка";
    QTest::newRow("brackets after the trims")
        << "Щука (2).txt" << -1 << "" << 30 << "shhuka_2_.txt" << "Щука (2)";
    // The digit is dropped from the link text, leaving "()", but inside the web name it becomes
    // part of "_2_". The first letter of the link text is upper-cased and the rest lower-cased.
    QTest::newRow("punctuation before the first letter")
        << "(2) песня.txt" << -1 << "" << 30 << "_2_pesnya.txt" << "() Песня";
    // Capital X has no row in the default table and disappears, while the lower-case Latin letters
    // pass through unchanged.
    QTest::newRow("Latin letters without a row")
        << "Report X.doc" << -1 << "" << 30 << "report_.doc" << "Report x";
    QTest::newRow("inner dots") << "Мой файл.tar.gz" << -1 << "" << 30 << "moj_fajl_tar.gz"
                                << "Мой файл.tar";
    QTest::newRow("underscore loop before hyphen loop") << "ab_-.txt" << -1 << "" << 30 << "ab_.txt"
                                                        << "Ab_";
    QTest::newRow("trailing hyphen") << "Тест-.txt" << -1 << "" << 30 << "test.txt" << "Тест";
    // 30 characters give "ochen_dlinnoe_nazvanie_dokumen": 5 + 1 + 7 + 1 + 8 + 1 + 7. The
    // extension and the link text are not cut.
    QTest::newRow("cut to the limit")
        << "Очень длинное название документа для сайта.doc" << -1 << "" << 30
        << "ochen_dlinnoe_nazvanie_dokumen.doc" << "Очень длинное название документа для сайта";
    QTest::newRow("doubled underscores and spaces")
        << "Мир  __ дом.txt" << -1 << "" << 30 << "mir_dom.txt" << "Мир _ дом";
    QTest::newRow("space row changed")
        << "Щука (2).txt" << 33 << "-" << 30 << "shhuka-2.txt" << "Щука (2)";
    QTest::newRow("row set to a digit") << "Глава 12.txt" << 0 << "1" << 30 << "gl1v1_112.txt"
                                        << "Глава 12";
    // The emoji is two UTF-16 units but counts as one character. A limit of 3 therefore keeps the
    // emoji plus "lk", and a limit of 4 keeps the emoji plus "lka".
    QTest::newRow("limit counts whole characters")
        << "Ёлка.txt" << 6 << "😀" << 3 << "😀lk.txt" << "Ёлка";
    QTest::newRow("more units than the limit, not more characters")
        << "Ёлка.txt" << 6 << "😀" << 4 << "😀lka.txt" << "Ёлка";
    // A limit of 0 leaves only ".txt". The run refuses such a name because it would hide the file.
    QTest::newRow("limit 0") << "Тест.txt" << -1 << "" << 0 << ".txt" << "Тест";
    QTest::newRow("negative limit is no limit")
        << "Очень длинное название документа для сайта.doc" << -1 << "" << -1
        << "ochen_dlinnoe_nazvanie_dokumenta_dlya_sajta.doc"
        << "Очень длинное название документа для сайта";
    QTest::newRow("only digits keeps its name") << "2023.jpg" << -1 << "" << 30 << "2023.jpg"
                                                << "2023";
    QTest::newRow("no dot") << "Привет" << -1 << "" << 30 << "privet" << "Привет";
}

void TestNames::webNameAndLinkText()
{
    QFETCH(QString, fileName);
    QFETCH(int, row);
    QFETCH(QString, replacement);
    QFETCH(int, limit);
    TranslitSettings settings = TranslitSettings::Defaults();
    // Only rows with a non-negative `row` change the table. Indexing `replacements` assumes the
    // row exists.
    if (row >= 0)
        settings.alphabet.replacements[row] = replacement;

    const TranslitName name = MakeTranslitName(fileName, TranslitRows(settings.alphabet), limit);
    // `hasDot` decides whether "." and the extension are appended, so "no dot" expects a bare
    // "privet".
    QTEST(name.webName + (name.hasDot ? "." + name.extension : QString()), "newName");
    QTEST(name.linkText, "linkText");
}

// Each expected line is the default prefix code followed by an anchor under the default site
// folder. The clash number goes between the web name and the dot, so "test" with 2 becomes
// "test2.txt".
void TestNames::linkLine_data()
{
    QTest::addColumn<QString>("webName");
    QTest::addColumn<int>("clash");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<bool>("hasDot");
    QTest::addColumn<QString>("linkText");
    QTest::addColumn<QString>("line");

    const QString prefix = TranslitSettings::DefaultPrefixCode();
    QTest::newRow("plain") << "privet_mir" << 0 << "doc" << true << "Привет мир"
                           << prefix + R"(<a href="document/local/privet_mir.doc">Привет мир</a>)";
    QTest::newRow("clash number") << "test" << 2 << "txt" << true << "Тест"
                                  << prefix + R"(<a href="document/local/test2.txt">Тест</a>)";
    // "&", quotes and angle brackets are written as HTML entities in both the href and the link
    // text, and "&" is not percent-encoded.
    QTest::newRow("markup from the file name")
        << "a&b" << 0 << "x\"<y>" << true << "Ab <i>&\""
        << prefix + R"(<a href="document/local/a&amp;b.x&quot;&lt;y&gt;">Ab &lt;i&gt;&amp;&quot;</a>)";
    // "%", "#", "?" and ":" are percent-encoded in the href only, so the browser reads them as
    // part of the path rather than as a query, fragment or scheme. The link text keeps "%" as it
    // is.
    QTest::newRow("fragment, query and escape signs")
        << "a%" << 1 << "c#?" << true << "A%"
        << prefix + R"(<a href="document/local/a%251.c%23%3F">A%</a>)";
    QTest::newRow("scheme sign in the extension")
        << "a" << 0 << "b:c" << true << "A"
        << prefix + R"(<a href="document/local/a.b%3Ac">A</a>)";
    QTest::newRow("no dot") << "privet" << 0 << "" << false << "Привет"
                            << prefix + R"(<a href="document/local/privet">Привет</a>)";
}

void TestNames::linkLine()
{
    QFETCH(QString, webName);
    QFETCH(int, clash);
    QFETCH(QString, extension);
    QFETCH(bool, hasDot);
    QFETCH(QString, linkText);
    QFETCH(QString, line);
    // Every line ends in CRLF, which is appended here rather than written into each row.
    QCOMPARE(MakeLinkLine(TranslitSettings::DefaultPrefixCode(), TranslitSettings::DefaultSiteFolder(),
                          webName, clash, extension, linkText, hasDot),
             line + "\r\n");
}

// Reading stops at the first character that cannot continue a number, and blanks between digits
// are skipped. Halves round to the even neighbour. Results outside the int range clamp to its
// nearest end, including values that only leave the range through rounding.
void TestNames::lengthLimit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");

    QTest::newRow("number") << "12" << 12;
    QTest::newRow("leading spaces") << "  7" << 7;
    QTest::newRow("letter then digit") << "a1" << 0;
    QTest::newRow("digit then letter") << "1a" << 1;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("sign alone") << "-" << 0;
    QTest::newRow("negative") << "-3" << -3;
    QTest::newRow("plus") << "+4" << 4;
    QTest::newRow("half to even, down") << ".5" << 0;
    QTest::newRow("half to even, up") << "1.5" << 2;
    QTest::newRow("half to even, stays") << "2.5" << 2;
    QTest::newRow("no exponent") << "3e1x" << 3;
    QTest::newRow("exponent without digits") << "3e" << 3;
    QTest::newRow("blanks ignored") << "1 2\t3" << 123;
    QTest::newRow("largest int") << "2147483647" << std::numeric_limits<int>::max();
    QTest::newRow("beyond the integer range") << "2147483648" << std::numeric_limits<int>::max();
    QTest::newRow("far beyond the integer range") << QString(40, u'9') << std::numeric_limits<int>::max();
    QTest::newRow("smallest int") << "-2147483648" << std::numeric_limits<int>::min();
    QTest::newRow("below the integer range") << "-99999999999" << std::numeric_limits<int>::min();
    QTest::newRow("rounded up past the range") << "2147483647.5" << std::numeric_limits<int>::max();
}

void TestNames::lengthLimit()
{
    QFETCH(QString, text);
    QTEST(ReadLengthLimit(text), "limit");
}

// An app-less main is enough because none of these functions needs a QApplication.
QTEST_APPLESS_MAIN(TestNames)
#include "tst_names.moc"
