/*
 * Tests of the renamer window's state and settings, driven through RenamerFixture. Each test
 * builds a fresh fixture, may write a settings record first, opens the window, then clicks
 * controls by object name. It then checks labels, layout, the record read back by readSettings and
 * the messages gathered in f.messages. The record has five fields: source folder, output folder,
 * then the artist, song and translator dictionaries. f.picked sets what the next click on Label2
 * or Label3 yields; an empty value or a path that is not a folder changes nothing.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <sys/stat.h>

#include "accessible_action.h"
#include "box_text.h"
#include "focus_order.h"

#include "named_files.h"
#include "renamer_fixture.h"
#include "settings_record.h"
#include "twips.h"

namespace {

// The artist dictionary written on a first start. Every word, the last one included, ends in
// "\r\n". The tests compare it byte for byte, so any change to the window's defaults must be made
// here as well.
const QString kArtistWords = "DJ\r\nFM\r\nGroove\r\nHi-Fi\r\nReflex\r\nSmash\r\nU-Key\r\nSky\r\n"
                             "O-Zone\r\nDemo\r\nVIP\r\n и \r\n с \r\n";
const QString kSongWords = "DJ\r\nremix\r\nFM\r\ndance\r\nmix\r\nfeat\r\nradio\r\nchart\r\n"
                           "simfonic\r\nversion\r\nfast\r\nedition\r\nclub\r\n";
// The song words, followed by the artist words from "Groove" on. It leaves out "DJ" and "FM",
// which the song words already hold, and also " и " and " с ".
const QString kTranslatorWords = kSongWords + "Groove\r\nHi-Fi\r\nReflex\r\nSmash\r\nU-Key\r\n"
                                              "Sky\r\nO-Zone\r\nDemo\r\nVIP\r\n";
// The tooltip of Label2 and Label3 until the user picks a folder. After a pick, the tooltip
// becomes the chosen path (see watchModeAndSourceChoice).
const QString kChooseFolder = " Щелчёк - выбор папки ";
// The message shown when the settings file cannot be created at all. settingsThatCannotBeSaved
// also checks its title.
const QString kCannotSave = "Для сохранения результатов Вам необходимы права администратора";

using Dictionary = RenamerWindow::Dictionary;

}  // namespace

class RenamerWindowTest : public QObject {
    Q_OBJECT
private slots:
    void firstStart();
    void damagedSettingsFile_data();
    void damagedSettingsFile();
    void vanishedSourceFolder();
    void settingsThatCannotBeSaved_data();
    void settingsThatCannotBeSaved();
    void layoutPerOperation_data();
    void layoutPerOperation();
    void insertKindPanel_data();
    void insertKindPanel();
    void trackModeControls_data();
    void trackModeControls();
    void watchModeAndSourceChoice();
    void outputFolderChoice_data();
    void outputFolderChoice();
    void cancelledChoiceWritesNothing();
    void closingSavesDictionaries();
    void settingsWindowTexts_data();
    void settingsWindowTexts();
};

// With no settings file, the window writes the defaults: home as both folders and the three
// default dictionaries.
void RenamerWindowTest::firstStart()
{
    RenamerFixture f;
    MakeFiles(f.home(), {"b.mp3", "a.mp3"});
    RenamerWindow* w = f.open();

    QCOMPARE(f.readSettings(),
             QStringList({f.home(), f.home(), kArtistWords, kSongWords, kTranslatorWords}));
    QCOMPARE(w->windowTitle(), "     KVERO Renamer v.2.6");
    for (const QString label : {"Label2", "Label3"}) {
        QCOMPARE(f.find<QLabel>(label)->text(), f.home());
        QCOMPARE(f.find<QLabel>(label)->toolTip(), kChooseFolder);
    }
    // Source and output are the same folder, so the delete-sources box stays hidden.
    QVERIFY(f.find("Check1")->isHidden());
    QCOMPARE(w->dictionaryText(Dictionary::Artist), kArtistWords);
    QCOMPARE(w->dictionaryText(Dictionary::Song), kSongWords);
    QCOMPARE(w->dictionaryText(Dictionary::Translator), kTranslatorWords);
    // The first operation and the replace kind are chosen at start.
    QVERIFY(f.find<QAbstractButton>("Option2(0)")->isChecked());
    QVERIFY(f.find<QAbstractButton>("Option1(0)")->isChecked());
    // The settings button is disabled for operation 0 (see the "start" row of layoutPerOperation).
    QVERIFY(!f.find("Command4")->isEnabled());
    // Green means watch mode is on; watchModeAndSourceChoice turns it red by clicking.
    QCOMPARE(f.find("Label11")->palette().color(QPalette::Window), QColor(0, 128, 0));
    QCOMPARE(f.file1()->path(), QFile::encodeName(f.home()));
    QCOMPARE(f.file1()->count(), 2);
    // "b.mp3" was made first, yet row 0 is "a.mp3": the list is ordered by name, not by creation.
    QCOMPARE(testsupport::ListedName(*f.file1(), 0), "a.mp3");
    QVERIFY(f.messages.texts.isEmpty());

    // The list stays on the source folder and a double click selects every file.
    f.file1()->setPath(QFile::encodeName(f.folder("elsewhere")));
    // The list refuses to move off the source folder: setPath to another folder leaves the path at
    // home.
    QCOMPARE(f.file1()->path(), QFile::encodeName(f.home()));
    const QPoint first = testsupport::RowRect(*f.file1(), 0).center();
    // A single click selects one row; the double click after it must select both files.
    QTest::mouseClick(f.file1()->viewport(), Qt::LeftButton, {}, first);
    QTest::mouseDClick(f.file1()->viewport(), Qt::LeftButton, {}, first);
    QCOMPARE(f.file1()->selectedCount(), 2);
}

void RenamerWindowTest::damagedSettingsFile_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("foldersKept");
    // The third field opens a quote that never closes, yet the two folder fields before it are
    // still used. "%1" is replaced by the music folder below.
    QTest::newRow("unclosed quote") << QByteArray("\"%1\",\"%1\",\"DJ\r\n") << true;
    QTest::newRow("two fields") << QByteArray("\"%1\",\"%1\"\r\n") << true;
    // Neither row has a readable folder field, so both folders fall back to home.
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("binary") << QByteArray("\x00\x01\xff\xfe", 4) << false;
}

// A damaged file is used as far as it can be read and stays untouched until
// the user changes something.
void RenamerWindowTest::damagedSettingsFile()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, foldersKept);
    RenamerFixture f;
    const QString music = f.folder("music");
    data.replace("%1", music.toUtf8());
    QDir().mkpath(QFileInfo(f.settingsPath()).path());
    // Raw bytes are written so that the window reads exactly this damage.
    QVERIFY(kvero::WriteWholeFile(f.settingsPath(), data));

    RenamerWindow* w = f.open();
    const QString expected = foldersKept ? music : f.home();
    QCOMPARE(f.find<QLabel>("Label2")->text(), expected);
    QCOMPARE(f.find<QLabel>("Label3")->text(), expected);
    QCOMPARE(f.file1()->path(), QFile::encodeName(expected));
    // In every row, even when the folders are kept, the song dictionary falls back to its default.
    QCOMPARE(w->dictionaryText(Dictionary::Song), kSongWords);
    QCOMPARE(w->runOptions().operation, RenameOperation::InsertReplace);
    // The damaged bytes stay in place: opening the window does not rewrite the file.
    QCOMPARE(kvero::ReadWholeFile(f.settingsPath()).value(), data);
    QVERIFY(f.messages.texts.isEmpty());
}

void RenamerWindowTest::vanishedSourceFolder()
{
    RenamerFixture f;
    // The source folder does not exist, while "out" does.
    f.writeSettings({f.home() + "gone/", f.folder("out"), "Ю\r\n", "Я\r\n", "Ж\r\n"});
    RenamerWindow* w = f.open();

    QCOMPARE(f.find<QLabel>("Label2")->text(), f.home());
    // The output folder also falls back to home, although "out" exists.
    QCOMPARE(f.find<QLabel>("Label3")->text(), f.home());
    // The record is rewritten with home twice, and the dictionaries read from it are kept.
    QCOMPARE(f.readSettings(), QStringList({f.home(), f.home(), "Ю\r\n", "Я\r\n", "Ж\r\n"}));
    QCOMPARE(w->dictionaryText(Dictionary::Artist), "Ю\r\n");
}

void RenamerWindowTest::settingsThatCannotBeSaved_data()
{
    QTest::addColumn<QString>("blocker");
    // Both kinds of row get a message at open; the flag only picks which text:
    // UnusableSettingsText or kCannotSave.
    QTest::addColumn<bool>("toldAtStart");  // that the file is not used; else that nothing can be saved
    QTest::newRow("file cannot be created") << "settings folder is a file" << false;
    QTest::newRow("folder in place of the file") << "folder" << true;
    QTest::newRow("FIFO in place of the file") << "fifo" << true;
    QTest::newRow("link in place of the file") << "link" << true;
}

// The user is told once per start, and the window comes up all the same; a
// rename.log that is not a regular file of ours is never read or replaced.
void RenamerWindowTest::settingsThatCannotBeSaved()
{
    QFETCH(QString, blocker);
    QFETCH(bool, toldAtStart);
    RenamerFixture f;
    // The folder that holds rename.log. A local named kvero does not hide the namespace in
    // "kvero::" below, because name lookup before "::" considers only namespaces and types.
    const QString kvero = QFileInfo(f.settingsPath()).path();
    const QString elsewhere = f.folder("elsewhere") + "rename.log";
    // A valid record in another folder, used as the link target. Label2 staying at home shows it
    // is never read, and the check at the end shows it is never replaced.
    const QByteArray record = "\"" + f.folder("elsewhere").toUtf8() + "\",\"/\",\"A\",\"B\",\"C\"\r\n";
    QVERIFY(kvero::WriteWholeFile(elsewhere, record));
    QDir().mkpath(QFileInfo(kvero).path());
    if (blocker == "settings folder is a file") {
        // A regular file named kvero takes the place of the settings folder, so the folder cannot
        // be created.
        MakeFiles(QFileInfo(kvero).path() + "/", {"kvero"});
    } else if (blocker == "folder") {
        QDir().mkpath(f.settingsPath());
    } else if (blocker == "fifo") {
        QDir().mkpath(kvero);
        // A FIFO, mode 0600, in place of the settings file; mkfifo must succeed for the test to
        // mean anything.
        QCOMPARE(::mkfifo(QFile::encodeName(f.settingsPath()).constData(), 0600), 0);
    } else {
        QDir().mkpath(kvero);
        QVERIFY(QFile::link(elsewhere, f.settingsPath()));
    }
    RenamerWindow* w = f.open();
    const QStringList told{toldAtStart ? kvero::UnusableSettingsText(f.settingsPath()) : kCannotSave};
    QCOMPARE(f.messages.texts, told);
    // Defaults are used in every row, including the link row, whose target holds another folder.
    QCOMPARE(f.find<QLabel>("Label2")->text(), f.home());
    QCOMPARE(w->dictionaryText(Dictionary::Artist), kArtistWords);

    // Two folder choices and closing the window would each normally save the record.
    f.picked = QFile::encodeName(f.folder("a"));
    QTest::mouseClick(f.find("Label2"), Qt::LeftButton);
    QTest::mouseClick(f.find("Label3"), Qt::LeftButton);
    w->close();
    // No second message: the user is told once per start, however many saves fail.
    QCOMPARE(f.messages.texts, told);
    if (!toldAtStart)
        QCOMPARE(f.messages.titles, QStringList({" Оповещение системы безопасности Windows"}));
    // value_or("gone") makes a removed target fail the comparison rather than abort the test.
    QCOMPARE(kvero::ReadWholeFile(elsewhere).value_or("gone"), record);
    const QFileInfo after(f.settingsPath());
    // Whatever blocked the file is left as it was.
    QCOMPARE(after.isSymLink(), blocker == "link");
    QCOMPARE(after.isDir(), blocker == "folder");
}

// Heights and tops are in twips, the unit the window's layout uses; TwipsToPixels converts them at
// compare time.
void RenamerWindowTest::layoutPerOperation_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QStringList>("panels");
    QTest::addColumn<int>("fileListHeight");
    QTest::addColumn<int>("buttonRowTop");
    QTest::addColumn<int>("windowHeight");
    QTest::addColumn<bool>("settingsEnabled");
    QTest::addColumn<bool>("outputShown");

    QTest::newRow("start") << QStringList() << QStringList{"Frame4"} << 3930 << 3780 << 4695
                           << false << true;
    // The insert kinds hide the search field, so the list shrinks from 3930 to 3540 twips and the
    // window from 4695 to 4305.
    QTest::newRow("0, insert at start") << QStringList{"Option1(1)"} << QStringList{"Frame4"}
                                        << 3540 << 3300 << 4305 << false << true;
    // Leaving for operation 3 and coming back keeps the insert-at-end layout.
    QTest::newRow("0, insert at end, via 3") << QStringList{"Option1(2)", "Option2(3)", "Option2(0)"}
                                             << QStringList{"Frame4"} << 3540 << 3300 << 4305
                                             << false << true;
    QTest::newRow("0, replace again") << QStringList{"Option1(2)", "Option1(0)"}
                                      << QStringList{"Frame4"} << 3930 << 3780 << 4695 << false
                                      << true;
    QTest::newRow("1") << QStringList{"Option2(1)"} << QStringList{"Frame8", "Frame2"} << 4320
                       << 4155 << 5070 << true << true;
    // With Check2 and Check3 both cleared, the settings button is disabled for operation 1. The
    // next rows show the order of clearing does not matter, and checking Check2 again enables it.
    QTest::newRow("1 without dictionaries") << QStringList{"Check2", "Check3", "Option2(1)"}
                                            << QStringList{"Frame8", "Frame2"} << 4320 << 4155
                                            << 5070 << false << true;
    QTest::newRow("1, dictionaries cleared one by one")
        << QStringList{"Option2(1)", "Check3", "Check2"} << QStringList{"Frame8", "Frame2"} << 4320
        << 4155 << 5070 << false << true;
    QTest::newRow("1, a dictionary checked again")
        << QStringList{"Option2(1)", "Check3", "Check2", "Check2"} << QStringList{"Frame8", "Frame2"}
        << 4320 << 4155 << 5070 << true << true;
    QTest::newRow("2") << QStringList{"Option2(2)"} << QStringList{"Frame5"} << 3345 << 3150
                       << 4110 << false << true;
    QTest::newRow("3") << QStringList{"Option2(3)"} << QStringList{"Frame6"} << 2955 << 2790
                       << 3705 << false << true;
    QTest::newRow("4") << QStringList{"Option2(4)"} << QStringList{"Frame7"} << 2955 << 2790
                       << 3705 << true << true;
    // Operation 4 keeps the settings button enabled even with Check4 cleared.
    QTest::newRow("4 without dictionary") << QStringList{"Option2(4)", "Check4"}
                                          << QStringList{"Frame7"} << 2955 << 2790 << 3705 << true
                                          << true;
    // Operation 5 hides the output-folder controls; the next row shows they come back on leaving
    // it.
    QTest::newRow("5") << QStringList{"Option2(5)"} << QStringList{"Frame9"} << 4320 << 4155
                       << 5070 << false << false;
    QTest::newRow("5 then 2") << QStringList{"Option2(5)", "Option2(2)"} << QStringList{"Frame5"}
                              << 3345 << 3150 << 4110 << false << true;
}

// Output and source folders differ here, so "Удалить исходные файлы" shows
// wherever the output-folder controls do.
void RenamerWindowTest::layoutPerOperation()
{
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, panels);
    QFETCH(int, fileListHeight);
    QFETCH(int, buttonRowTop);
    QFETCH(int, windowHeight);
    QFETCH(bool, settingsEnabled);
    QFETCH(bool, outputShown);
    RenamerFixture f;
    f.writeSettings({f.home(), f.folder("out"), kArtistWords, kSongWords, kTranslatorWords});
    RenamerWindow* w = f.open();
    for (const QString& name : clicks)
        f.click(name);

    for (const QString panel : {"Frame4", "Frame8", "Frame2", "Frame5", "Frame6", "Frame7", "Frame9"})
        QCOMPARE(f.find(panel)->isVisible(), panels.contains(panel));
    QCOMPARE(f.file1()->height(), TwipsToPixels(fileListHeight));
    QCOMPARE(f.find("Frame3")->y(), TwipsToPixels(buttonRowTop));
    // The window's own height excludes its caption and borders.
    QCOMPARE(w->height(), TwipsToPixels(windowHeight - kCaptionAndBordersTwips));
    // Minimum and maximum size are equal, so the window has a fixed size.
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QCOMPARE(f.find("Command4")->isEnabled(), settingsEnabled);
    for (const QString control : {"Label3", "Label4", "Label11", "Check1"})
        QCOMPARE(f.find(control)->isVisible(), outputShown);
    QVERIFY(f.find("Frame3")->geometry().bottom() < w->height());
    QVERIFY(f.file1()->geometry().bottom() < w->height());
    // FocusOrderFaults lists any tab-order problems; the test prints them on failure.
    const QStringList faults = FocusOrderFaults(w);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(", ")));
}

void RenamerWindowTest::insertKindPanel_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("text2Top");
    QTest::addColumn<QString>("text2ToolTip");
    const QString replaceTip = " Введите текст, которым заменяется найденный в имени файла текст ";
    const QString insertTip = " Введите текст, который нужно вставить в имя файла ";
    QTest::newRow("replace") << 0 << "Какой текст заменить ?" << 1080 << replaceTip;
    QTest::newRow("at start") << 1 << "Введите вставляемый текст" << 540 << insertTip;
    QTest::newRow("at end") << 2 << "Введите вставляемый текст" << 540 << insertTip;
}

void RenamerWindowTest::insertKindPanel()
{
    QFETCH(int, kind);
    QFETCH(QString, caption);
    QFETCH(int, text2Top);
    QFETCH(QString, text2ToolTip);
    RenamerFixture f;
    RenamerWindow* w = f.open();
    // The kind is first set to something else, so that the second click is a real change. Replace
    // goes through kind 2, and the others go through kind 0.
    f.click(kind == 0 ? "Option1(2)" : "Option1(0)");
    f.click(QString("Option1(%1)").arg(kind));

    // Kind 0, 1 and 2 map to the InsertKind values of the same number.
    QCOMPARE(w->runOptions().insertKind, InsertKind(kind));
    QCOMPARE(f.find<QLabel>("Label5")->text(), caption);
    QCOMPARE(f.find("Text2")->y(), TwipsToPixels(text2Top));
    QCOMPARE(f.find("Text2")->toolTip(), text2ToolTip);
    QCOMPARE(f.find("Text1")->isVisible(), kind == 0);
    QCOMPARE(f.find("Label6")->isVisible(), kind == 0);
    // After a kind is chosen, the focus moves to Command3.
    QCOMPARE(w->focusWidget(), f.find("Command3"));
    QVERIFY(f.find("Frame4")->geometry().bottom() < f.find("Frame3")->y());
}

void RenamerWindowTest::trackModeControls_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<bool>("adding");
    QTest::newRow("start") << QStringList() << false;
    QTest::newRow("add numbers") << QStringList{"Option6(1)"} << true;
    QTest::newRow("strip again") << QStringList{"Option6(1)", "Option6(0)"} << false;
}

// The controls of the two modes share one place; only the chosen mode's show.
void RenamerWindowTest::trackModeControls()
{
    QFETCH(QStringList, clicks);
    QFETCH(bool, adding);
    RenamerFixture f;
    RenamerWindow* w = f.open();
    // Operation 2 shows Frame5, which holds the track-number controls.
    f.click("Option2(2)");
    for (const QString& name : clicks)
        f.click(name);

    QCOMPARE(w->runOptions().trackMode, adding ? kvero::TrackMode::AddNumbers : kvero::TrackMode::StripLeading);
    QCOMPARE(f.find("Label8")->isVisible(), !adding);
    QCOMPARE(f.find("Text3")->isVisible(), !adding);
    for (const QString name : {"Label10", "Text5", "Text9", "Text6", "Text10"})
        QCOMPARE(f.find(name)->isVisible(), adding);
    // Label8 and Label10 use one geometry; only the one for the chosen mode is visible.
    QCOMPARE(f.find("Label8")->geometry(), f.find("Label10")->geometry());
    const QStringList row = {"Text5", "Text9", "Text6", "Text10"};
    for (qsizetype i = 0; i < row.size(); ++i) {
        // The four add-number fields share Text3's line. Each starts at or past the right edge of
        // the one before it; right() is the last pixel, so adjacent fields may touch.
        QCOMPARE(f.find(row[i])->y(), f.find("Text3")->y());
        if (i > 0)
            QVERIFY(f.find(row[i])->x() >= f.find(row[i - 1])->geometry().right());
    }
    QVERIFY(f.find("Frame5")->geometry().bottom() < f.find("Frame3")->y());
}

void RenamerWindowTest::watchModeAndSourceChoice()
{
    RenamerFixture f;
    RenamerWindow* w = f.open();
    auto* label11 = f.find("Label11");
    // A click on Label11 turns watch mode off, shown in red.
    QTest::mouseClick(label11, Qt::LeftButton);
    QCOMPARE(label11->palette().color(QPalette::Window), QColor(192, 0, 0));
    QCOMPARE(label11->toolTip(), " Выключен режим слежения за изменением исходной папки ");

    // Watch mode off: only the source folder moves.
    const QString a = f.folder("a");
    MakeFiles(a, {"x.mp3"});
    // The picked path has no trailing slash, yet the label shows the folder with one.
    f.picked = QFile::encodeName(a.chopped(1));
    QTest::mouseClick(f.find("Label2"), Qt::LeftButton);
    QCOMPARE(f.find<QLabel>("Label2")->text(), a);
    QCOMPARE(f.find("Label2")->toolTip(), a);
    // With watch mode off, the output folder stays where it was.
    QCOMPARE(f.find<QLabel>("Label3")->text(), f.home());
    QCOMPARE(f.file1()->path(), QFile::encodeName(a));
    QCOMPARE(testsupport::ListedName(*f.file1(), 0), "x.mp3");
    QVERIFY(f.find("Check1")->isVisible());
    // A folder choice saves the record at once.
    QCOMPARE(f.readSettings().mid(0, 2), QStringList({a, f.home()}));

    // Watch mode on again, by a screen reader: the output folder follows.
    QVERIFY(AccessiblePress(label11));
    QTRY_COMPARE(label11->palette().color(QPalette::Window), QColor(0, 128, 0));
    QCOMPARE(label11->toolTip(), " Включён режим слежения за изменением исходной папки ");
    // The accessible name is the tooltip without its padding spaces.
    QCOMPARE(QAccessible::queryAccessibleInterface(label11)->text(QAccessible::Name),
             "Включён режим слежения за изменением исходной папки");
    // Turning watch mode on does not move the output folder by itself; the next source choice
    // does.
    QCOMPARE(f.find<QLabel>("Label3")->text(), f.home());
    const QString b = f.folder("b");
    f.picked = QFile::encodeName(b);
    QVERIFY(AccessiblePress(f.find("Label2")));
    QTRY_COMPARE(f.find<QLabel>("Label3")->text(), b);
    QCOMPARE(f.find("Label3")->toolTip(), b);
    // Source and output are equal again, so the delete-sources box hides.
    QVERIFY(f.find("Check1")->isHidden());
    QCOMPARE(f.readSettings().mid(0, 2), QStringList({b, b}));
    QCOMPARE(w->runOptions().operation, RenameOperation::InsertReplace);
}

void RenamerWindowTest::outputFolderChoice_data()
{
    QTest::addColumn<QString>("picked");
    QTest::addColumn<bool>("check1Shown");
    QTest::newRow("the source folder") << "Music" << false;
    QTest::newRow("another folder") << "out" << true;
    // The folders are compared with letter case: "music" counts as another folder than "Music".
    QTest::newRow("the source folder in other letters") << "music" << true;
}

void RenamerWindowTest::outputFolderChoice()
{
    QFETCH(QString, picked);
    QFETCH(bool, check1Shown);
    RenamerFixture f;
    const QString music = f.folder("Music");
    f.writeSettings({music, music, kArtistWords, kSongWords, kTranslatorWords});
    f.open();
    const QString chosen = f.folder(picked);
    f.picked = QFile::encodeName(chosen);
    // A click on Label3 chooses the output folder; the source folder and the list stay put.
    QTest::mouseClick(f.find("Label3"), Qt::LeftButton);

    QCOMPARE(f.find<QLabel>("Label3")->text(), chosen);
    QCOMPARE(f.find<QLabel>("Label2")->text(), music);
    QCOMPARE(f.file1()->path(), QFile::encodeName(music));
    QCOMPARE(f.find("Check1")->isVisible(), check1Shown);
    QCOMPARE(f.readSettings().mid(0, 2), QStringList({music, chosen}));
}

void RenamerWindowTest::cancelledChoiceWritesNothing()
{
    RenamerFixture f;
    f.open();
    // The record is removed first, so any write would recreate it.
    QVERIFY(QFile::remove(f.settingsPath()));
    // An empty pick is a cancelled choice.
    f.picked = "";
    QTest::mouseClick(f.find("Label2"), Qt::LeftButton);
    QTest::mouseClick(f.find("Label3"), Qt::LeftButton);
    // A path that is not a folder is refused, like a cancel.
    f.picked = QFile::encodeName(f.home() + "not-a-folder");
    QTest::mouseClick(f.find("Label2"), Qt::LeftButton);

    QVERIFY(!QFile::exists(f.settingsPath()));
    QCOMPARE(f.find<QLabel>("Label2")->text(), f.home());
    QCOMPARE(f.find<QLabel>("Label3")->text(), f.home());
    QCOMPARE(f.find("Label2")->toolTip(), kChooseFolder);
}

// Folder choices write the dictionaries as last saved; closing writes the
// current ones, normalised.
void RenamerWindowTest::closingSavesDictionaries()
{
    RenamerFixture f;
    RenamerWindow* w = f.open();
    // Blank lines at the end, and an empty translator text, test normalisation when the record is
    // saved.
    w->setDictionaryText(Dictionary::Artist, "Abba\r\n\r\n\r\n");
    w->setDictionaryText(Dictionary::Translator, "");
    f.picked = QFile::encodeName(f.folder("a"));
    QTest::mouseClick(f.find("Label2"), Qt::LeftButton);
    // The folder choice saves the last saved artist text, not the edit.
    QCOMPARE(f.readSettings().at(2), kArtistWords);

    w->close();
    // Closing drops the trailing blank lines, and turns the empty translator text into a single
    // "\r\n".
    QCOMPARE(f.readSettings(), QStringList({f.folder("a"), f.folder("a"), "Abba\r\n", kSongWords, "\r\n"}));
    // The window takes back the normalised text as well.
    QCOMPARE(w->dictionaryText(Dictionary::Artist), "Abba\r\n");
}

void RenamerWindowTest::settingsWindowTexts_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<int>("dictionary");
    QTest::addColumn<QString>("end");  // "run", "close", or "close while open"
    QTest::addColumn<QString>("word");  // the holder's one word at the start

    QTest::newRow("artist, next run") << "Option2(1)" << "Text2" << int(Dictionary::Artist) << "run" << "Abba";
    QTest::newRow("song, closing") << "Option2(1)" << "Text3" << int(Dictionary::Song) << "close" << "Abba";
    QTest::newRow("translator, next run") << "Option2(4)" << "Text4" << int(Dictionary::Translator)
                                          << "run" << "Abba";
    QTest::newRow("artist, closing while open") << "Option2(1)" << "Text2" << int(Dictionary::Artist)
                                                << "close while open" << "Abba";
    // The no-break space must survive normalisation as part of the word.
    QTest::newRow("no-break space kept") << "Option2(1)" << "Text3" << int(Dictionary::Song) << "run"
                                         << QString::fromUtf8("Sky\u00a0FM");
}

// "Настройка" shows the holder's text; closing the settings window hands the
// edit back, normalised, and the next run or the closing of the main window
// saves it. A folder choice before that still saves the old text, and a
// settings window still open when the main window closes misses the write.
void RenamerWindowTest::settingsWindowTexts()
{
    QFETCH(QString, operation);
    QFETCH(QString, editor);
    QFETCH(int, dictionary);
    QFETCH(QString, end);
    QFETCH(QString, word);
    const auto which = Dictionary(dictionary);
    // The record field of the dictionary; this relies on Artist, Song and Translator being 0, 1
    // and 2, in record order.
    const int field = 2 + dictionary;
    RenamerFixture f;
    RenamerWindow* w = f.open();
    w->setDictionaryText(which, word + "\r\n");
    f.click(operation);
    // The settings button opens Form3 for the current operation.
    f.click("Command4");
    auto* form3 = f.find("Form3");
    QVERIFY(form3->isVisible());
    // A tool window of the main window, beside the controls it follows.
    QVERIFY(form3->windowFlags().testFlag(Qt::Tool));
    QCOMPARE(form3->parentWidget(), w);
    QVERIFY(form3->screen()->availableGeometry().contains(form3->frameGeometry()));
    // Form3 must not cover any visible dictionary box or the button that opened it.
    for (const char* name : {"Check2", "Check3", "Check4", "Command4"}) {
        const QWidget* control = f.find(name);
        if (control->isVisible())
            QVERIFY(!form3->frameGeometry().intersects(QRect(control->mapToGlobal(QPoint()), control->size())));
    }
    auto* text = form3->findChild<QPlainTextEdit*>(editor);
    QVERIFY(text->isVisible());
    QCOMPARE(kvero::BoxText(text), word + "\r\n");
    // LF line ends plus blank lines; closing Form3 turns these into CRLF without the blank lines.
    text->setPlainText(word + "\nVIP\n\n\n");

    if (end == "close while open") {
        // Form3 closes with the main window. The window's text takes the edit, but the record
        // written at close still holds the old word.
        w->close();
        QVERIFY(!form3->isVisible());
        QCOMPARE(f.readSettings().at(field), word + "\r\n");
        QCOMPARE(w->dictionaryText(which), word + "\r\nVIP\r\n");
        return;
    }
    form3->close();
    QCOMPARE(w->dictionaryText(which), word + "\r\nVIP\r\n");
    f.picked = QFile::encodeName(f.folder("a"));
    // The window already holds the edit, yet the folder choice writes the text as last saved. That
    // is the default, not even the word set above.
    QTest::mouseClick(f.find("Label2"), Qt::LeftButton);
    const QString startWords[] = {kArtistWords, kSongWords, kTranslatorWords};
    QCOMPARE(f.readSettings().at(field), startWords[dictionary]);
    if (end == "run")
        f.process();
    else
        w->close();
    QCOMPARE(f.readSettings().at(field), word + "\r\nVIP\r\n");
}

QTEST_MAIN(RenamerWindowTest)
#include "tst_renamer_window.moc"
