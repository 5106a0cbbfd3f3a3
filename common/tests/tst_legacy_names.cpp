#include <QtTest>
#include <sys/stat.h>

#include "decode_file_name.h"
#include "file_list.h"
#include "file_name_for_message.h"
#include "legacy_names_encoding.h"
#include "raw_name_files.h"
#include "file_write_out.h"

using namespace kvero;

namespace {

// A file holding its own name bytes, so that it can be followed through a run.
void MakeRawFile(const QByteArray& folder, const QByteArray& name) { WriteRawFile(folder + name, name); }

// Every entry of `list` as it shows it, with the code page it was read in ("?": not known).
QStringList ShownWithEncodings(FileList& list)
{
    list.selectAll();
    QStringList shown;
    for (const FileList::Entry& entry : list.selectedEntries())
        shown << entry.name + u' ' + (entry.encoding ? LegacyEncodingName(*entry.encoding) : QStringLiteral("?"));
    list.clearSelection();
    return shown;
}

}  // namespace

class LegacyNames : public QObject {
    Q_OBJECT
private slots:
    // A name alone, as it comes from a Windows disk or an archive unpacked by
    // plain tools: read where it tells its code page, else left unknown.
    void decodeFileName_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("known");
        QTest::newRow("UTF-8 Russian") << QByteArray("Кино - Группа крови.mp3") << "Кино - Группа крови.mp3" << true;
        QTest::newRow("Windows-1251")
            << QByteArray("\xCC\xF3\xEC\xE8\xE9 \xD2\xF0\xEE\xEB\xEB\xFC - \xC2\xEB\xE0\xE4\xE8\xE2\xEE\xF1\xF2\xEE\xEA 2000.mp3")
            << "Мумий Тролль - Владивосток 2000.mp3" << true;
        QTest::newRow("Windows-1251 with signs")
            << QByteArray("\xCF\xE5\xF1\xED\xFF \xB9" "1 \xAB\xA8\xEB\xEA\xE0\xBB.mp3") << "Песня №1 «Ёлка».mp3" << true;
        QTest::newRow("DOS 866")
            << QByteArray("\x8A\xA8\xAD\xAE - \x83\xE0\xE3\xAF\xAF\xA0 \xAA\xE0\xAE\xA2\xA8.mp3") << "Кино - Группа крови.mp3"
            << true;
        QTest::newRow("DOS 866 small letters")
            << QByteArray("04 \xA7\xA2\xA5\xA7\xA4\xA0 \xAF\xAE \xA8\xAC\xA5\xAD\xA8 \xE1\xAE\xAB\xAD\xE6\xA5.mp3")
            << "04 звезда по имени солнце.mp3" << true;
        QTest::newRow("KOI8-R") << QByteArray("\xE1\xD2\xC9\xD1 - \xF5\xCC\xC9\xC3\xC1 \xD2\xCF\xDA.mp3")
                                << "Ария - Улица роз.mp3" << true;
        // "иц" in DOS 866 scores higher, yet reads as Russian too: no guess.
        QTest::newRow("two letters") << QByteArray("\xA8\xE6.mp3") << "\uFFFD\uFFFD.mp3" << false;
        QTest::newRow("one letter") << QByteArray("\xDF.txt") << "\uFFFD.txt" << false;
        QTest::newRow("Latin-1") << QByteArray("caf\xE9.txt") << "caf\uFFFD.txt" << false;
        QTest::newRow("truncated UTF-8") << QByteArray("\xD0\x9F\xD1\x80\xD0.mp3") << "Пр\uFFFD.mp3" << false;
        QTest::newRow("no text in any") << QByteArray("\xB0\xB1.bin") << "\uFFFD\uFFFD.bin" << false;
    }
    void decodeFileName()
    {
        QFETCH(QByteArray, bytes);
        const DecodedFileName decoded = DecodeFileName(bytes);
        QTEST(decoded.shown, "shown");
        QTEST(decoded.encoding.has_value(), "known");
    }

    // What the list shows for a folder's names: short names read in the code
    // page of their longer neighbours, names with stray bytes keep them.
    void folderDecidesShortNames_data()
    {
        QTest::addColumn<QList<QByteArray>>("names");
        QTest::addColumn<QStringList>("shown");  // in list order, each with the code page it was read in
        const QByteArray mumiy1251 = "\xCC\xF3\xEC\xE8\xE9 \xD2\xF0\xEE\xEB\xEB\xFC - \xC2\xEB\xE0\xE4\xE8\xE2\xEE\xF1\xF2\xEE\xEA.mp3";
        const QByteArray kino866 = "\x8A\xA8\xAD\xAE - \x83\xE0\xE3\xAF\xAF\xA0 \xAA\xE0\xAE\xA2\xA8.mp3";
        const QByteArray aria = "\xE1\xD2\xC9\xD1 - \xF5\xCC\xC9\xC3\xC1 \xD2\xCF\xDA.mp3";
        QTest::newRow("Windows-1251")
            << QList<QByteArray>{mumiy1251, "\xA8\xE6.mp3", "\xDF.txt", "\xC4\xE0 2.mp3"}
            << QStringList{"Да 2.mp3 Windows-1251", "Ёж.mp3 Windows-1251", "Мумий Тролль - Владивосток.mp3 Windows-1251",
                           "Я.txt Windows-1251"};
        QTest::newRow("DOS 866") << QList<QByteArray>{kino866, "\xF0\xA6.mp3", "\x9F.txt"}
                                 << QStringList{"Ёж.mp3 DOS 866", "Кино - Группа крови.mp3 DOS 866", "Я.txt DOS 866"};
        // Alone, all capitals or all small letters in Windows-1251 read as
        // Russian in KOI8-R too, with the cases swapped: the neighbour tells.
        QTest::newRow("Windows-1251 one case")
            << QList<QByteArray>{mumiy1251, "\xC4\xC4\xD2 - \xCE\xD1\xC5\xCD\xDC.mp3",
                                 "\xEF\xE5\xF1\xED\xFF \xEE \xE4\xF0\xF3\xE3\xE5.mp3"}
            << QStringList{"ДДТ - ОСЕНЬ.mp3 Windows-1251", "Мумий Тролль - Владивосток.mp3 Windows-1251",
                           "песня о друге.mp3 Windows-1251"};
        QTest::newRow("KOI8-R") << QList<QByteArray>{aria, "\xB3\xD6.mp3", "\xF1.txt"}
                                << QStringList{"Ария - Улица роз.mp3 KOI8-R", "Ёж.mp3 KOI8-R", "Я.txt KOI8-R"};
        QTest::newRow("stray bytes stay unknown")
            << QList<QByteArray>{mumiy1251, "caf\xE9.txt", "\xB0\xB1.bin", "\xD0\x9F\xD1\x80\xD0.mp3"}
            << QStringList{"Мумий Тролль - Владивосток.mp3 Windows-1251", "Пр\uFFFD.mp3 ?", "caf\uFFFD.txt ?",
                           "\uFFFD\uFFFD.bin ?"};
        // Each long name tells its own; the short one follows the code page
        // in which most of the names read as Russian.
        QTest::newRow("two code pages")
            << QList<QByteArray>{mumiy1251, aria, "\xA8\xE6.mp3"}
            << QStringList{"Ария - Улица роз.mp3 KOI8-R", "Ёж.mp3 Windows-1251",
                           "Мумий Тролль - Владивосток.mp3 Windows-1251"};
    }
    void folderDecidesShortNames()
    {
        QFETCH(QList<QByteArray>, names);
        RawTemporaryFolder dir;
        for (const QByteArray& name : names) MakeRawFile(dir.bytes(), name);
        FileList list;
        list.setPath(QFile::encodeName(dir.path()));
        QTEST(ShownWithEncodings(list), "shown");
    }

    // The user's choice reads every name that reads as Russian in it, the
    // list follows at once keeping the selection, and another folder is
    // read by its own names again.
    void chosenEncoding()
    {
        RawTemporaryFolder dir;
        RawTemporaryFolder other;
        for (const QByteArray& name : {QByteArray("\xA8\xE6.mp3"), QByteArray("caf\xE9.txt"), QByteArray("a.txt")})
            MakeRawFile(dir.bytes(), name);
        MakeRawFile(other.bytes(), "\xA8\xE6.mp3");
        FileList list;
        list.setPath(QFile::encodeName(dir.path()));
        QCOMPARE(ShownWithEncodings(list), QStringList({"a.txt UTF-8", "caf\uFFFD.txt ?", "\uFFFD\uFFFD.mp3 ?"}));
        list.selectionModel()->select(list.model()->index(2, 0), QItemSelectionModel::Select);
        QSignalSpy changed(&list, &FileList::entriesChanged);
        list.setLegacyEncoding(TextEncoding::Windows1251);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(list.selectedEntries().size(), 1);
        QCOMPARE(list.selectedEntries().constFirst().rawName, QByteArray("\xA8\xE6.mp3"));
        QCOMPARE(ShownWithEncodings(list), QStringList({"Ёж.mp3 Windows-1251", "a.txt UTF-8", "caf\uFFFD.txt ?"}));
        list.setLegacyEncoding(TextEncoding::Cp866);
        QCOMPARE(ShownWithEncodings(list), QStringList({"иц.mp3 DOS 866", "a.txt UTF-8", "caf\uFFFD.txt ?"}));
        list.setPath(QFile::encodeName(other.path()));
        QCOMPARE(list.legacyEncoding(), std::nullopt);
        QCOMPARE(ShownWithEncodings(list), QStringList({"\uFFFD\uFFFD.mp3 ?"}));
    }

    // A name that another program adds changes how its neighbours read.
    void listFollowsLegacyNames()
    {
        RawTemporaryFolder dir;
        MakeRawFile(dir.bytes(), "\xA8\xE6.mp3");
        FileList list;
        list.setPath(QFile::encodeName(dir.path()));
        QCOMPARE(ShownWithEncodings(list), QStringList({"\uFFFD\uFFFD.mp3 ?"}));
        MakeRawFile(dir.bytes(), "\xCC\xF3\xEC\xE8\xE9 \xD2\xF0\xEE\xEB\xEB\xFC.mp3");
        QTRY_COMPARE(ShownWithEncodings(list),
                     QStringList({"Ёж.mp3 Windows-1251", "Мумий Тролль.mp3 Windows-1251"}));
    }

    // Every name is listed, decoded, with its own bytes; names that read
    // alike stay two entries.
    void fileListKeepsRealNames()
    {
        RawTemporaryFolder dir;
        const QByteArray& folder = dir.bytes();
        const QList<QByteArray> names{"\xCA\xE8\xED\xEE.mp3", "Кино.mp3", "caf\xE9.txt", "caf\xE8.txt",
                                      "\x8A\xA8\xAD\xAE 2.mp3", ".\xCA\xE8\xED\xEE",
                                      "\xEF\xBB\xBF" "bom.mp3"};  // a byte-order mark, which decoding drops
        for (const QByteArray& name : names) MakeRawFile(folder, name);
        QVERIFY(::symlink("Кино.mp3", (folder + "link.mp3").constData()) == 0);
        QVERIFY(::symlink("gone", (folder + "dangling.mp3").constData()) == 0);
        QVERIFY(::mkdir((folder + "\xCF\xE0\xEF\xEA\xE0").constData(), 0755) == 0);
        FileList list;
        list.setPath(folder);
        list.selectAll();
        QStringList shown;
        QList<QByteArray> raw;
        for (const FileList::Entry& entry : list.selectedEntries()) {
            shown << entry.name;
            raw << entry.rawName;
        }
        QCOMPARE(shown, QStringList({"Кино 2.mp3", "Кино.mp3", "Кино.mp3", "bom.mp3", "caf\uFFFD.txt", "caf\uFFFD.txt",
                                     "link.mp3"}));
        QCOMPARE(raw, QList<QByteArray>({"\x8A\xA8\xAD\xAE 2.mp3", "\xCA\xE8\xED\xEE.mp3", "Кино.mp3",
                                         "\xEF\xBB\xBF" "bom.mp3", "caf\xE8.txt", "caf\xE9.txt", "link.mp3"}));
    }

    void messageNamesUnreadableBytes()
    {
        QCOMPARE(FileNameForMessage("Кино.mp3", "\xCA\xE8\xED\xEE.mp3"), QString("Кино.mp3"));
        QCOMPARE(FileNameForMessage("caf\uFFFD.txt", "caf\xE9.txt"), QString("caf\uFFFD.txt (63 61 66 E9 2E 74 78 74)"));
    }

    // A legacy name and its UTF-8 twin: the run moves or copies the file
    // under its real bytes, writes the new name in UTF-8 and, the name being
    // taken, gives it a clash number instead of replacing the twin.
    void writeOutOnRealBytes_data()
    {
        QTest::addColumn<TransferMode>("mode");
        QTest::newRow("move") << TransferMode::Move;
        QTest::newRow("copy") << TransferMode::Copy;
    }
    void writeOutOnRealBytes()
    {
        QFETCH(TransferMode, mode);
        RawTemporaryFolder dir;
        const QByteArray& folder = dir.bytes();
        const QByteArray legacy = "\xCA\xE8\xED\xEE.mp3";
        MakeRawFile(folder, legacy);
        MakeRawFile(folder, "Кино.mp3");
        TransferResult result;
        {
            FileWriteOut writeOut(folder, ClashFormat::Spaced);
            result = writeOut.transfer({folder + legacy, "Кино", "mp3", true, mode});
        }
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(result.targetName(), QString("Кино 1.mp3"));
        QMap<QByteArray, QByteArray> expected{{"Кино.mp3", "Кино.mp3"}, {"Кино 1.mp3", legacy}};
        if (mode == TransferMode::Copy) expected.insert(legacy, legacy);
        QCOMPARE(RawContents(folder), expected);
    }
};

QTEST_MAIN(LegacyNames)
#include "tst_legacy_names.moc"
