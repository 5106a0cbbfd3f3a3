#include <QtTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "needs_root.h"
#include "move_to_trash.h"
#include "raw_name_files.h"
#include "restore_from_trash.h"
#include "test_volume.h"

using namespace kvero;

// Files go to the trash of the volume that holds them and come back, whatever
// bytes their folder's name is made of; a trash someone else planted takes
// nothing.
namespace {

bool Exists(const QByteArray& path)
{
    struct stat st;
    return ::lstat(path.constData(), &st) == 0;
}

// The content of the file at `path`, or "<missing>".
QByteArray Content(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return RawContents(path.first(slash + 1)).value(path.mid(slash + 1), "<missing>");
}

}  // namespace

class MoveToTrashTest : public QObject {
    Q_OBJECT
    RawTemporaryFolder home_;

private slots:
    void initTestCase() { qputenv("XDG_DATA_HOME", home_.bytes() + "data"); }

    void trashedAndBack_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("home, folder named in Windows-1251") << "home";
        QTest::newRow("exFAT stick") << "exfat";
        QTest::newRow("NTFS disk, its .Trash-<uid> planted as a link") << "ntfs";
    }
    void trashedAndBack()
    {
        QFETCH(QString, where);
        std::optional<TestVolume> volume;
        QByteArray top = home_.bytes() + "files";
        if (where != "home") {
            volume.emplace(where, 64);
            if (!volume->ok()) SKIP_UNLESS_ROOT(qPrintable(volume->error()));
            top = QFile::encodeName(volume->path()).chopped(1);
        }
        // "Папка" in Windows-1251 where the volume takes such a name.
        const QByteArray folder = top + (where == "home" ? "/\xCF\xE0\xEF\xEA\xE0" : "/Папка");
        QVERIFY(::mkdir(top.constData(), 0755) == 0 || errno == EEXIST);
        QVERIFY(::mkdir(folder.constData(), 0755) == 0);
        const QByteArray name = where == "home" ? "\xCF\xE5\xF1\xED\xFF.txt" : "Песня.txt";
        const QByteArray file = folder + '/' + name;
        WriteRawFile(file, "song list");

        const QByteArray uid = QByteArray::number(::geteuid());
        const QByteArray victim = home_.bytes() + "victim";
        if (where == "ntfs") {
            QVERIFY(::mkdir(victim.constData(), 0755) == 0);
            QVERIFY(::symlink(victim.constData(), (top + "/.Trash-" + uid).constData()) == 0);
            QVERIFY(!MoveToTrash(file));
            QCOMPARE(Content(file), "song list");
            QVERIFY(QDir(QFile::decodeName(victim)).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
            return;
        }

        const std::optional<QByteArray> inTrash = MoveToTrash(file);
        QVERIFY(inTrash);
        const QByteArray trash = where == "home" ? home_.bytes() + "data/Trash"
                                                 : top + "/.Trash-" + uid;
        QCOMPARE(*inTrash, trash + "/files/" + name);
        QVERIFY(!Exists(file));
        QCOMPARE(Content(*inTrash), "song list");
        // The record names the file's place by its bytes: on another volume
        // from the volume's top, which stays right wherever it is mounted next.
        const QByteArray shown = where == "home" ? file : file.mid(top.size() + 1);
        const QByteArray record = Content(trash + "/info/" + name + ".trashinfo");
        QVERIFY2(record.startsWith("[Trash Info]\nPath=" + shown.toPercentEncoding("/") + "\nDeletionDate="),
                 record.constData());

        // A second file of the same name takes the next free name in the trash.
        WriteRawFile(file, "second");
        QCOMPARE(MoveToTrash(file).value_or(""), trash + "/files/" + name + ".2");

        QCOMPARE(RestoreFromTrash(*inTrash, file, false), 0);
        QCOMPARE(Content(file), "song list");
        QVERIFY(!Exists(trash + "/info/" + name + ".trashinfo"));
    }
};

QTEST_GUILESS_MAIN(MoveToTrashTest)
#include "tst_move_to_trash.moc"
