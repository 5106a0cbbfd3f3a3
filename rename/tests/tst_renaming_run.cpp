/*
 * Tests of renaming runs started from the window. Each test fills a home folder, or in and out
 * folders, with files whose content is their own name, unless CopyRun gives each its own bytes. It
 * sets the operation controls, selects files, and runs a pass with f.process or a press on
 * Command2. It then checks the closing message in f.messages, the names and content left on disk,
 * and the window's state afterwards. Some tests use the progress window Form2, Timer1, the run
 * journal and the staging folders of a killed run.
 */
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "raw_name_files.h"
#include "killed_run.h"
#include "named_files.h"
#include "read_file.h"
#include "progress_window.h"
#include "renamer_fixture.h"
#include "failure_line.h"
#include "run_journal.h"

namespace {

// The closing messages, padded with spaces and compared exactly.
const QString kDone = "      Обработка выбранных файлов произведена     ";
const QString kNothingSelected = "      Не выбран ни один из файлов     ";
const QString kNoSearchText = "      Не введён заменяемый текст     ";
const QString kNotAllProcessed = "      Не удалось обработать некоторые из выбранных файлов:     ";

// Text1 holds the search text and Text2 the text to insert or replace with.
void SetText(RenamerFixture& f, const QString& search, const QString& insert)
{
    f.find<QLineEdit>("Text1")->setText(search);
    f.find<QLineEdit>("Text2")->setText(insert);
}

// `count` files of 64 KB in `folder`, each of its own bytes, all selected
// once the window lists them: "Обработать" copies them into `out` as "x_" + name.
QStringList CopyRun(RenamerFixture& f, const QString& in, const QString& out, int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i) {
        // Names are padded to four digits, so list order is creation order: i = 7 gives
        // "f0007.mp3".
        names << QString("f%1.mp3").arg(i, 4, 10, QChar('0'));
        QFile file(in + names.last());
        if (!file.open(QIODevice::WriteOnly)) return {};
        // 64 KB of the byte i, then the name. The name keeps files distinct even when char(i)
        // wraps past 255 in the 400-file run.
        file.write(QByteArray(65536, char(i)) + names.last().toUtf8());
    }
    f.writeSettings({in, out, "DJ\r\n", "DJ\r\n", "DJ\r\n"});
    f.open();
    f.click("Option1(1)");
    // Insert at start with "x_", so "f0003.mp3" is copied as "x_f0003.mp3".
    SetText(f, "", "x_");
    f.file1()->selectAll();
    return names;
}

// The pass has begun on its files (or is over already).
bool Underway(const RenamerFixture& f)
{
    const auto* form2 = f.window()->findChild<kvero::ProgressWindow*>("Form2");
    return !form2 || form2->bar()->value() > 0;
}

// Every entry of `out` is a whole copy of its source in `in`.
void CheckWholeCopies(const QString& in, const QString& out)
{
    // Hidden entries are listed too, so a staged or half-written file under another name fails the
    // "x_" check.
    const QStringList entries = QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : entries) {
        QVERIFY2(name.startsWith("x_"), qPrintable(name));
        // mid(2) strips the "x_" to find the source's name.
        QCOMPARE(testsupport::ReadFile(out + name), testsupport::ReadFile(in + name.mid(2)));
    }
}


}  // namespace

class RenamingRunTest : public QObject {
    Q_OBJECT
private slots:
    void selectedFilesInListOrder();
    void closingMessages_data();
    void closingMessages();
    void renameInPlace_data();
    void renameInPlace();
    void copyOrMove_data();
    void copyOrMove();
    void failedFileReportedByName();
    void onePassPerClick();
    void operationsFromWindow_data();
    void operationsFromWindow();
    void songList_data();
    void songList();
    void leftoversOfInterruptedRunReturned();
    void legacyNamesWrittenInUtf8_data();
    void legacyNamesWrittenInUtf8();
    void focusBackOnTheListAfterTheRun();
    void stopFromTheProgressWindow_data();
    void stopFromTheProgressWindow();
    void noSecondPassWhileOneRuns();
    void closingDuringARunLeavesNoFileHalfDone();
};

// The three selected files all come out as "S": their clash numbers show the
// order in which they were written.
void RenamingRunTest::selectedFilesInListOrder()
{
    RenamerFixture f;
    QStringList names;
    // The names run from "S" with nine x's down to one x, plus "S.mp3". Removing every "x" sends
    // the three selected files to "S.mp3", which is taken.
    for (int i = 9; i >= 1; --i)
        names << "S" + QString(i, 'x') + ".mp3";
    names << "S.mp3";
    MakeFiles(f.home(), names);
    f.open();
    QCOMPARE(f.file1()->count(), 10);
    // Selected in another order than the list. In the sorted list "Sxx.mp3" comes first, since '.'
    // sorts before 'x', so it gets clash number 1, "Sxxxxxx.mp3" gets 2 and "Sxxxxxxxx.mp3" gets
    // 3.
    f.select({"Sxxxxxx.mp3", "Sxx.mp3", "Sxxxxxxxx.mp3"});
    SetText(f, "x", "");
    f.process();

    QCOMPARE(f.messages.texts, QStringList({kDone}));
    QCOMPARE(testsupport::ReadText(f.home() + "S.mp3"), "S.mp3");
    QCOMPARE(testsupport::ReadText(f.home() + "S 1.mp3"), "Sxx.mp3");
    QCOMPARE(testsupport::ReadText(f.home() + "S 2.mp3"), "Sxxxxxx.mp3");
    QCOMPARE(testsupport::ReadText(f.home() + "S 3.mp3"), "Sxxxxxxxx.mp3");
    QCOMPARE(RenamerFixture::filesIn(f.home()).size(), 10);
    // An unselected file is not touched.
    QVERIFY(QFile::exists(f.home() + "Sxxx.mp3"));
    QCOMPARE(f.file1()->count(), 10);
    // The selection is cleared after the run, and the list still shows all ten files.
    QCOMPARE(f.file1()->selectedCount(), 0);
    QVERIFY(!f.has("Form2"));
}

void RenamingRunTest::closingMessages_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("select");
    QTest::addColumn<QString>("message");
    // A missing search text is reported before an empty selection.
    QTest::newRow("no search text, nothing selected")
        << "Option2(0)" << "Option1(0)" << "" << false << kNoSearchText;
    QTest::newRow("no search text") << "Option2(0)" << "Option1(0)" << "" << true << kNoSearchText;
    QTest::newRow("nothing selected") << "Option2(0)" << "Option1(0)" << "a" << false
                                      << kNothingSelected;
    // Inserting empty text still runs, and the extension is lower-cased ("a.MP3" becomes "a.mp3").
    QTest::newRow("insert, no text") << "Option2(0)" << "Option1(1)" << "" << true << kDone;
    // Other operations ignore the search text and only report that nothing is selected.
    QTest::newRow("other operation, no search text")
        << "Option2(3)" << "Option1(0)" << "" << false << kNothingSelected;
}

void RenamingRunTest::closingMessages()
{
    QFETCH(QString, operation);
    QFETCH(QString, kind);
    QFETCH(QString, search);
    QFETCH(bool, select);
    QFETCH(QString, message);
    RenamerFixture f;
    MakeFiles(f.home(), {"a.MP3"});
    f.open();
    f.click(kind);
    f.click(operation);
    SetText(f, search, "");
    if (select)
        f.select({"a.MP3"});
    f.process();

    QCOMPARE(f.messages.texts, QStringList({message}));
    // The file is renamed only when the run ends with kDone.
    QCOMPARE(RenamerFixture::filesIn(f.home()), QStringList({message == kDone ? "a.mp3" : "a.MP3"}));
    QVERIFY(!f.has("Form2"));
}

void RenamingRunTest::renameInPlace_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QString>("result");
    QTest::newRow("same name") << "Song.mp3" << "zz" << "y" << "Song.mp3";
    QTest::newRow("letter case only") << "song.mp3" << "s" << "S" << "Song.mp3";
    // The extension is lower-cased even when the search text is not found.
    QTest::newRow("extension lower-cased") << "Song.MP3" << "zz" << "y" << "Song.mp3";
    QTest::newRow("search only in extension") << "Song.mp3" << "mp3" << "y" << "Song.mp3";
    // Only the part before the last dot is searched: "a.b.c" has stem "a.b", which becomes "a_b".
    QTest::newRow("last dot splits") << "a.b.c" << "." << "_" << "a_b.c";
    QTest::newRow("ends with a dot") << "name." << "n" << "N" << "Name.";
    // With no dot, the whole name is searched.
    QTest::newRow("no dot") << "README" << "READ" << "Read" << "ReadME";
    QTest::newRow("cyrillic") << "Песня - Ремикс.mp3" << "Ремикс" << "remix"
                              << "Песня - remix.mp3";
}

void RenamingRunTest::renameInPlace()
{
    QFETCH(QString, file);
    QFETCH(QString, search);
    QFETCH(QString, insert);
    QFETCH(QString, result);
    RenamerFixture f;
    MakeFiles(f.home(), {file});
    f.open();
    f.select({file});
    SetText(f, search, insert);
    f.process();

    QCOMPARE(f.messages.texts, QStringList({kDone}));
    QCOMPARE(RenamerFixture::filesIn(f.home()), QStringList({result}));
    // The content is the old name, so the file was renamed, not recreated.
    QCOMPARE(testsupport::ReadText(f.home() + result), file);
    QCOMPARE(testsupport::ListedName(*f.file1(), 0), result);
}

void RenamingRunTest::copyOrMove_data()
{
    QTest::addColumn<bool>("otherFolder");
    QTest::addColumn<bool>("deleteSources");
    QTest::addColumn<bool>("sourceStays");
    QTest::newRow("other folder, copy") << true << false << true;
    QTest::newRow("other folder, delete sources") << true << true << false;
    QTest::newRow("same folder, box hidden but checked") << false << true << false;
}

void RenamingRunTest::copyOrMove()
{
    QFETCH(bool, otherFolder);
    QFETCH(bool, deleteSources);
    QFETCH(bool, sourceStays);
    RenamerFixture f;
    const QString in = f.folder("in");
    const QString out = otherFolder ? f.folder("out") : in;
    MakeFiles(in, {"a.mp3", "b.mp3", "c.mp3"});
    // An "x_b.mp3" already in the output folder forces a clash, so "b.mp3" becomes "x_b 1.mp3".
    MakeFiles(out, {"x_b.mp3"});
    f.writeSettings({in, out, "DJ\r\n", "DJ\r\n", "DJ\r\n"});
    f.open();
    QCOMPARE(f.find("Check1")->isVisible(), otherFolder);
    f.find<QCheckBox>("Check1")->setChecked(deleteSources);
    f.click("Option1(1)");
    SetText(f, "", "x_");
    f.select({"a.mp3", "b.mp3"});
    f.process();

    QCOMPARE(f.messages.texts, QStringList({kDone}));
    QCOMPARE(testsupport::ReadText(out + "x_a.mp3"), "a.mp3");
    QCOMPARE(testsupport::ReadText(out + "x_b 1.mp3"), "b.mp3");
    QCOMPARE(testsupport::ReadText(out + "x_b.mp3"), "x_b.mp3");
    // The sources of a move are gone; c.mp3 was not selected and stays.
    QCOMPARE(QFile::exists(in + "a.mp3"), sourceStays);
    QCOMPARE(QFile::exists(in + "b.mp3"), sourceStays);
    QVERIFY(QFile::exists(in + "c.mp3"));
    QCOMPARE(f.file1()->path(), in);
    // The list is refreshed to the source folder's current files.
    QCOMPARE(f.file1()->count(), RenamerFixture::filesIn(in).size());
}

// A name too long for the file system fails that file alone; the user learns
// which one and why instead of being told that all went well.
void RenamingRunTest::failedFileReportedByName()
{
    RenamerFixture f;
    // The name has 254 characters. Inserting "_new" before the extension makes 258, past the usual
    // 255-byte name limit of Linux file systems.
    const QString longName = QString(250, 'L') + ".mp3";
    MakeFiles(f.home(), {"a.mp3", longName, "b.mp3"});
    f.open();
    // Option1(2) inserts at the end, before the extension: "a.mp3" becomes "a_new.mp3".
    f.click("Option1(2)");
    SetText(f, "", "_new");
    f.select({"a.mp3", longName, "b.mp3"});
    f.process();

    QCOMPARE(RenamerFixture::filesIn(f.home()), QStringList({"a_new.mp3", "b_new.mp3", longName}));
    QCOMPARE(testsupport::ReadText(f.home() + longName), longName);
    QCOMPARE(f.messages.texts.size(), 1);
    // The message holds a padded header line, then one line per failed file.
    const QStringList lines = f.messages.texts.first().split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines[0].startsWith("      ") && lines[0].endsWith("     "));
    QVERIFY(lines[0] != kDone);
    // The failure line starts with the file's name, then " - " and the reason.
    QVERIFY(lines[1].startsWith(longName + " - "));
}

// The closing message runs an event loop of its own: no tick may start a
// second pass, there or after it, and the button stays disabled until the
// pass has ended.
void RenamingRunTest::onePassPerClick()
{
    RenamerFixture f;
    MakeFiles(f.home(), {"a.mp3"});
    RenamerWindow* w = f.open();
    auto* text7 = f.find<QPlainTextEdit>("Text7");
    // Text7 and the clipboard hold an old song list; a run of another operation empties both.
    text7->setPlainText("old list");
    QGuiApplication::clipboard()->setText("old list");
    // This text is saved normalised at record field 3 when the run ends.
    w->setDictionaryText(RenamerWindow::Dictionary::Song, "remix\r\n\r\n\r\n");
    f.click("Option1(2)");
    SetText(f, "", "_x");
    f.select({"a.mp3"});
    const auto spinEventLoop = [] {
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    };
    // Runs while the closing message is open: the button is disabled, and a click plus a spin of
    // the event loop must not start a pass.
    f.messages.during = [&f, spinEventLoop] {
        QVERIFY(!f.find("Command2")->isEnabled());
        f.click("Command2");
        spinEventLoop();
    };
    f.process();
    // More event-loop spins after the message, so any late pass would show up in the checks.
    spinEventLoop();

    QCOMPARE(f.messages.texts, QStringList({kDone}));
    QCOMPARE(RenamerFixture::filesIn(f.home()), QStringList({"a_x.mp3"}));
    QVERIFY(text7->toPlainText().isEmpty());
    QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
    QCOMPARE(f.readSettings().at(3), "remix\r\n");
    QCOMPARE(w->dictionaryText(RenamerWindow::Dictionary::Song), "remix\r\n");
}

void RenamingRunTest::operationsFromWindow_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QStringList>("controls");  // a name to click, or "name=text" to type
    QTest::addColumn<QStringList>("result");
    QTest::addColumn<QStringList>("refused");  // files reported as not processed

    const QStringList letterCase = {"dj sky - BLUE WAVE (REMIX).mp3", "иванов и петров.MP3",
                                    "dj sky - Radio Edit.mp3", "keep me.mp3"};
    // Only the first two files are selected. Dictionary words such as "DJ" keep their form, and
    // the " и " entry keeps "и" in lower case.
    QTest::newRow("letter case, start-up styles and dictionaries")
        << letterCase << letterCase.mid(0, 2) << QStringList{"Option2(1)"}
        << QStringList{"DJ Sky - Blue wave (remix).mp3", "Иванов и Петров.mp3",
                       "dj sky - Radio Edit.mp3", "keep me.mp3"} << QStringList{};
    // Other case styles, with Check2 cleared so only the song dictionary applies, give "DJ SKY -
    // radio eDIT.mp3".
    QTest::newRow("letter case, other styles, song dictionary only")
        << letterCase << letterCase.mid(2, 1)
        << QStringList{"Option2(1)", "Option3(1)", "Option7(3)", "Check2"}
        << QStringList{"dj sky - BLUE WAVE (REMIX).mp3", "иванов и петров.MP3",
                       "DJ SKY - radio eDIT.mp3", "keep me.mp3"} << QStringList{};

    const QStringList five = {"a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3"};
    // The number is the file's place in the whole list, not among the selected: c is third and e
    // fifth.
    QTest::newRow("track numbers of the third and fifth entry")
        << five << QStringList{"c.mp3", "e.mp3"} << QStringList{"Option2(2)", "Option6(1)"}
        << QStringList{"a.mp3", "b.mp3", "#1_003_c.mp3", "d.mp3", "#1_005_e.mp3"} << QStringList{};
    // Text6 sets the first number "010" and Text10 the separator ".", so a and b get 010 and 011.
    QTest::newRow("track numbers in a format of their own")
        << five << QStringList{"a.mp3", "b.mp3"}
        << QStringList{"Option2(2)", "Option6(1)", "Text5=", "Text9=", "Text6=010", "Text10=."}
        << QStringList{"010.a.mp3", "011.b.mp3", "c.mp3", "d.mp3", "e.mp3"} << QStringList{};
    // Leading track numbers and their separators are stripped, and "MP3" is lower-cased.
    QTest::newRow("track numbers stripped")
        << QStringList{"01 - Song.mp3", "#5. Tune.MP3"} << QStringList{"01 - Song.mp3", "#5. Tune.MP3"}
        << QStringList{"Option2(2)"} << QStringList{"Song.mp3", "Tune.mp3"} << QStringList{};
    // A name of digits alone would be left empty, so it is refused and reported with its reason.
    QTest::newRow("track numbers stripped from a name of digits only")
        << QStringList{"12345.mp3", "01 - Song.mp3"} << QStringList{"12345.mp3", "01 - Song.mp3"}
        << QStringList{"Option2(2)"} << QStringList{"12345.mp3", "Song.mp3"} << QStringList{"12345.mp3"};
    // Text3 holds the characters to strip; only the digits go, and " - " remains.
    QTest::newRow("track numbers stripped by a set of digits, mode chosen twice")
        << QStringList{"01 - Song.mp3"} << QStringList{"01 - Song.mp3"}
        << QStringList{"Option2(2)", "Option6(1)", "Option6(0)", "Text3=0123456789"}
        << QStringList{" - Song.mp3"} << QStringList{};

    // Every extension becomes "hot". "a.mp3" and "a.wav" both become "a.hot", so the second gets
    // "a 1.hot".
    QTest::newRow("extension at start-up")
        << QStringList{"Song.MP3", "a.mp3", "a.wav"} << QStringList{"Song.MP3", "a.mp3", "a.wav"}
        << QStringList{"Option2(3)"} << QStringList{"Song.hot", "a.hot", "a 1.hot"} << QStringList{};
    // A typed extension goes after the dot as it is, so ".DOC" gives "Song..DOC".
    QTest::newRow("extension as typed")
        << QStringList{"Song.mp3"} << QStringList{"Song.mp3"}
        << QStringList{"Option2(3)", "Text4=.DOC"} << QStringList{"Song..DOC"} << QStringList{};

    const QStringList latin = {"dj groove - radio.mp3", "Borsh'.mp3"};
    // With the dictionary, words it holds such as "DJ", "Groove" and "radio" keep their Latin
    // form.
    QTest::newRow("translit to Russian") << latin << latin << QStringList{"Option2(4)"}
                                         << QStringList{"DJ Groove - radio.mp3", "Борщ.mp3"} << QStringList{};
    // With Check4 cleared, every word is transliterated; only the first file is selected.
    QTest::newRow("translit to Russian without dictionary")
        << latin << latin.mid(0, 1) << QStringList{"Option2(4)", "Check4"}
        << QStringList{"дж гроове - радио.mp3", "Borsh'.mp3"} << QStringList{};
    const QStringList russian = {"Щука - REMIX.mp3", "Объект.mp3"};
    // Option5 turns the direction toward Latin.
    QTest::newRow("translit to Latin") << russian << russian << QStringList{"Option2(4)", "Option5"}
                                       << QStringList{"Sh'uka - remix.mp3", "Ob''ekt.mp3"} << QStringList{};
}

// The names as the source folder holds them after one run of an operation,
// with everything else as the window starts.
void RenamingRunTest::operationsFromWindow()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, selected);
    QFETCH(QStringList, controls);
    QFETCH(QStringList, result);
    QFETCH(QStringList, refused);
    RenamerFixture f;
    MakeFiles(f.home(), files);
    f.open();
    for (const QString& control : controls) {
        // The split is at the first '=', so "Text5=" sets an empty text.
        const qsizetype equals = control.indexOf('=');
        if (equals < 0)
            f.click(control);
        else
            f.find<QLineEdit>(control.left(equals))->setText(control.mid(equals + 1));
    }
    f.select(selected);
    f.process();

    QStringList reasons;
    for (const QString& name : refused)
        reasons << kvero::FailureLine(name, "новое имя пустое или начинается с точки: файл стал бы скрытым");
    // The report is kNotAllProcessed, a blank line, then one FailureLine per refused file.
    QCOMPARE(f.messages.texts, QStringList({refused.isEmpty() ? kDone : kNotAllProcessed + "\n\n" + reasons.join('\n')}));
    QStringList names = RenamerFixture::filesIn(f.home());
    // Both lists are sorted, since only the set of names on disk is checked.
    names.sort();
    result.sort();
    QCOMPARE(names, result);
}

using RawFiles = QMap<QByteArray, QByteArray>;  // name bytes -> content

// Names from old systems: the run works on the name as the list shows it,
// finds each file by its real bytes and writes the new name in UTF-8; a name
// taken by another file gets a clash number, and no file is lost. A name in
// a code page that is not known keeps its bytes and is named with them.
void RenamingRunTest::legacyNamesWrittenInUtf8_data()
{
    // Each key is the file's raw name bytes; the value is its content, which marks which file
    // ended where.
    QTest::addColumn<RawFiles>("files");
    QTest::addColumn<QStringList>("controls");
    QTest::addColumn<RawFiles>("result");
    QTest::addColumn<QStringList>("left");
    const QByteArray cp1251 = "\xE8\xE2\xE0\xED\xEE\xE2 \xE8 \xEF\xE5\xF2\xF0\xEE\xE2.MP3";  // иванов и петров.MP3
    const QByteArray cp866 = "\x88\x82\x80\x8D\x8E\x82 \x88 \x8F\x85\x92\x90\x8E\x82.mp3";  // ИВАНОВ И ПЕТРОВ.mp3
    const QByteArray koi8 = "\xC1\xD2\xC9\xD1 - \xD5\xCC\xC9\xC3\xC1 \xD2\xCF\xDA.mp3";    // ария - улица роз.mp3
    const QByteArray latin1 = "caf\xE9.mp3";
    const QByteArray truncated = "\xD0\x9F\xD1\x80\xD0.mp3";  // "Пр" and half a letter
    const QByteArray twoLetters = "\xA8\xE6.mp3";  // "Ёж" in Windows-1251, "иц" in DOS 866
    const RawFiles files{{"Иванов и Петров.mp3", "utf-8"}, {cp1251, "1251"}, {cp866, "866"},
                         {koi8, "koi8"},  {latin1, "latin-1"}, {truncated, "truncated"}};
    // A refused name appears as the list shows it, with U+FFFD for bytes it cannot read, followed
    // by its bytes in hex.
    const QStringList left{"Пр\uFFFD.mp3 (D0 9F D1 80 D0 2E 6D 70 33)", "caf\uFFFD.mp3 (63 61 66 E9 2E 6D 70 33)"};
    // Three names become the same in UTF-8. The first keeps it, and the others get clash numbers 1
    // and 2, so no file is lost.
    QTest::newRow("letter case")
        << files << QStringList{"Option2(1)"}
        << RawFiles{{"Иванов и Петров.mp3", "utf-8"}, {"Иванов и Петров 1.mp3", "866"},
                    {"Иванов и Петров 2.mp3", "1251"}, {"Ария - Улица роз.mp3", "koi8"},
                    {latin1, "latin-1"}, {truncated, "truncated"}}
        << left;
    // Inserting nothing changes only the encoding of the names and the case of the extension.
    QTest::newRow("insert nothing at the end")
        << files << QStringList{"Option2(0)", "Option1(2)"}
        << RawFiles{{"Иванов и Петров.mp3", "utf-8"}, {"ИВАНОВ И ПЕТРОВ.mp3", "866"},
                    {"иванов и петров.mp3", "1251"}, {"ария - улица роз.mp3", "koi8"},
                    {latin1, "latin-1"}, {truncated, "truncated"}}
        << left;
    QTest::newRow("translit to Latin")
        << RawFiles{{"\xD9\xF3\xEA\xE0 - REMIX.mp3", "1251"}, {cp1251, "1251 long"}}
        << QStringList{"Option2(4)", "Option5"}
        << RawFiles{{"Sh'uka - remix.mp3", "1251"}, {"ivanov i petrov.mp3", "1251 long"}} << QStringList();
    // The same two-byte name is renamed beside a longer legacy name, but refused when it sits next
    // to a UTF-8 name alone (next row).
    QTest::newRow("short name among longer ones")
        << RawFiles{{twoLetters, "short"}, {"\xCC\xF3\xEC\xE8\xE9 \xD2\xF0\xEE\xEB\xEB\xFC.mp3", "long"}}
        << QStringList{"Option2(0)", "Option1(2)"}
        << RawFiles{{"Ёж.mp3", "short"}, {"Мумий Тролль.mp3", "long"}} << QStringList();
    QTest::newRow("short name alone")
        << RawFiles{{twoLetters, "short"}, {"Ух.mp3", "utf-8"}} << QStringList{"Option2(0)", "Option1(2)"}
        << RawFiles{{twoLetters, "short"}, {"Ух.mp3", "utf-8"}}
        << QStringList{"\uFFFD\uFFFD.mp3 (A8 E6 2E 6D 70 33)"};
}

void RenamingRunTest::legacyNamesWrittenInUtf8()
{
    QFETCH(RawFiles, files);
    QFETCH(QStringList, controls);
    RenamerFixture f;
    // The folder as bytes, so that raw names can be appended without decoding.
    const QByteArray folder = QFile::encodeName(f.home());
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        WriteRawFile(folder + it.key(), it.value());
    f.open();
    for (const QString& control : controls)
        f.click(control);
    f.file1()->selectAll();
    f.process();
    QFETCH(QStringList, left);
    QStringList reasons;
    for (const QString& name : left)
        reasons << kvero::FailureLine(name, "имя в неизвестной кодировке");
    QCOMPARE(f.messages.texts, QStringList({left.isEmpty() ? kDone : kNotAllProcessed + "\n\n" + reasons.join('\n')}));
    // QTEST compares the folder's raw names and contents with the "result" column.
    QTEST(RawContents(folder), "result");
}

// "Обработать" loses the focus while it is disabled; after the end message
// the focus is on the file list, so that a second Enter opens nothing.
void RenamingRunTest::focusBackOnTheListAfterTheRun()
{
    RenamerFixture f;
    MakeFiles(f.home(), {"a.mp3"});
    RenamerWindow* w = f.open();
    w->activateWindow();
    // Focus is only tracked in an active window, so the test waits for activation.
    QVERIFY(QTest::qWaitForWindowActive(w));
    f.click("Option1(2)");
    f.select({"a.mp3"});
    // The focus starts on the run button; the check is that it ends on the file list.
    f.find("Command2")->setFocus();
    f.process();
    QCOMPARE(f.messages.texts, QStringList({kDone}));
    QCOMPARE(w->focusWidget(), f.file1());
}

void RenamingRunTest::stopFromTheProgressWindow_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Отмена") << "button";
    QTest::newRow("Esc") << "escape";
    QTest::newRow("close box") << "close";
}

// Asked to stop in the second before the pass, the run touches no file and
// says so; the next press runs whole.
void RenamingRunTest::stopFromTheProgressWindow()
{
    QFETCH(QString, how);
    RenamerFixture f;
    const QString in = f.folder("in");
    const QString out = f.folder("out");
    const QStringList names = CopyRun(f, in, out, 3);
    auto* command2 = f.find<QAbstractButton>("Command2");
    // A direct click rather than f.process, so the test can act while Form2 is up.
    command2->click();
    auto* form2 = f.find<kvero::ProgressWindow>("Form2");
    QVERIFY(form2);
    QCOMPARE(form2->cancelButton()->accessibleName(), QString("Отмена"));
    if (how == "button")
        form2->cancelButton()->click();
    else if (how == "escape")
        QTest::keyClick(form2, Qt::Key_Escape);
    else
        form2->close();
    // The cancel button disables itself once pressed, in all three ways.
    QVERIFY(!form2->cancelButton()->isEnabled());
    // The run ends through the event loop, so the test polls for the button to come back.
    QTRY_VERIFY(command2->isEnabled());
    // The count "0 из 3" shows the stop came before any file was touched.
    QCOMPARE(f.messages.texts, QStringList({"Обработка прервана: обработано файлов 0 из 3. "
                                      "Отменить сделанное можно клавишами Ctrl+Z."}));
    QCOMPARE(RenamerFixture::filesIn(out), QStringList());
    QCOMPARE(RenamerFixture::filesIn(in), names);
    QVERIFY(!f.has("Form2"));

    // The files are selected again, then a full run follows.
    f.file1()->selectAll();
    f.process();
    QCOMPARE(f.messages.texts.last(), kDone);
    QCOMPARE(RenamerFixture::filesIn(out).size(), 3);
    CheckWholeCopies(in, out);
}

// Neither a press nor a tick while a pass runs, nor while its message is
// open, starts another: each would copy every file a second time, under clash numbers.
void RenamingRunTest::noSecondPassWhileOneRuns()
{
    RenamerFixture f;
    const QString in = f.folder("in");
    const QString out = f.folder("out");
    // 200 files make the pass last long enough for presses and ticks to land in it.
    CopyRun(f, in, out, 200);
    auto* command2 = f.find<QAbstractButton>("Command2");
    auto* timer1 = f.find<QTimer>("Timer1");
    const auto pressAndTick = [&] {
        command2->click();
        // A signal can be invoked by name; this fires Timer1's timeout once without waiting for
        // it.
        QMetaObject::invokeMethod(timer1, "timeout");
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    };
    // The closing message also gets a press and a tick.
    f.messages.during = pressAndTick;
    command2->click();
    QTRY_VERIFY(Underway(f));
    // Only while the pass runs: once it is over, a press starts the next one.
    if (f.window()->findChild<kvero::ProgressWindow*>("Form2"))
        pressAndTick();
    QTRY_VERIFY(command2->isEnabled());
    QCOMPARE(f.messages.texts, QStringList({kDone}));
    // Exactly 200 copies: no file was copied twice under a clash number.
    QCOMPARE(RenamerFixture::filesIn(out).size(), 200);
    CheckWholeCopies(in, out);
}

// The window closed while its files are copied: the copy in hand is
// finished and journalled, none is left half written, and no message comes.
void RenamingRunTest::closingDuringARunLeavesNoFileHalfDone()
{
    RenamerFixture f;
    const QString in = f.folder("in");
    const QString out = f.folder("out");
    const QStringList names = CopyRun(f, in, out, 400);
    f.find<QAbstractButton>("Command2")->click();
    QTRY_VERIFY(Underway(f));
    // Closing while copies are in progress.
    f.window()->close();
    CheckWholeCopies(in, out);
    const qsizetype copied = RenamerFixture::filesIn(out).size();
    QVERIFY(copied > 0);
    // The journal has one entry per finished copy.
    QCOMPARE(kvero::ReadJournal(kvero::JournalPath("rename")).entries.size(), copied);
    // A copy run leaves every source in place.
    QCOMPARE(RenamerFixture::filesIn(in), names);
}

void RenamingRunTest::songList_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("lines");

    // In the file list "c.mp3", which is not selected, comes fifth.
    const QStringList latin = {"a - y.mp3", "a9 - z.mp3", "a10 - z.mp3", "B - x.mp3", "c.mp3",
                               "Intro.mp3"};
    // "№" is the file's place in the list; c.mp3, fifth and unselected, is missing. "Intro.mp3"
    // has no " - ", so its title part is empty.
    QTest::newRow("by artist") << latin << "Option8(0)"
                               << QStringList{"a - y (№1)", "a10 - z (№3)", "a9 - z (№2)",
                                              "B - x (№4)", "Intro -  (№6)"};
    // By title, each line is "title - artist"; "Intro" has no artist part.
    QTest::newRow("by title") << latin << "Option8(1)"
                              << QStringList{"Intro (№6)", "x - B (№4)", "y - a (№1)",
                                             "z - a10 (№3)", "z - a9 (№2)"};
    // "ёж" sorts between "Вишня" and "Жук": ё after в, case aside.
    QTest::newRow("russian titles") << QStringList{"1 - ёж.mp3", "2 - Жук.mp3", "3 - арбуз.mp3",
                                                   "4 - Вишня.mp3"}
                                    << "Option8(1)"
                                    << QStringList{"арбуз - 3 (№3)", "Вишня - 4 (№4)",
                                                   "ёж - 1 (№1)", "Жук - 2 (№2)"};
}

// The lines sorted alphabetically, letter case aside, in Text7 and on the
// clipboard; no file is written, moved or removed.
void RenamingRunTest::songList()
{
    QFETCH(QStringList, files);
    QFETCH(QString, key);
    QFETCH(QStringList, lines);
    RenamerFixture f;
    const QString out = f.folder("out");
    MakeFiles(f.home(), files);
    f.writeSettings({f.home(), out, "DJ\r\n", "DJ\r\n", "DJ\r\n"});
    f.open();
    QCOMPARE(testsupport::ListedNames(*f.file1()), files);
    // The delete-sources box is checked, yet the song list removes nothing.
    f.find<QCheckBox>("Check1")->setChecked(true);
    f.click("Option2(5)");
    f.click(key);
    // The negative lookahead keeps every name but "c.mp3".
    f.select(QStringList(files).filter(QRegularExpression("^(?!c\\.mp3)")));
    f.process();

    QCOMPARE(f.messages.texts,
             QStringList({"      Результат сортировки выведен в окне программы, а также скопирован "
                          "в Буфер обмена     "}));
    // Text7 uses LF line ends and the clipboard uses CRLF, each with a final line end.
    QCOMPARE(f.find<QPlainTextEdit>("Text7")->toPlainText(), lines.join('\n') + '\n');
    QCOMPARE(QGuiApplication::clipboard()->text(), lines.join("\r\n") + "\r\n");
    QCOMPARE(RenamerFixture::filesIn(f.home()).size(), files.size());
    QVERIFY(RenamerFixture::filesIn(out).isEmpty());
}

// Files left staged by a run that was killed are put back into the output
// folder at the next run there, and the user is told.
void RenamingRunTest::leftoversOfInterruptedRunReturned()
{
    RenamerFixture f;
    MakeFiles(f.home(), {"a.mp3", "left.mp3"});
    // A staging folder holding a copy of "left.mp3", as a killed run leaves it.
    LeaveKilledRun(f.home(), ".kvero-staging-killed", {"left.mp3"});
    f.open();
    f.select({"a.mp3"});
    SetText(f, "a", "b");
    f.process();

    QCOMPARE(f.messages.texts.size(), 2);
    // "left.mp3" is still taken, so the returned file becomes "left 1.mp3" and the first message
    // names it.
    QVERIFY(f.messages.texts[0].contains("left 1.mp3"));
    QCOMPARE(f.messages.texts[1], kDone);
    QCOMPARE(RenamerFixture::filesIn(f.home()), QStringList({"b.mp3", "left 1.mp3", "left.mp3"}));
    // The staging folder is removed once emptied.
    QVERIFY(!QFileInfo::exists(f.home() + ".kvero-staging-killed"));
}

QTEST_MAIN(RenamingRunTest)
#include "tst_renaming_run.moc"
