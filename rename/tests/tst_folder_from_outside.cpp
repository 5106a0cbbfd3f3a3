/*
 * Tests the ways a folder reaches the renamer other than picking it: paths given to
 * OpenCommandPaths, items dropped on three controls, paths handed over by later starts, and the
 * picker itself for names that are not UTF-8. Each test builds a RenamerFixture on a private home
 * and writes a five-field settings record. The fields are the source folder, the output folder and
 * the three dictionary texts. It then opens the window and checks the source box Label2, the
 * output box Label3, the list's byte path and selection, the record, and the recorded messages.
 */
#include <QLabel>
#include <QLineEdit>

#include <chrono>
#include <future>

#include "drop_urls.h"
#include "raw_name_files.h"

#include "decode_folder_path.h"
#include "folder_window.h"
#include "instance_channel.h"
#include "named_files.h"
#include "renamer_fixture.h"

namespace {
// Dictionary fields for the record; comparing them afterwards shows that a folder change leaves
// them as they were.
const QString kArtistWords = QStringLiteral("AC/DC\r\n");
const QString kSongWords = QStringLiteral("OK\r\n");
const QString kTranslatorWords = QStringLiteral("Jazz\r\n");
}  // namespace

// Folders that reach the renamer from outside its folder picker: a path of
// the command line or of a later start, and items dropped from a file manager.
class FolderFromOutsideTest : public QObject {
    Q_OBJECT

private slots:
    void pathOpensItsFolder_data();
    void pathOpensItsFolder();
    void missingPathKeepsTheFolders();
    void drops_data();
    void drops();
    void requestWaitsForAPendingRun();
    void legacyFolderEverywhere_data();
    void legacyFolderEverywhere();
    void startsCloseBehindSelectTogether();
    void filesOfTwoFoldersNameTheFolderUsed();
};

void FolderFromOutsideTest::pathOpensItsFolder_data()
{
    QTest::addColumn<QString>("given");  // below the home folder
    QTest::addColumn<QStringList>("selected");
    // A folder, with or without its final slash, selects nothing; a file opens its folder and
    // selects only that file.
    QTest::newRow("folder") << "Music" << QStringList();
    QTest::newRow("folder with a final slash") << "Music/" << QStringList();
    QTest::newRow("file") << "Music/b.mp3" << QStringList{"b.mp3"};
}

// The path is taken as a choice in the folder picker would be: the output
// folder follows in watch mode and the settings file records both.
void FolderFromOutsideTest::pathOpensItsFolder()
{
    QFETCH(QString, given);
    QFETCH(QStringList, selected);
    RenamerFixture f;
    const QString old = f.folder("old");
    f.writeSettings({old, old, kArtistWords, kSongWords, kTranslatorWords});
    const QString music = f.folder("Music");
    MakeFiles(music, {"a.mp3", "b.mp3", "c.mp3"});
    RenamerWindow* w = f.open();

    // The path goes in as bytes, the form a command line holds.
    kvero::OpenCommandPaths(w, *w, {QFile::encodeName(f.home() + given)}, kvero::MessageIcon::None);

    // Both boxes show the folder with a single final slash even when it was given without one.
    QCOMPARE(f.find<QLabel>("Label2")->text(), music);
    QCOMPARE(f.find<QLabel>("Label3")->text(), music);
    QCOMPARE(f.file1()->path(), QFile::encodeName(music));
    QCOMPARE(f.file1()->count(), 3);
    QStringList names;
    for (const kvero::FileList::Entry& entry : f.file1()->selectedEntries())
        names << entry.name;
    QCOMPARE(names, selected);
    // The record now holds the new folder in both folder fields and the dictionaries unchanged.
    QCOMPARE(f.readSettings(), QStringList({music, music, kArtistWords, kSongWords, kTranslatorWords}));
    QVERIFY(f.messages.texts.isEmpty());
}

// A path that does not exist gives one message naming it and changes neither the folders nor a
// byte of the settings file.
void FolderFromOutsideTest::missingPathKeepsTheFolders()
{
    RenamerFixture f;
    const QString old = f.folder("old");
    f.writeSettings({old, old, kArtistWords, kSongWords, kTranslatorWords});
    RenamerWindow* w = f.open();
    // Taken after the window opens, so only the path's handling could change it.
    const QByteArray before = kvero::ReadWholeFile(f.settingsPath()).value_or("");

    kvero::OpenCommandPaths(w, *w, {QFile::encodeName(f.home() + "gone")}, kvero::MessageIcon::None);

    QCOMPARE(f.messages.texts.size(), 1);
    QVERIFY2(f.messages.texts.first().contains(f.home() + "gone"), qPrintable(f.messages.texts.first()));
    QCOMPARE(f.find<QLabel>("Label2")->text(), old);
    QCOMPARE(f.file1()->path(), QFile::encodeName(old));
    QCOMPARE(kvero::ReadWholeFile(f.settingsPath()).value_or(""), before);
}

void FolderFromOutsideTest::drops_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("dropped");  // below the home folder, or a URL
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("source");  // below the home folder, after the drop
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("selected");
    const QStringList none;
    // The list and the source box take a folder for both boxes; the output box takes a folder only
    // for itself and refuses files. Mixed folders, two folders and web addresses are refused and
    // leave "old" everywhere.
    QTest::newRow("folder on the list") << "File1" << QStringList{"Music"} << true << "Music" << "Music" << none;
    QTest::newRow("folder on the source box")
        << "Label2" << QStringList{"Music"} << true << "Music" << "Music" << none;
    QTest::newRow("files of one folder on the list")
        << "File1" << QStringList{"Music/a.mp3", "Music/c.mp3"} << true << "Music" << "Music"
        << QStringList{"a.mp3", "c.mp3"};
    QTest::newRow("folder on the output box") << "Label3" << QStringList{"Music"} << true << "old" << "Music"
                                              << none;
    QTest::newRow("files on the output box") << "Label3" << QStringList{"Music/a.mp3"} << false << "old" << "old"
                                             << none;
    QTest::newRow("files of two folders") << "File1" << QStringList{"Music/a.mp3", "old/x.mp3"} << false << "old"
                                          << "old" << none;
    QTest::newRow("two folders") << "File1" << QStringList{"Music", "old"} << false << "old" << "old" << none;
    QTest::newRow("web address") << "File1" << QStringList{"https://example.org/a.mp3"} << false << "old"
                                 << "old" << none;
}

void FolderFromOutsideTest::drops()
{
    QFETCH(QString, target);
    QFETCH(QStringList, dropped);
    QFETCH(bool, taken);
    QFETCH(QString, source);
    QFETCH(QString, output);
    QFETCH(QStringList, selected);
    RenamerFixture f;
    const QString old = f.folder("old");
    MakeFiles(old, {"x.mp3"});
    f.writeSettings({old, old, kArtistWords, kSongWords, kTranslatorWords});
    MakeFiles(f.folder("Music"), {"a.mp3", "b.mp3", "c.mp3"});
    f.open();
    QStringList paths;
    // An item with a colon is passed as it stands, as a URL; the rest are joined to the home
    // folder.
    for (const QString& item : dropped)
        paths << (item.contains(u':') ? item : f.home() + item);
    // On the list, the drop goes to its viewport, the widget of a scroll area that receives the
    // drag events.
    QWidget* on = target == u"File1" ? f.file1()->viewport() : f.find(target);

    const auto [accepted, action] = DropUrls(on, paths);

    QCOMPARE(accepted, taken);
    // A file manager told "moved" would delete the dragged items.
    if (accepted)
        QVERIFY(action == Qt::CopyAction || action == Qt::LinkAction);
    // A refused drop must leave both boxes, the list and the record on "old".
    QCOMPARE(f.find<QLabel>("Label2")->text(), f.home() + source + "/");
    QCOMPARE(f.find<QLabel>("Label3")->text(), f.home() + output + "/");
    QCOMPARE(f.file1()->path(), QFile::encodeName(f.home() + source + "/"));
    QStringList names;
    for (const kvero::FileList::Entry& entry : f.file1()->selectedEntries())
        names << entry.name;
    QCOMPARE(names, selected);
    // Only the two folder fields are compared here; pathOpensItsFolder checks the dictionaries.
    QCOMPARE(f.readSettings().mid(0, 2), QStringList({f.home() + source + "/", f.home() + output + "/"}));
}

// A run works on the folder and selection of its button press: a folder that
// arrives before the pass is opened only after it.
void FolderFromOutsideTest::requestWaitsForAPendingRun()
{
    RenamerFixture f;
    const QString old = f.folder("old");
    MakeFiles(old, {"x.mp3"});
    f.writeSettings({old, old, kArtistWords, kSongWords, kTranslatorWords});
    const QString music = f.folder("Music");
    MakeFiles(music, {"a.mp3"});
    RenamerWindow* w = f.open();
    // The fixture sets Timer1 to zero; 300 ms keeps the pass pending long enough for the request
    // to arrive during it.
    w->findChild<QTimer*>("Timer1")->setInterval(300);
    // A replace of "x" by "y" on the selected x.mp3, which must turn it into y.mp3.
    f.find<QLineEdit>("Text1")->setText("x");
    f.find<QLineEdit>("Text2")->setText("y");
    f.select({"x.mp3"});
    f.click("Command2");

    kvero::OpenCommandPaths(w, *w, {QFile::encodeName(music + "a.mp3")}, kvero::MessageIcon::None);
    // Right after the request the source box still shows "old": the new folder waits for the pass.
    QCOMPARE(f.find<QLabel>("Label2")->text(), old);

    // Once the pass ends, the request is served: old holds y.mp3, Music is untouched, and a.mp3 is
    // the one selection.
    QTRY_COMPARE(f.find<QLabel>("Label2")->text(), music);
    QCOMPARE(RenamerFixture::filesIn(old), QStringList{"y.mp3"});
    QCOMPARE(RenamerFixture::filesIn(music), QStringList{"a.mp3"});
    QCOMPARE(f.file1()->selectedEntries().size(), 1);
}

// Each row pairs a folder name in raw bytes with the text the boxes must show; "way" picks the
// picker, a command-line folder, or two of its files.
void FolderFromOutsideTest::legacyFolderEverywhere_data()
{
    QTest::addColumn<QByteArray>("name");  // of the folder, as an old disk holds it
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QStringList>("selected");
    const QByteArray cp1251 = "legacy-\xCF\xE0\xEF\xEA\xE0";
    const QByteArray cp866 = "\x8F\xA0\xAF\xAA\xA0 \"866\"";
    const QStringList none;
    QTest::newRow("Windows-1251, folder picker") << cp1251 << "legacy-Папка" << "picker" << none;
    QTest::newRow("Windows-1251, command line") << cp1251 << "legacy-Папка" << "folder" << none;
    QTest::newRow("Windows-1251, several files") << cp1251 << "legacy-Папка" << "files"
                                                 << QStringList{"a.mp3", "c.mp3"};
    QTest::newRow("DOS 866, folder picker") << cp866 << "Папка \"866\"" << "picker" << none;
    QTest::newRow("DOS 866, several files") << cp866 << "Папка \"866\"" << "files" << QStringList{"a.mp3", "c.mp3"};
}

// A folder whose name is not UTF-8 is shown decoded, listed, written to the
// settings file byte for byte, read back at the next start, and renamed in.
void FolderFromOutsideTest::legacyFolderEverywhere()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, shown);
    QFETCH(QString, way);
    QFETCH(QStringList, selected);
    RawTemporaryFolder raw;
    const QByteArray folder = raw.bytes() + name + '/';
    // mkdir on the byte path creates the name exactly as given, with no encoding step.
    QVERIFY(::mkdir(folder.constData(), 0755) == 0);
    // Each file holds its own name as content, so RawContents later shows which file became which.
    for (const char* file : {"a.mp3", "b.mp3", "c.mp3"})
        WriteRawFile(folder + file, file);
    RenamerFixture f;
    const QString old = f.folder("old");
    f.writeSettings({old, old, kArtistWords, kSongWords, kTranslatorWords});
    RenamerWindow* w = f.open();

    if (way == u"picker") {
        // The picker answers with the folder without its final slash; clicking the source box
        // opens the picker there.
        f.picked = folder.chopped(1);
        QTest::mouseClick(f.find("Label2"), Qt::LeftButton);
        QCOMPARE(f.pickerStarts, QByteArrayList{QFile::encodeName(old)});  // where its box pointed
    } else {
        QByteArrayList paths{folder.chopped(1)};
        if (way == u"files")
            paths = {folder + "a.mp3", folder + "c.mp3"};
        kvero::OpenCommandPaths(w, *w, paths, kvero::MessageIcon::None);
    }

    // Expected label text: the raw root as text, the decoded name and a final slash;
    // DecodeFolderPath must give the same for the bytes.
    const QString text = raw.path() + shown + '/';
    QCOMPARE(kvero::DecodeFolderPath(folder), text);
    QCOMPARE(f.find<QLabel>("Label2")->text(), text);
    QCOMPARE(f.find<QLabel>("Label3")->text(), text);
    QCOMPARE(f.file1()->path(), folder);
    QCOMPARE(f.file1()->count(), 3);
    QStringList names;
    for (const kvero::FileList::Entry& entry : f.file1()->selectedEntries())
        names << entry.name;
    QCOMPARE(names, selected);
    const QByteArray record = kvero::ReadWholeFile(f.settingsPath()).value_or("");
    // Both folder fields keep the folder's exact bytes, not a re-encoding of the shown text.
    QCOMPARE(kvero::ReadSettingsRecord(record, 5).bytes.mid(0, 2), QByteArrayList({folder, folder}));
    QVERIFY(f.messages.texts.isEmpty());

    // The next start reads the folder back.
    w->close();
    w = f.open();
    QCOMPARE(f.file1()->path(), folder);
    QCOMPARE(f.find<QLabel>("Label2")->text(), text);
    // The new start leaves the record byte for byte as it was.
    QCOMPARE(kvero::ReadWholeFile(f.settingsPath()).value_or(""), record);

    // And a run renames in it.
    f.find<QLineEdit>("Text1")->setText("a");
    f.find<QLineEdit>("Text2")->setText("z");
    f.select({"a.mp3"});
    f.process();
    QCOMPARE(f.messages.texts.size(), 1);
    QVERIFY2(f.messages.texts.first().contains("Обработка выбранных файлов произведена"), qPrintable(f.messages.texts.first()));
    // Only a.mp3 was renamed: z.mp3 holds its content, and b.mp3 and c.mp3 are untouched.
    QCOMPARE(RawContents(folder), (QMap<QByteArray, QByteArray>{{"z.mp3", "a.mp3"}, {"b.mp3", "b.mp3"},
                                                               {"c.mp3", "c.mp3"}}));
}

// A launcher that starts the program once per selected file: the files that
// later starts hand over close behind each other are selected together.
void FolderFromOutsideTest::startsCloseBehindSelectTogether()
{
    RawTemporaryFolder raw;
    const QByteArray folder = raw.bytes() + "legacy-\xCF\xE0\xEF\xEA\xE0/";
    QVERIFY(::mkdir(folder.constData(), 0755) == 0);
    for (const char* file : {"a.mp3", "b.mp3", "c.mp3", "d.mp3"})
        WriteRawFile(folder + file, file);
    RenamerFixture f;
    qputenv("XDG_RUNTIME_DIR", raw.bytes());
    RenamerWindow* w = f.open();
    // The first start opens the folder of a.mp3 and selects it; "rename" is the name the later
    // handovers use too.
    kvero::OpenFolderPaths("rename", *w, *w, {folder + "a.mp3"});
    for (const QByteArrayList& paths : {QByteArrayList{folder + "c.mp3"}, QByteArrayList{folder + "d.mp3"}}) {
        // From another thread, as from another process: this one must answer.
        std::future<int> handed =
            std::async(std::launch::async, [paths] { return kvero::HandToRunningCopy("rename", paths); });
        QTRY_VERIFY(handed.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
        // Zero is the result expected for a handover the running copy took.
        QCOMPARE(handed.get(), 0);
    }
    QStringList names;
    // c.mp3 and d.mp3 join a.mp3 rather than replacing it: three selected, in list order.
    QTRY_COMPARE(f.file1()->selectedCount(), 3);
    for (const kvero::FileList::Entry& entry : f.file1()->selectedEntries())
        names << entry.name;
    QCOMPARE(names, QStringList({"a.mp3", "c.mp3", "d.mp3"}));
    QCOMPARE(f.file1()->path(), folder);
    QVERIFY(f.messages.texts.isEmpty());
}

// Files of another folder than the first file's are left out and named,
// together with the folder that was opened.
void FolderFromOutsideTest::filesOfTwoFoldersNameTheFolderUsed()
{
    RenamerFixture f;
    const QString old = f.folder("old");
    MakeFiles(old, {"x.mp3"});
    const QString music = f.folder("Music");
    MakeFiles(music, {"a.mp3", "b.mp3"});
    RenamerWindow* w = f.open();
    // Start messages are cleared, so only the command line's message counts.
    f.messages.clear();
    // The first path decides the folder: Music is opened and old's x.mp3 is left out.
    kvero::OpenCommandPaths(w, *w, {QFile::encodeName(music + "b.mp3"), QFile::encodeName(old + "x.mp3")},
                            kvero::MessageIcon::None);
    QCOMPARE(f.file1()->path(), QFile::encodeName(music));
    QCOMPARE(f.file1()->selectedEntries().size(), 1);
    QCOMPARE(f.file1()->selectedEntries().first().name, QString("b.mp3"));
    QCOMPARE(f.messages.texts.size(), 1);
    // The message names the opened folder without its final slash, followed by a line break, and
    // the left-out file by its full path.
    QVERIFY2(f.messages.texts.first().contains(music.chopped(1) + "\n") && f.messages.texts.first().contains(old + "x.mp3"),
             qPrintable(f.messages.texts.first()));
}

// A full application object, since these tests open windows and run the event loop.
QTEST_MAIN(FolderFromOutsideTest)
#include "tst_folder_from_outside.moc"
