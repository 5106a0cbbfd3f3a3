#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include "needs_root.h"
#include "named_files.h"
#include "read_file.h"
#include "renamer_fixture.h"
#include "test_volume.h"

// The renamer's window on the file systems of sticks, cards and players
// (exFAT, FAT32) and of Windows partitions (NTFS), each a fresh volume of its
// own, driven as a user does: the names a Linux file system would get, except
// where the volume is blind to letter case, every file whole, once.
namespace {

QStringList Sorted(QStringList names)
{
    names.sort(Qt::CaseSensitive);
    return names;
}

}  // namespace

class RenamerOnVolumesTest : public QObject {
    Q_OBJECT

private slots:
    void passes_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("pass");
        for (const char* kind : {"exfat", "fat32", "ntfs"}) {
            for (const char* pass : {"letter case in place", "copy onto", "move onto"})
                QTest::addRow("%s: %s", kind, pass) << QString(kind) << QString(pass);
        }
    }

    void passes()
    {
        QFETCH(QString, kind);
        QFETCH(QString, pass);
        const TestVolume volume(kind, 64);
        if (!volume.ok()) SKIP_UNLESS_ROOT(qPrintable(volume.error()));
        const bool foldsCase = kind != "ntfs";
        RenamerFixture f;
        // The FUSE driver of FAT32 writes no names beyond ASCII.
        const QString stick = volume.path() + "Music/";
        QDir().mkpath(stick);

        if (pass == "letter case in place") {
            MakeFiles(stick, {"song.mp3", "other.mp3"});
            f.writeSettings({stick, stick, "DJ\r\n", "DJ\r\n", "DJ\r\n"});
            f.open();
            f.select({"song.mp3", "other.mp3"});
            f.find<QLineEdit>("Text1")->setText("s");
            f.find<QLineEdit>("Text2")->setText("S");
            f.process();
            QCOMPARE(f.messages.texts, QStringList{"      Обработка выбранных файлов произведена     "});
            QCOMPARE(Sorted(RenamerFixture::filesIn(stick)), Sorted({"other.mp3", "Song.mp3"}));
            QCOMPARE(testsupport::ReadText(stick + "Song.mp3"), "song.mp3");
        } else {
            // "X_B.mp3" on the stick takes the name "x_b.mp3" where letter case is one.
            const QString home = f.folder("in");
            MakeFiles(home, {"a.mp3", "b.mp3"});
            MakeFiles(stick, {"X_B.mp3"});
            f.writeSettings({home, stick, "DJ\r\n", "DJ\r\n", "DJ\r\n"});
            f.open();
            f.find<QCheckBox>("Check1")->setChecked(pass == "move onto");
            f.click("Option1(1)");
            f.find<QLineEdit>("Text1")->setText("");
            f.find<QLineEdit>("Text2")->setText("x_");
            f.select({"a.mp3", "b.mp3"});
            f.process();
            QCOMPARE(f.messages.texts, QStringList{"      Обработка выбранных файлов произведена     "});
            const QString second = foldsCase ? "x_b 1.mp3" : "x_b.mp3";
            QCOMPARE(Sorted(RenamerFixture::filesIn(stick)), Sorted({"x_a.mp3", "X_B.mp3", second}));
            QCOMPARE(testsupport::ReadText(stick + "x_a.mp3"), "a.mp3");
            QCOMPARE(testsupport::ReadText(stick + second), "b.mp3");
            QCOMPARE(testsupport::ReadText(stick + "X_B.mp3"), "X_B.mp3");
            QCOMPARE(RenamerFixture::filesIn(home).size(), pass == "copy onto" ? 2 : 0);
        }
        // Nothing hidden left on the stick: no staging folder, no probe.
        QCOMPARE(QDir(volume.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"Music"});
    }
};

QTEST_MAIN(RenamerOnVolumesTest)
#include "tst_renamer_on_volumes.moc"
