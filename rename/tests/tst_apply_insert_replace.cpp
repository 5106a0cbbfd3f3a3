/*
 * Table-driven test of ApplyInsertReplace: each row gives a base name, the kind, the search and
 * insert texts, and the exact expected name.
 */
#include <QTest>

#include "apply_insert_replace.h"

class ApplyInsertReplaceTest : public QObject {
    Q_OBJECT
private slots:
    void newBaseName_data();
    void newBaseName();
};

void ApplyInsertReplaceTest::newBaseName_data()
{
    QTest::addColumn<QString>("baseName");
    QTest::addColumn<InsertKind>("kind");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QString>("expected");

    // Replace matches are taken left to right without overlap, so "aaa" gives "ba"; inserted text
    // is not searched again, so each "a" of banana becomes "aa" once.
    const auto R = InsertKind::Replace;
    QTest::newRow("no overlap, even") << "aaaa" << R << "aa" << "b" << "bb";
    QTest::newRow("no overlap, odd") << "aaa" << R << "aa" << "b" << "ba";
    QTest::newRow("letter case counts") << "Song Remix" << R << "remix" << "Mix" << "Song Remix";
    QTest::newRow("one sweep") << "banana" << R << "a" << "aa" << "baanaanaa";
    QTest::newRow("empty insert removes") << "a-b-c" << R << "-" << "" << "abc";
    // A search longer than the name finds nothing and leaves the name unchanged.
    QTest::newRow("longer than base") << "ab" << R << "abc" << "x" << "ab";
    QTest::newRow("whole name") << "Track" << R << "Track" << "Трек" << "Трек";
    QTest::newRow("cyrillic") << "Песня ремикс" << R << "ремикс" << "remix" << "Песня remix";
    // Half of a character pair never splits a whole character of the name.
    QTest::newRow("first half of an emoji") << "a😀b" << R << QString(QChar(0xD83D)) << "x" << "a😀b";
    QTest::newRow("second half of an emoji") << "a😀b" << R << QString(QChar(0xDE00)) << "x" << "a😀b";
    // A search that ends in a lone half also matches nothing, although its whole first character
    // does occur.
    QTest::newRow("emoji ending with a half") << "😀😀" << R << QString("😀") + QChar(0xD83D) << "x" << "😀😀";
    // The insert kinds ignore the search text; an empty insert leaves the name as it was.
    QTest::newRow("at start") << "Song" << InsertKind::InsertAtStart << "x" << "01 " << "01 Song";
    QTest::newRow("at end") << "Song" << InsertKind::InsertAtEnd << "x" << " (live)" << "Song (live)";
    QTest::newRow("empty insert at start") << "Song" << InsertKind::InsertAtStart << "" << ""
                                           << "Song";
}

void ApplyInsertReplaceTest::newBaseName()
{
    QFETCH(QString, baseName);
    QFETCH(InsertKind, kind);
    QFETCH(QString, search);
    QFETCH(QString, insert);
    QFETCH(QString, expected);
    QCOMPARE(ApplyInsertReplace(baseName, kind, search, insert), expected);
}

// No application object: the function under test needs no widgets or event loop.
QTEST_APPLESS_MAIN(ApplyInsertReplaceTest)
#include "tst_apply_insert_replace.moc"
