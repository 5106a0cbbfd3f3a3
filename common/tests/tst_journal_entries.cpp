/*
 * Checks that JournalEntries gives back exactly what was appended. Entries are kept relative to a
 * source folder and an output folder. Each test appends transfers or written files, then reads
 * them back by position and compares every field, path and number with its input. Dropping undone
 * entries must keep each survivor's index and lower the count of written files.
 */
#include <QtTest>

#include "journal_entries.h"

using namespace kvero;

// Entries packed and read back give every byte and number they were given.
class JournalEntriesTest : public QObject {
    Q_OBJECT
private slots:
    void transfersReadBack_data()
    {
        QTest::addColumn<QByteArray>("oldName");
        QTest::addColumn<QByteArray>("newName");
        QTest::newRow("same name") << QByteArray("a.mp3") << QByteArray("a.mp3");
        QTest::newRow("middle changed") << QByteArray("Песня 1.mp3") << QByteArray("Song 1.mp3");
        // These rows cover names that share a prefix, overlap, repeat or share nothing, and each
        // must come back byte for byte.
        QTest::newRow("shared bytes overlap") << QByteArray("abab") << QByteArray("ab");
        QTest::newRow("longer, repeating") << QByteArray("aa") << QByteArray("aaaa");
        QTest::newRow("nothing shared") << QByteArray("x") << QByteArray(QByteArray("\0\xff\n", 3).repeated(100));
    }
    void transfersReadBack()
    {
        QFETCH(QByteArray, oldName);
        QFETCH(QByteArray, newName);
        JournalEntries entries("/source/", "/output/");
        // All bits set, a value past 32 bits and negative numbers must all come back unchanged.
        const FileIdentity identity{~0ull, 1ull << 40, -1, -1'700'000'000'123'456'789};
        entries.appendTransfer(TransferMode::Copy, oldName, newName, identity);
        // The second entry swaps the names, so each path shows a name joined to the folder of its
        // own side.
        entries.appendTransfer(TransferMode::Move, newName, oldName, {});
        QCOMPARE(entries.size(), 2);
        const JournalEntry first = entries[0];
        QCOMPARE(first.kind, JournalEntry::Kind::Transfer);
        QCOMPARE(first.mode, TransferMode::Copy);
        QCOMPARE(first.oldPath, "/source/" + oldName);
        QCOMPARE(first.newPath, "/output/" + newName);
        QCOMPARE(first.identity, identity);
        QCOMPARE(entries[1].oldPath, "/source/" + newName);
        QCOMPARE(entries[1].newPath, "/output/" + oldName);
        // Indexes count appends from zero.
        QCOMPARE(entries[1].index, 1);
    }
    // Written files, one in place of a trashed one; undone entries left out
    // keep their indexes and the count of written ones.
    void writtenAndUndone()
    {
        JournalEntries entries("/source/", "/output/");
        const TrashedFile trashed{"/home/u/.local/share/Trash/files/index.html.2", {5, 6, 7, 8}};
        entries.appendWritten("list.txt", {1, 2, 3, 4}, std::nullopt);
        entries.appendTransfer(TransferMode::Move, "a", "b", {});
        entries.appendWritten("index.html", {9, 10, 11, 12}, trashed);
        QCOMPARE(entries.writtenCount(), 2);
        // The flags line up with the entries from the first. True drops list.txt (index 0) and
        // false keeps the move. index.html lies past the end of the flags and is kept, so 2
        // entries remain, 1 of them written.
        entries.dropUndone({true, false});
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries.writtenCount(), 1);
        QCOMPARE(entries[0].index, 1);
        const JournalEntry page = entries[1];
        QCOMPARE(page.index, 2);
        QCOMPARE(page.kind, JournalEntry::Kind::Written);
        QCOMPARE(page.newPath, QByteArray("/output/index.html"));
        QCOMPARE(page.identity, FileIdentity({9, 10, 11, 12}));
        QVERIFY(page.replaced);
        QCOMPARE(page.replaced->path, trashed.path);
        QCOMPARE(page.replaced->identity, trashed.identity);
    }
};

QTEST_GUILESS_MAIN(JournalEntriesTest)
#include "tst_journal_entries.moc"
