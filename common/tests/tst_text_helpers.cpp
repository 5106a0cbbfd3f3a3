/*
 * Tests the kvero text and name helpers against fixed examples: splitting and joining file names,
 * the artist and title split, the packed name store, the planned-files list and its byte-level
 * name parts, the name collation and sort keys, checks of decoded bytes against shown text, letter
 * case, record fields, folder paths, settings records, and visible names in messages. Most checks
 * are data-driven: a _data slot adds named rows, and its twin runs once per row, reading columns
 * with QFETCH and comparing with QTEST. The tests share no state between slots except that
 * nameOrderAsCollator sets the process-wide default locale.
 */
#include <QtTest>
#include <cstring>

#include "artist_title.h"
#include "file_name_parts.h"
#include "folder_paths.h"
#include "letter_case.h"
#include "name_collator.h"
#include "name_order.h"
#include "name_sort_keys.h"
#include "packed_names.h"
#include "planned_files.h"
#include "record_field.h"
#include "settings_record.h"
#include "text_encoding.h"
#include "failure_line.h"
#include "file_write_out.h"
#include "visible_name.h"

using namespace kvero;

// Each slot runs as its own test case; a slot with a matching _data slot runs once per row added
// there.
class TextHelpers : public QObject {
    Q_OBJECT
private slots:
    // The rows show the split at the last dot, with the extension's ASCII and Cyrillic capitals
    // lowered ("MP3" to "mp3", "ДОКЁ" to "докё") while other letters such as Ä and É keep their
    // case.
    void splitFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<bool>("hasDot");
        QTest::newRow("plain") << "Song.MP3" << "Song" << "mp3" << true;
        QTest::newRow("two dots") << "a.b.c" << "a.b" << "c" << true;
        // A leading dot is split like any other: ".hidden" gives an empty base and "hidden" as the
        // extension.
        QTest::newRow("leading dot") << ".hidden" << "" << "hidden" << true;
        // hasDot tells "name." (dot, empty extension) apart from "README" (no dot at all), which
        // the joiner needs to rebuild each exactly.
        QTest::newRow("trailing dot") << "name." << "name" << "" << true;
        QTest::newRow("no dot") << "README" << "README" << "" << false;
        QTest::newRow("cyrillic extension") << "Файл.ДОКЁ" << "Файл" << "докё" << true;
        QTest::newRow("other letters stay") << "x.ÄÉ1" << "x" << "ÄÉ1" << true;
    }
    void splitFileName()
    {
        QFETCH(QString, name);
        const FileNameParts parts = SplitFileName(name);
        QTEST(parts.baseName, "base");
        QTEST(parts.extension, "extension");
        QTEST(parts.hasDot, "hasDot");
    }

    // The optional suffix goes between base and dot, so " 2" yields "Name 2.mp3"; with hasDot
    // false no dot is written and the suffix is appended directly, as in "README1".
    void joinFileName()
    {
        QCOMPARE(JoinFileName("Name", "mp3", true), QString("Name.mp3"));
        QCOMPARE(JoinFileName("Name", "mp3", true, " 2"), QString("Name 2.mp3"));
        QCOMPARE(JoinFileName("name", "", true), QString("name."));
        QCOMPARE(JoinFileName("README", "", false, "1"), QString("README1"));
    }

    // Only the first " - " splits, so "Artist - Title - Live" keeps the second one in the title; a
    // bare hyphen without spaces does not split, and the whole text becomes the artist.
    void artistTitle_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("artist");
        QTest::addColumn<QString>("title");
        QTest::newRow("first cut") << "Artist - Title - Live" << "Artist" << "Title - Live";
        QTest::newRow("none") << "Artist-Title" << "Artist-Title" << "";
        // A separator at the very start still counts, leaving the artist empty.
        QTest::newRow("empty artist") << " - Title" << "" << "Title";
        QTest::newRow("empty title") << "Artist - " << "Artist" << "";
    }
    void artistTitle()
    {
        QFETCH(QString, base);
        const ArtistTitle parts = SplitArtistTitle(base);
        QTEST(parts.artist, "artist");
        QTEST(parts.title, "title");
    }

    // Removing names moves others within the lookup: every name kept must
    // still be found, and none removed.
    void packedNamesAfterRemovals()
    {
        // Five thousand names with Cyrillic text are added; the ids returned are kept so some
        // names can be removed by id and checked by id later.
        PackedNames names;
        std::vector<PackedNames::Id> ids;
        for (int i = 0; i < 5000; ++i) ids.push_back(names.add(QByteArray::number(i) + " песня.mp3"));
        // Removed by place and by name, every third and fifth; added again only where removed.
        for (int i = 0; i < 5000; i += 3) names.remove(ids[size_t(i)]);
        // Multiples of 15 were already removed by id, so removing them again by name must be
        // harmless.
        for (int i = 0; i < 5000; i += 5) names.remove(QByteArray::number(i) + " песня.mp3");
        // This name was never added; removing it must change nothing.
        names.remove(QByteArrayView("5000 песня.mp3"));
        // addNew returns true only when the name was absent: for multiples of 7, that holds
        // exactly when i is a multiple of 3 or 5, e.g. 21 is re-added but 7 is not.
        for (int i = 0; i < 5000; i += 7)
            QCOMPARE(names.addNew(QByteArray::number(i) + " песня.mp3"), i % 3 == 0 || i % 5 == 0);
        // A name survives if it was never removed or was added back; for 0 to 4999 that is 2667
        // never removed plus 334 re-added, 3001 in all.
        const auto kept = [](int i) { return (i % 3 != 0 && i % 5 != 0) || i % 7 == 0; };
        int count = 0;
        for (int i = 0; i < 5000; ++i) {
            const QByteArray name = QByteArray::number(i) + " песня.mp3";
            QCOMPARE(names.contains(name), kept(i));
            // Only names never removed keep their first id; a re-added name gets a new id, so its
            // old one is not checked.
            if (i % 3 != 0 && i % 5 != 0) QCOMPARE(names.bytes(ids[size_t(i)]), name);
            count += kept(i);
        }
        QCOMPARE(names.count(), count);
        QVERIFY(!names.contains("5000 песня.mp3"));
    }

    // Planned files read back whole: names spread over several blocks, one
    // larger than a block, one that UTF-8 cannot hold, and the rare texts;
    // a copy appends without touching the original's names.
    void plannedFilesReadBack()
    {
        // Fields vary with i by different moduli, so the entries cover many mixes of mode, dot,
        // encoding, target, refusal and shown name.
        const auto planned = [](int i) {
            PlannedFile file;
            file.listPosition = i;
            file.mode = i % 2 ? TransferMode::Copy : TransferMode::Move;
            file.hasDot = i % 3 != 0;
            file.rawName = "\xcf\xe5\xf1\xed\xff " + QByteArray::number(i);
            file.oldNameEncoding = i % 5 ? std::optional(TextEncoding::Windows1251) : std::nullopt;
            file.newName = QStringLiteral("песня %1.mp3").arg(i);
            if (i == 7) file.newName = QString(400000, u'я');  // 800,000 bytes: with its neighbours past a block
            if (i == 8) file.newName = QStringLiteral("a.mp3").insert(1, QChar(0xd800));  // a lone surrogate
            // Counts four characters for the ".mp3" ending, so the base length is the name length
            // minus four.
            file.baseNameLength = file.newName.size() - 4;
            // i modulo 4 picks the target state: 0 none, 1 the new name, 2 the new name with a "
            // 2" suffix and clash number 2, 3 a refusal.
            if (i % 4 == 1) file.targetName = file.newName;
            if (i % 4 == 2) {
                file.targetName = file.newNameWith(" 2");
                file.clashNumber = 2;
            }
            if (i % 4 == 3) file.refusal = QStringLiteral("нельзя");
            if (i % 6 == 0) file.shownName = QStringLiteral("показано %1").arg(i);
            return file;
        };
        // Compares every field of PlannedFile that planned() sets, so a loss in any of them fails
        // the check.
        const auto same = [](const PlannedFile& a, const PlannedFile& b) {
            return a.listPosition == b.listPosition && a.mode == b.mode && a.hasDot == b.hasDot &&
                   a.clashNumber == b.clashNumber && a.newName == b.newName && a.baseNameLength == b.baseNameLength &&
                   a.targetName == b.targetName && a.refusal == b.refusal && a.rawName == b.rawName &&
                   a.oldNameEncoding == b.oldNameEncoding && a.shownName == b.shownName;
        };
        constexpr int kFiles = 30000;  // about 1 MB of names: more than one block
        PlannedFiles files;
        for (int i = 0; i < kFiles; ++i) files << planned(i);
        // The copy is taken before either list grows, so later appends to each must not show in
        // the other.
        PlannedFiles copy = files;
        for (int i = kFiles; i < kFiles + 100; ++i) copy << planned(i);
        files << planned(0);
        QCOMPARE(files.size(), kFiles + 1);
        QCOMPARE(copy.size(), kFiles + 100);
        // Below kFiles both lists must match planned(i); the last 100 exist only in the copy.
        for (int i = 0; i < kFiles + 100; ++i) {
            const PlannedFile expected = planned(i);
            QVERIFY2(same(copy[i], expected), qPrintable(QString::number(i)));
            if (i < kFiles) QVERIFY2(same(files[i], expected), qPrintable(QString::number(i)));
            QCOMPARE(copy.rawName(i), expected.rawName);
            // The stored new name's bytes must equal what QFile::encodeName gives, including for
            // the lone surrogate entry.
            QCOMPARE(copy.newNameBytes(i), QFile::encodeName(expected.newName));
            QCOMPARE(copy.refused(i), !expected.refusal.isEmpty());
        }
        // The extra entry repeats entry 0; duplicates are stored as separate entries with all
        // fields intact.
        QVERIFY(same(files[kFiles], planned(0)));

        // Targets and refusals set afterwards, and taken back.
        files.setTarget(5, 3, QStringLiteral("другое.mp3"));
        files.setRefusal(6, QStringLiteral("занято"));
        // Clash number 0 with no name given sets the target to the new name itself, as
        // targetIsNewName then reports.
        files.setTarget(9, 0);
        QCOMPARE(files[5].targetName, QStringLiteral("другое.mp3"));
        QCOMPARE(files[5].clashNumber, 3);
        QVERIFY(!files.targetIsNewName(5));
        QCOMPARE(files[6].refusal, QStringLiteral("занято"));
        QVERIFY(files.targetIsNewName(9));
        QCOMPARE(files[9].targetName, files[9].newName);
        // Clearing a target empties it and resets the clash number to 0; an empty refusal text
        // makes the entry no longer refused.
        files.clearTarget(5);
        files.setRefusal(6, {});
        QVERIFY(files[5].targetName.isEmpty());
        QCOMPARE(files[5].clashNumber, 0);
        QVERIFY(!files.refused(6));
        QVERIFY(same(copy[5], planned(5)));  // the copy keeps its own
    }

    // A new name kept as the bytes by which it differs from the old one,
    // the old name's bytes copied or shared with the array they are in.
    void plannedNewNames_data()
    {
        QTest::addColumn<QByteArray>("oldName");
        QTest::addColumn<QString>("newName");
        QTest::newRow("the same") << QByteArray("Песня.mp3") << QStringLiteral("Песня.mp3");
        QTest::newRow("a word replaced") << QByteArray("Исполнитель 5 - Песня номер 12.mp3")
                                         << QStringLiteral("Исполнитель 5 - Song номер 12.mp3");
        QTest::newRow("letter case") << QByteArray("кино - группа крови.mp3") << QStringLiteral("Кино - Группа Крови.mp3");
        QTest::newRow("letter case at both ends") << QByteArray("a song by an artist from somewhere z.mp3")
                                                  << QStringLiteral("A song by an artist from somewhere Z.MP3");
        // Rows where a common start and a common end would overlap in the shorter name, so the
        // kept middle must not be counted twice.
        QTest::newRow("ends overlapping, longer") << QByteArray("aa") << QStringLiteral("aaa");
        QTest::newRow("ends overlapping, shorter") << QByteArray("aaa") << QStringLiteral("a");
        QTest::newRow("nothing shared") << QByteArray("abc") << QStringLiteral("xyz");
        QTest::newRow("empty before the dot") << QByteArray(".mp3") << QStringLiteral("x.mp3");
        QTest::newRow("Windows-1251 bytes") << QByteArray("\xcf\xe5\xf1\xed\xff.mp3") << QStringLiteral("Песня.mp3");
        // Longer than the bytes counted at either end.
        QTest::newRow("long, the same") << QByteArray(600, 'a') << QString(600, u'a');
        // One byte changed at position 299, far from both ends.
        QTest::newRow("long, one byte changed") << QByteArray(600, 'a') << QString(299, u'a') + u'b' + QString(300, u'a');
    }

    void plannedNewNames()
    {
        QFETCH(QByteArray, oldName);
        QFETCH(QString, newName);
        PlannedFile file;
        file.rawName = oldName;
        file.newName = newName;
        // The whole new name counts as the base, so no extension is split off in this test.
        file.baseNameLength = newName.size();
        // A seven-byte prefix puts the old name at offset 7 of this array, with more bytes after
        // it, so the name's bytes can be shared with it.
        const QByteArray names = QByteArray("\x05\x00other", 7) + oldName + "tail";
        PlannedFiles files;
        files << file;
        files.append(file, names, 7);
        files.append(file, QByteArray("more") + oldName, 4);  // another array: copied
        // At offset 6 the array does not hold the old name's bytes, so this entry cannot share
        // them.
        files.append(file, names, 6);                          // not the name's bytes there: copied
        // The copy checks that entries sharing bytes still read back after the container is
        // copied.
        const PlannedFiles copy = files;
        const PlannedFiles* const both[] = {&files, &copy};
        // Every entry must give back the same old and new name, whichever way its bytes are
        // stored.
        for (const PlannedFiles* planned : both) {
            for (qsizetype i = 0; i < planned->size(); ++i) {
                QCOMPARE(planned->rawName(i), oldName);
                QCOMPARE(planned->newNameBytes(i), QFile::encodeName(newName));
                QCOMPARE(planned->newName(i), newName);
                // keepsName holds only when the new name's encoded bytes equal the old bytes, true
                // in the "the same" and "long, the same" rows.
                QCOMPARE(planned->keepsName(i), QFile::encodeName(newName) == oldName);
                QCOMPARE(planned->at(i).rawName, oldName);
            }
        }
    }

    // A new name's bytes split where a clash number goes, and read back as
    // text with the same split.
    void plannedNameParts_data()
    {
        QTest::addColumn<QString>("newName");
        // The base length counts UTF-16 units, as the rows show: a character pair plus " ноты"
        // gives 2 + 1 + 4 = 7.
        QTest::addColumn<int>("baseNameLength");
        QTest::addColumn<bool>("hasDot");
        QTest::addColumn<QByteArray>("baseName");
        QTest::addColumn<QByteArray>("extension");
        QTest::addColumn<QString>("baseText");
        QTest::newRow("plain") << "Песня.mp3" << 5 << true << QByteArray("Песня") << QByteArray("mp3") << "Песня";
        QTest::newRow("no dot") << "README" << 6 << false << QByteArray("README") << QByteArray() << "README";
        // With hasDot false nothing follows the base, so the dot inside "v1.2" splits nothing.
        QTest::newRow("a dot in the base, none before an extension")
            << "Сборник v1.2" << 12 << false << QByteArray("Сборник v1.2") << QByteArray() << "Сборник v1.2";
        // Only the first dot after the base splits: a base length of 5 gives "архив" and "tar.gz".
        QTest::newRow("a dot in the extension")
            << "архив.tar.gz" << 5 << true << QByteArray("архив") << QByteArray("tar.gz") << "архив";
        QTest::newRow("empty extension") << "песня." << 5 << true << QByteArray("песня") << QByteArray() << "песня";
        QTest::newRow("a character pair in the base")
            << "\U0001D11E ноты.mp3" << 7 << true << QByteArray("\U0001D11E ноты") << QByteArray("mp3") << "\U0001D11E ноты";
        QTest::newRow("a character pair in the extension")
            << "ноты.\U0001F3B5" << 4 << true << QByteArray("ноты") << QByteArray("\U0001F3B5") << "ноты";
        // Decoding drops a byte-order mark at the start; the bytes keep it.
        QTest::newRow("byte-order mark first") << QChar(0xfeff) + QStringLiteral("песня.mp3") << 6 << true << QByteArray("\uFEFFпесня")
                                               << QByteArray("mp3") << "песня";
        // The base is 'a' followed by the lone surrogate, two units, so the expected bytes are
        // whatever QFile::encodeName makes of them.
        const QString lone = QStringLiteral("a.mp3").insert(1, QChar(0xd800));
        QTest::newRow("a lone surrogate") << lone << 2 << true << QFile::encodeName(lone.first(2)) << QByteArray("mp3")
                                          << lone.first(2);
    }

    void plannedNameParts()
    {
        QFETCH(QString, newName);
        QFETCH(int, baseNameLength);
        QFETCH(bool, hasDot);
        PlannedFile file;
        file.rawName = "old.mp3";
        file.newName = newName;
        file.baseNameLength = baseNameLength;
        file.hasDot = hasDot;
        PlannedFiles files;
        files << file;
        // The buffer is declared before the parts, which are views turned into arrays before they
        // are compared.
        PlannedFiles::NameBuffer buffer;
        const PlannedFiles::NameBytesParts parts = files.newNameParts(0, buffer);
        QTEST(parts.baseName.toByteArray(), "baseName");
        QTEST(parts.extension.toByteArray(), "extension");
        QCOMPARE(parts.hasDot, hasDot);
        QCOMPARE(files.newNameBytes(0), QFile::encodeName(newName));
        QTEST(files[0].newBaseName(), "baseText");
        // With a dot, the extension is the text after base length plus one, e.g. "архив.tar.gz"
        // sliced at 6 gives "tar.gz".
        QCOMPARE(files[0].extension(), hasDot ? newName.sliced(baseNameLength + 1) : QString());
    }

    // The sort keys written straight by ICU order names as the Qt collator
    // does, each of its settings showing in a pair of names.
    void nameOrderAsCollator_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");  // -1: a first, 0: alike, 1: b first
        QTest::newRow("Cyrillic before Latin") << "Яблоко.mp3" << "Apple.mp3" << -1;
        QTest::newRow("within a name") << "Кино - Группа.mp3" << "Кино - Group.mp3" << -1;
        QTest::newRow("letter case ignored") << "ТРЕК.mp3" << "трек.mp3" << 0;
        QTest::newRow("letters before case") << "b.txt" << "A.txt" << 1;
        // Digits compare by value, so 2 comes before 10.
        QTest::newRow("numbers by value") << "track2.mp3" << "track10.mp3" << -1;
        // 08 is taken as 8, which sorts after 7.
        QTest::newRow("leading zero") << "трек 08.mp3" << "трек 7.mp3" << 1;
        QTest::newRow("Ё") << "Ёлка.mp3" << "ель.mp3" << -1;
        QTest::newRow("accents count") << "Ea" << "éa" << -1;
        QTest::newRow("punctuation counted") << "a-c" << "ab" << -1;
        QTest::newRow("spaces counted") << "a c" << "ab" << -1;
        QTest::newRow("canonical equivalents") << QString::fromUtf8("a\u0323\u0302") << QString::fromUtf8("a\u0302\u0323")
                                               << 0;
        QTest::newRow("Windows-1251 name") << DecodeText("\xCF\xE5\xF1\xED\xFF 2.mp3", TextEncoding::Windows1251)
                                           << "песня 10.mp3" << -1;
    }
    void nameOrderAsCollator()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        QLocale::setDefault(QLocale::c());  // the collation of names then is the Russian one
        // Any compare result becomes -1, 0 or 1, e.g. 42 becomes 1, so it can be compared with the
        // order column.
        const auto sign = [](int c) { return (c > 0) - (c < 0); };
        // Three orderings must agree on each row: the collator, NameOrder, and a byte compare of
        // the sort keys.
        QCOMPARE(sign(NameCollator(true).compare(a, b)), order);
        QCOMPARE(sign(NameOrder().compare(a, b)), order);
        NameSortKeys keys;
        // aKey is read after keys.add(b), so a pointer from an earlier add must stay valid after
        // later adds; strcmp needs each key to end in a NUL byte.
        const char* aKey = keys.add(a);
        const char* bKey = keys.add(b);
        QCOMPARE(sign(std::strcmp(aKey, bKey)), order);
    }

    // Whether a name's bytes read as the text the list shows, told without
    // decoding them, as decoding tells it.
    void decodesTo_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("same");
        const auto utf8 = int(TextEncoding::Utf8);
        const auto cp1251 = int(TextEncoding::Windows1251);
        QTest::newRow("UTF-8") << QByteArray("Песня 1.mp3") << utf8 << "Песня 1.mp3" << true;
        QTest::newRow("UTF-8, other letter case") << QByteArray("Песня 1.mp3") << utf8 << "песня 1.mp3" << false;
        QTest::newRow("UTF-8, text longer") << QByteArray("Песня") << utf8 << "Песня 1" << false;
        QTest::newRow("UTF-8, text shorter") << QByteArray("Песня 1") << utf8 << "Песня" << false;
        QTest::newRow("UTF-8, a character pair") << QByteArray("\xF0\x9F\x8E\xB5 ё.mp3") << utf8 << "🎵 ё.mp3" << true;
        QTest::newRow("UTF-8, another pair") << QByteArray("\xF0\x9F\x8E\xB5 ё.mp3") << utf8 << "🎶 ё.mp3" << false;
        // The text holds only the first half of the pair, which the four bytes do not decode to.
        QTest::newRow("UTF-8, a pair cut short") << QByteArray("\xF0\x9F\x8E\xB5") << utf8
                                                 << QString(QChar(0xD83C)) << false;
        // Decoding drops a leading byte-order mark, so the bytes match the text without it and not
        // the text that keeps it.
        QTest::newRow("UTF-8, byte-order mark") << QByteArray("\xEF\xBB\xBF" "a.mp3") << utf8 << "a.mp3" << true;
        QTest::newRow("UTF-8, byte-order mark kept in the text") << QByteArray("\xEF\xBB\xBF" "a.mp3") << utf8
                                                                 << QChar(0xFEFF) + QString("a.mp3") << false;
        // Each bad byte decodes to U+FFFD, and a text holding those replacement marks counts as
        // the same.
        QTest::newRow("invalid UTF-8 as decoded") << QByteArray("\xCF\xE5 a") << utf8 << "\uFFFD\uFFFD a" << true;
        QTest::newRow("invalid UTF-8 read otherwise") << QByteArray("\xCF\xE5") << utf8 << "Пе" << false;
        QTest::newRow("lone surrogate at the end") << QByteArray("a") << utf8 << QString("a") + QChar(0xD800) << false;
        // Bytes for U+FFFD do not match a text holding a lone surrogate in that place.
        QTest::newRow("lone surrogate, U+FFFD") << QByteArray("\xEF\xBF\xBD" "a") << utf8 << QChar(0xD800) + QString("a")
                                                << false;
        QTest::newRow("Windows-1251") << QByteArray("\xCF\xE5\xF1\xED\xFF.mp3") << cp1251 << "Песня.mp3" << true;
        QTest::newRow("KOI8-R bytes") << QByteArray("\xCF\xE5\xF1\xED\xFF") << int(TextEncoding::Koi8r) << "Песня"
                                      << false;
        QTest::newRow("Windows-1251, text shorter") << QByteArray("\xCF\xE5") << cp1251 << "П" << false;
    }
    void decodesTo()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, encoding);
        QFETCH(QString, text);
        QFETCH(bool, same);
        // DecodesTo must answer exactly as decoding and comparing does, on every row.
        QCOMPARE(DecodeText(bytes, TextEncoding(encoding)) == text, same);
        QCOMPARE(DecodesTo(bytes, TextEncoding(encoding), text), same);
    }

    void letterCase()
    {
        // ASCII and Cyrillic letters, Ё included, change case, while Ä and Ö stay as they are, in
        // both directions.
        QCOMPARE(LowerLetters("ABC Ёж ЯЩИК ÄÖ 1"), QString("abc ёж ящик ÄÖ 1"));
        QCOMPARE(LowerLetters("mp3 Ёж"), QString("mp3 ёж"));
        QCOMPARE(UpperLetters("abc ёж ящик äö 1"), QString("ABC ЁЖ ЯЩИК äö 1"));
    }

    // A field holds no byte that ends a field or a line, and gives its bytes
    // back whatever they are; appended, it keeps what the line held.
    void recordField_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QByteArray>("field");
        QTest::newRow("plain") << QByteArray("song.mp3") << QByteArray("song.mp3");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        // Space becomes %20 and the percent sign %25; control bytes and DEL are escaped in
        // upper-case hex, while bytes of 0x80 and above stay raw, as the Windows-1251 row shows.
        QTest::newRow("spaces and percent") << QByteArray("a b%c d") << QByteArray("a%20b%25c%20d");
        QTest::newRow("line end, tab, NUL, DEL") << QByteArray("\n\t\0\x7f", 4) << QByteArray("%0A%09%00%7F");
        QTest::newRow("Windows-1251 bytes stay")
            << QByteArray("\xcf\xe5\xf1\xed\xff 1") << QByteArray("\xcf\xe5\xf1\xed\xff%201");
        QTest::newRow("all escaped") << QByteArray("   ") << QByteArray("%20%20%20");
    }
    void recordField()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QByteArray, field);
        QCOMPARE(RecordField(raw), field);
        // Percent-decoding the field must give back the raw bytes exactly.
        QCOMPARE(QByteArray::fromPercentEncoding(field), raw);
        QByteArray line("move ");
        line.squeeze();  // no room to spare: the field must make its own
        AppendRecordField(line, raw);
        QCOMPARE(line, "move " + field);
    }

    void folderSeparator_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("folder");
        // A slash is added only when the path does not already end in one, so "/" stays as it is.
        QTest::newRow("folder") << QByteArray("/home/u/Music") << QByteArray("/home/u/Music/");
        QTest::newRow("root") << QByteArray("/") << QByteArray("/");
        QTest::newRow("already") << QByteArray("/a/") << QByteArray("/a/");
    }
    void folderSeparator()
    {
        QFETCH(QByteArray, path);
        QTEST(AppendFolderSeparator(path), "folder");
    }

    void settingsRoundTrip()
    {
        // Fields with an empty value, line breaks, quotes, markup and a comma must all survive a
        // write and a read.
        const QStringList fields{"/home/u/Music/", "", "DJ\r\nMC\r\n", "<meta charset=\"utf-8\">", "\"", "a,b"};
        const QByteArray record = WriteSettingsRecord(fields);
        QVERIFY(record.endsWith("\r\n"));
        // The reader is given the number of fields expected; complete reports whether all of them
        // were read.
        SettingsRead read = ReadSettingsRecord(record, int(fields.size()));
        QVERIFY(read.complete);
        QCOMPARE(read.fields, fields);

        // The one-field-per-line form written by WriteSettingsLines reads back through the same
        // reader.
        read = ReadSettingsRecord(WriteSettingsLines(fields), int(fields.size()));
        QVERIFY(read.complete);
        QCOMPARE(read.fields, fields);
        QCOMPARE(WriteSettingsLines(QStringList{"a", "b"}), QByteArray("\"a\"\r\n\"b\"\r\n"));
    }

    // A folder is kept as its path's bytes: one named in an old code page
    // reads back exactly and still has the shape of a settings file, while
    // such bytes in a text field do not.
    void settingsFolderBytes_data()
    {
        QTest::addColumn<QByteArray>("folder");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("shape");
        QTest::newRow("UTF-8") << QByteArray("/home/u/Папка/") << QByteArray("DJ\r\n") << true;
        QTest::newRow("Windows-1251") << QByteArray("/home/u/legacy-\xCF\xE0\xEF\xEA\xE0/") << QByteArray("DJ\r\n")
                                      << true;
        QTest::newRow("DOS 866 with a quote") << QByteArray("/mnt/\x8F\xA0\xAF\xAA\xA0 \"1\"/")
                                              << QByteArray("DJ\r\n") << true;
        QTest::newRow("text not UTF-8") << QByteArray("/home/u/") << QByteArray("\xCF\xE0\r\n") << false;
        QTest::newRow("folder with NUL") << QByteArray("/a\0b/", 5) << QByteArray("DJ\r\n") << false;
    }
    void settingsFolderBytes()
    {
        QFETCH(QByteArray, folder);
        QFETCH(QByteArray, text);
        // Two folder fields then three text fields, matching the five letters of the shape passed
        // below.
        const QByteArrayList fields{folder, folder, text, text, text};
        const SettingsRead read = ReadSettingsRecord(WriteSettingsRecord(fields), 5);
        QVERIFY(read.complete);
        // The raw bytes read back exactly on every row, even where the shape check fails.
        QCOMPARE(read.bytes, fields);
        // The rows show the shape failing when a text field is not UTF-8 or a folder holds a NUL
        // byte.
        QTEST(HasSettingsShape(read, "ffttt"), "shape");
    }

    // Files written without doubled quotes read as the old format describes.
    void settingsOldForms_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<bool>("complete");
        // A backslash before a closing quote is not an escape, so "C:\" reads as C:\.
        QTest::newRow("record") << QByteArray("\"C:\\\",\"D:\\x\\\"\r\n") << QStringList{"C:\\", "D:\\x\\"} << true;
        QTest::newRow("spaces before fields") << QByteArray("  \"a\",   \"b\"\r\n") << QStringList{"a", "b"} << true;
        // An unquoted field loses its trailing space: "30 " reads as "30".
        QTest::newRow("unquoted") << QByteArray("30 ,x\r\n") << QStringList{"30", "x"} << true;
        QTest::newRow("line break inside") << QByteArray("\"a\r\nb\",\"\"\r\n") << QStringList{"a\r\nb", ""} << true;
        QTest::newRow("empty file") << QByteArray() << QStringList{} << false;
        // Fewer fields than expected leaves the record incomplete but keeps the fields that were
        // read.
        QTest::newRow("missing field") << QByteArray("\"a\"\r\n") << QStringList{"a"} << false;
        // A field with no closing quote is dropped, and the record is incomplete.
        QTest::newRow("no closing quote") << QByteArray("\"a\",\"bcd") << QStringList{"a"} << false;
        // Arbitrary bytes are accepted; each field's text is what fromUtf8 makes of its bytes.
        QTest::newRow("binary") << QByteArray("\"\xff\x00\x01\",\x80", 7)
                                << QStringList{QString::fromUtf8("\xff\x00\x01", 3), QString::fromUtf8("\x80")} << true;
        QTest::newRow("lone quote") << QByteArray("\"") << QStringList{} << false;
    }
    void settingsOldForms()
    {
        QFETCH(QByteArray, data);
        // Every row is read as a two-field record.
        const SettingsRead read = ReadSettingsRecord(data, 2);
        QTEST(read.fields, "fields");
        QTEST(read.complete, "complete");
    }

    // A name in a message keeps to its one line and shows what is in it.
    void visibleName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        // Line breaks of every kind (LF, CR, U+2028, U+0085) become ⏎, tab, escape and DEL get
        // their own control pictures, and another C1 code such as U+009B becomes U+FFFD.
        QTest::newRow("plain") << "Песня 1.mp3" << "Песня 1.mp3";
        QTest::newRow("line feed") << "a\nb.mp3" << "a⏎b.mp3";
        QTest::newRow("carriage return and line separator") << QString("a\r\u2028b") << "a⏎⏎b";
        QTest::newRow("tab and escape") << "a\tb\x1b" << "a␉b␛";
        QTest::newRow("delete and C1") << QString("a\x7f\u0085\u009b") << "a␡⏎\uFFFD";
    }
    void visibleName()
    {
        QFETCH(QString, name);
        QTEST(kvero::VisibleName(name), "shown");
        // Whatever the name holds, the failure line built around it has no line feed.
        QVERIFY(!kvero::FailureLine(name, "причина").contains(u'\n'));
    }
};

// No application object is created, so every helper here must work without one.
QTEST_APPLESS_MAIN(TextHelpers)
#include "tst_text_helpers.moc"
