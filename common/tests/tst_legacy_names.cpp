#include <QtTest>
#include <sys/stat.h>

#include "decode_file_name.h"
#include "file_list.h"
#include "file_name_for_message.h"
#include "raw_name_files.h"
#include "russian_text_score.h"
#include "transfer_file.h"

using namespace kvero;

namespace {

// A file holding its own name bytes, so that it can be followed through a run.
void MakeRawFile(const QByteArray& folder, const QByteArray& name) { WriteRawFile(folder + name, name); }

}  // namespace

class LegacyNames : public QObject {
    Q_OBJECT
private slots:
    // Names as they come from Windows disks and archives unpacked by plain tools.
    void decodeFileName_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("UTF-8 Russian") << QByteArray("Кино - Группа крови.mp3") << "Кино - Группа крови.mp3";
        QTest::newRow("ASCII") << QByteArray("track01.mp3") << "track01.mp3";
        QTest::newRow("Windows-1251")
            << QByteArray("\xCC\xF3\xEC\xE8\xE9 \xD2\xF0\xEE\xEB\xEB\xFC - \xC2\xEB\xE0\xE4\xE8\xE2\xEE\xF1\xF2\xEE\xEA 2000.mp3")
            << "Мумий Тролль - Владивосток 2000.mp3";
        QTest::newRow("Windows-1251 capitals") << QByteArray("\xC4\xC4\xD2 - \xCE\xD1\xC5\xCD\xDC.mp3") << "ДДТ - ОСЕНЬ.mp3";
        QTest::newRow("Windows-1251 small letters")
            << QByteArray("\xEF\xE5\xF1\xED\xFF \xEE \xE4\xF0\xF3\xE3\xE5.mp3") << "песня о друге.mp3";
        QTest::newRow("Windows-1251 with signs")
            << QByteArray("\xCF\xE5\xF1\xED\xFF \xB9" "1 \xAB\xA8\xEB\xEA\xE0\xBB.mp3") << "Песня №1 «Ёлка».mp3";
        QTest::newRow("DOS 866")
            << QByteArray("\x8A\xA8\xAD\xAE - \x83\xE0\xE3\xAF\xAF\xA0 \xAA\xE0\xAE\xA2\xA8.mp3") << "Кино - Группа крови.mp3";
        QTest::newRow("DOS 866 small letters")
            << QByteArray("04 \xA7\xA2\xA5\xA7\xA4\xA0 \xAF\xAE \xA8\xAC\xA5\xAD\xA8 \xE1\xAE\xAB\xAD\xE6\xA5.mp3")
            << "04 звезда по имени солнце.mp3";
        QTest::newRow("DOS 866 capitals") << QByteArray("\x8F\x90\x8E\x85\x8A\x92.DOC") << "ПРОЕКТ.DOC";
        QTest::newRow("KOI8-R") << QByteArray("\xE1\xD2\xC9\xD1 - \xF5\xCC\xC9\xC3\xC1 \xD2\xCF\xDA.mp3")
                                << "Ария - Улица роз.mp3";
        QTest::newRow("KOI8-R small letters") << QByteArray("\xCF\xD3\xC5\xCE\xD8.txt") << "осень.txt";
        QTest::newRow("KOI8-R capitals") << QByteArray("\xFE\xE9\xF4\xE1\xEA.\xF4\xE8\xF4") << "ЧИТАЙ.ТХТ";
        QTest::newRow("Latin-1") << QByteArray("caf\xE9.txt") << "caf\uFFFD.txt";
        QTest::newRow("truncated UTF-8") << QByteArray("\xD0\x9F\xD1\x80\xD0.mp3") << "Пр\uFFFD.mp3";
        QTest::newRow("Windows-1251 short small letters") << QByteArray("\xF4\xEE\xF2\xEE.htm") << "фото.htm";
        QTest::newRow("no text in any") << QByteArray("\xB0\xB1.bin") << "\uFFFD\uFFFD.bin";
    }
    void decodeFileName()
    {
        QFETCH(QByteArray, bytes);
        QTEST(DecodeFileName(bytes), "shown");
    }

    void score_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("score");
        QTest::newRow("no letters beyond ASCII") << "Track 01.mp3" << 0;
        QTest::newRow("common letters weigh most") << "он" << 7 + 6;
        QTest::newRow("rare letters weigh least") << "щэф" << 0 + 0 - 1;
        QTest::newRow("capital then small is fine") << "Он ОН" << 2 * (7 + 6);
        QTest::newRow("capital after small") << "оН" << 7 + 6 - 8;
        QTest::newRow("word of two alphabets") << "cafй" << 2 - 8;
        QTest::newRow("long word without a vowel") << "ТНРН" << 6 + 6 + 5 + 6 - 8;
        QTest::newRow("Russian punctuation") << "№«»" << -3;
        QTest::newRow("letters of other alphabets") << "Ђљ" << -16;
        QTest::newRow("box drawing") << "╠═" << -16;
    }
    void score()
    {
        QFETCH(QString, text);
        QTEST(RussianTextScore(text), "score");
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
            FileWriteOut writeOut(folder, " ");
            result = writeOut.transfer({folder + legacy, "Кино", "mp3", true, mode});
        }
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(result.targetName, QString("Кино 1.mp3"));
        QMap<QByteArray, QByteArray> expected{{"Кино.mp3", "Кино.mp3"}, {"Кино 1.mp3", legacy}};
        if (mode == TransferMode::Copy) expected.insert(legacy, legacy);
        QCOMPARE(RawContents(folder), expected);
    }
};

QTEST_MAIN(LegacyNames)
#include "tst_legacy_names.moc"
