/*
 * Data-driven checks of the two encoding helpers: each row of a _data slot becomes one run of its
 * test slot, which fetches the columns by name and compares the helper's result. The rows fix that
 * each code point becomes a decimal reference, that only a CR LF pair passes through as written,
 * and that the mailto wrapper puts its input unchanged into both the href and the link text.
 */
#include <QTest>

#include "encode_character_references.h"
#include "wrap_in_mailto_link.h"

class TestEncoding : public QObject {
    Q_OBJECT
private slots:
    void encodesEveryCodePoint_data();
    void encodesEveryCodePoint();
    void wrapsInMailtoLink_data();
    void wrapsInMailtoLink();
};

void TestEncoding::encodesEveryCodePoint_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("latin") << "abc" << "&#97;&#98;&#99;";
    QTest::newRow("address") << "a@b.ru" << "&#97;&#64;&#98;&#46;&#114;&#117;";
    QTest::newRow("blank and tab") << " \t" << "&#32;&#9;";
    QTest::newRow("Cyrillic bounds") << QStringLiteral("Ая") << "&#1040;&#1103;";
    QTest::newRow("yo") << QStringLiteral("Ёё") << "&#1025;&#1105;";
    // Only a CR directly followed by an LF stays raw; a CR or an LF on its own is encoded like any
    // other character.
    QTest::newRow("CR LF passes") << "a\r\nb" << "&#97;\r\n&#98;";
    QTest::newRow("lone CR, lone LF") << "a\rb\n" << "&#97;&#13;&#98;&#10;";
    QTest::newRow("LF CR is no pair") << "\n\r" << "&#10;&#13;";
    // The first CR has no LF after it, so it becomes &#13;; the second CR pairs with the LF and
    // both pass through.
    QTest::newRow("CR CR LF") << "\r\r\n" << "&#13;\r\n";
    QTest::newRow("numero sign") << QStringLiteral("№") << "&#8470;";
    QTest::newRow("Ukrainian i") << QStringLiteral("і") << "&#1110;";
    QTest::newRow("euro and accents") << QStringLiteral("€é") << "&#8364;&#233;";
    // The emoji is two UTF-16 units in the QString but comes out as one reference, 128512, so
    // encoding works on code points.
    QTest::newRow("beyond the BMP") << QStringLiteral("😀x") << "&#128512;&#120;";
    // An unpaired high surrogate comes out as 65533, the replacement character, and the next
    // character is still encoded normally.
    QTest::newRow("lone surrogate") << QString(QChar(0xD83D)) + u'x' << "&#65533;&#120;";
    QTest::newRow("NUL") << QString(QChar(0)) << "&#0;";
}

void TestEncoding::encodesEveryCodePoint()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(EncodeCharacterReferences(text), expected);
}

void TestEncoding::wrapsInMailtoLink_data()
{
    QTest::addColumn<QString>("encoded");
    QTest::addColumn<QString>("expected");
    QTest::newRow("address") << "&#97;&#98;&#99;"
                             << "<a href=mailto:&#97;&#98;&#99;>&#97;&#98;&#99;</a>";
    // An empty input still gives the whole tag, and the href value is never quoted.
    QTest::newRow("empty") << QString() << "<a href=mailto:></a>";
    // A line break inside the encoded text is copied into both the href and the link text.
    QTest::newRow("line break twice") << "&#97;\r\n&#98;"
                                      << "<a href=mailto:&#97;\r\n&#98;>&#97;\r\n&#98;</a>";
}

void TestEncoding::wrapsInMailtoLink()
{
    QFETCH(QString, encoded);
    QFETCH(QString, expected);
    QCOMPARE(WrapInMailtoLink(encoded), expected);
}

// Runs the slots with no application object, which these plain functions do not need.
QTEST_APPLESS_MAIN(TestEncoding)
#include "tst_encoding.moc"
