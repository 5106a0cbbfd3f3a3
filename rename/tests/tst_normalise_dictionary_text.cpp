/*
 * Checks NormaliseDictionaryText row by row: trailing empty lines collapse into one final CRLF, a
 * missing final CRLF is added, and empty lines between entries are kept.
 */
#include <QTest>

#include "normalise_dictionary_text.h"

class NormaliseDictionaryTextTest : public QObject {
    Q_OBJECT
private slots:
    void normalised_data();
    void normalised();
};

void NormaliseDictionaryTextTest::normalised_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("already normal") << "DJ\r\nFM\r\n" << "DJ\r\nFM\r\n";
    QTest::newRow("three empty lines at the end") << "DJ\r\n\r\n\r\n\r\n" << "DJ\r\n";
    QTest::newRow("no final line break") << "DJ\r\nFM" << "DJ\r\nFM\r\n";
    // Empty input gives one line break, the same result as input made only of line breaks.
    QTest::newRow("empty") << "" << "\r\n";
    QTest::newRow("only line breaks") << "\r\n\r\n" << "\r\n";
    QTest::newRow("one-letter last line") << "a\r\nb\r\n" << "a\r\nb\r\n";
    QTest::newRow("empty line inside stays") << "a\r\n\r\nb\r\n" << "a\r\n\r\nb\r\n";
}

void NormaliseDictionaryTextTest::normalised()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(NormaliseDictionaryText(text), expected);
}

QTEST_APPLESS_MAIN(NormaliseDictionaryTextTest)
#include "tst_normalise_dictionary_text.moc"
