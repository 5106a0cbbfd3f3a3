/*
 * Drives the whole translit window through its object names, as a user would: it picks folders,
 * selects files, presses the run button, undoes and drops files. Before every test,
 * TranslitFixture gives the window a private home and settings folder and records messages instead
 * of showing them. After every test, `cleanup` removes the replaced folder picker. `openOn`
 * answers the folder dialogs through that picker and selects the rows, and `process` presses
 * Command1 and waits for exactly one new end message. The tests then check the files on disk byte
 * for byte, the kod.txt link list, the message text and translit.log.
 */
#include <QAction>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTableView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "confirm_box.h"
#include "drop_urls.h"
#include "file_list.h"
#include "folder_watch.h"
#include "focus_order.h"
#include "folder_dialog.h"
#include "folder_entries.h"
#include "progress_window.h"
#include "raw_name_files.h"
#include "failure_line.h"
#include "read_file.h"
#include "killed_run.h"
#include "translit_fixture.h"
#include "translit_settings.h"
#include "file_list_rows.h"

namespace {

// The padding spaces are part of the message and must match exactly.
const QString Done = QStringLiteral("      Обработка выбранных файлов произведена     ");
const QString Prefix = TranslitSettings::DefaultPrefixCode();

// Builds one expected kod.txt line in the form MakeLinkLine gives for the default prefix code and
// site folder. The href and text are inserted unescaped, so callers pass only plain names.
QString Link(const QString& href, const QString& text)
{
    return Prefix + QStringLiteral("<a href=\"document/local/%1\">%2</a>\r\n").arg(href, text);
}

}  // namespace

class TestRun : public QObject {
    Q_OBJECT
private slots:
    void init() { fixture.setUp(); }
    // Drops the picker so that a lambda capturing one test's locals (folderChoice captures
    // `answer` by reference) is never called later.
    void cleanup() { kvero::SetFolderPicker({}); }

    void designTimeTexts_data();
    void designTimeTexts();
    void renameInPlace();
    void leftoversOfInterruptedRunReturned();
    void copiesBesideOriginals();
    void legacyNamesInPlace();
    void legacyFolderInPlace();
    void clashInOutputFolder();
    void nothingSelected();
    void failuresAreNamed();
    void hiddenNamesRefused_data();
    void hiddenNamesRefused();
    void listKeepsProcessedFile();
    void folderChoice();
    void previewThenRunThenUndo();
    void drops();

private:
    // Opens the window on `source` (output `output`, the same when empty) and
    // selects the named files.
    std::unique_ptr<TranslitWindow> openOn(const QString& source, const QStringList& select,
                                  const QString& output = {});
    // Presses "Обработать" and waits for the end of the pass.
    void process(TranslitWindow& form);
    static QStringList files(const QString& folder);
    static void touch(const QString& path, const QByteArray& content = "x");

    TranslitFixture fixture;
};

// `source` and `output` must end in '/', because the picker answers them without it. The first
// click on Label2 consumes the source answer, and the click on Label8 consumes the output answer.
std::unique_ptr<TranslitWindow> TestRun::openOn(const QString& source, const QStringList& select,
                                       const QString& output)
{
    auto form = fixture.open();
    QStringList answers = {source.chopped(1)};
    if (!output.isEmpty())
        answers << output.chopped(1);
    // `mutable` lets the lambda pop one answer per call, in the order the labels are clicked.
    kvero::SetFolderPicker([answers](QWidget*, const QByteArray&) mutable { return QFile::encodeName(answers.takeFirst()); });
    QTest::mouseClick(fixture.control<QLabel>(*form, "Label2"), Qt::LeftButton);
    if (!output.isEmpty())
        QTest::mouseClick(fixture.control<QLabel>(*form, "Label8"), Qt::LeftButton);
    auto* list = fixture.control<kvero::FileList>(*form, "File1");
    const QStringList listed = testsupport::ListedNames(*list);
    for (const QString& name : select) {
        // A name listed twice or not at all would make the selection ambiguous, so the test stops
        // at once.
        if (listed.count(name) != 1)
            qFatal("not listed: %s", qPrintable(name));
        testsupport::SelectRow(*list, int(listed.indexOf(name)));
    }
    return form;
}

// The message count is taken first so that an earlier message is never mistaken for the end of
// this pass.
void TestRun::process(TranslitWindow& form)
{
    const qsizetype before = fixture.messages.texts.size();
    // The progress window is gone before the end message appears.
    fixture.messages.during = [&form] {
        const auto* progress = form.findChild<kvero::ProgressWindow*>();
        QVERIFY(!progress || !progress->isVisible());
    };
    // QVERIFY returns early on failure. The guard still clears the hook, so it never fires in a
    // later test.
    const auto forget = qScopeGuard([this] { fixture.messages.during = {}; });
    auto* command1 = fixture.control<QPushButton>(form, "Command1");
    command1->click();
    // The button stays disabled while the pass runs, so a second press cannot start another pass.
    QVERIFY(!command1->isEnabled());
    QTRY_COMPARE(fixture.messages.texts.size(), before + 1);
    QVERIFY(command1->isEnabled());
    QCOMPARE(fixture.messages.icons.last(), kvero::MessageIcon::Information);
    // A finished pass clears the selection, even when files failed.
    QCOMPARE(fixture.control<kvero::FileList>(form, "File1")->selectedCount(), 0);
}

QStringList TestRun::files(const QString& folder)
{
    return testsupport::FolderEntries(folder);
}

void TestRun::touch(const QString& path, const QByteArray& content)
{
    TranslitFixture::write(path, content);
}

void TestRun::designTimeTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QString>("value");

    QTest::newRow("title") << "Form1" << QByteArray("windowTitle") << "Govelin v.2.5";
    QTest::newRow("Label4(1)") << "Label4(1)" << QByteArray("text") << "Исходная папка";
    QTest::newRow("Label4(0)") << "Label4(0)" << QByteArray("text") << "Конечная папка";
    QTest::newRow("Label2 tip") << "Label2" << QByteArray("toolTip") << " Щелчок - выбор исходной папки ";
    QTest::newRow("Label8 tip") << "Label8" << QByteArray("toolTip") << " Щелчок - выбор конечной папки ";
    QTest::newRow("Check1") << "Check1" << QByteArray("text") << "Переименовать";
    QTest::newRow("Check1 tip") << "Check1" << QByteArray("toolTip") << " Переименовать исходные файлы ";
    QTest::newRow("Label1(0)") << "Label1(0)" << QByteArray("text") << "А,а";
    QTest::newRow("Label1(6)") << "Label1(6)" << QByteArray("text") << "Ё,ё";
    QTest::newRow("Label1(32)") << "Label1(32)" << QByteArray("text") << "Я,я";
    QTest::newRow("Label1(33)") << "Label1(33)" << QByteArray("text") << "Пробел";
    QTest::newRow("Label7") << "Label7" << QByteArray("text") << "Папка на сайте";
    QTest::newRow("Text4 tip") << "Text4" << QByteArray("toolTip")
                               << " Путь к папке на сайте, где будут размещены документы ";
    QTest::newRow("Label3") << "Label3" << QByteArray("text") << "Количество символов";
    QTest::newRow("Text2 tip") << "Text2" << QByteArray("toolTip")
                               << " Ограничение количества символов в конечном имени файла ";
    QTest::newRow("Command3") << "Command3" << QByteArray("text") << "Сброс";
    QTest::newRow("Command3 tip")
        << "Command3" << QByteArray("toolTip")
        << " Восстановить исходное соответствие алфавитов, содержимое \"Папка на сайте\" и \"Префикс-код\" ";
    QTest::newRow("Command2") << "Command2" << QByteArray("text") << "Помощь";
    QTest::newRow("Command1") << "Command1" << QByteArray("text") << "Обработать";
    QTest::newRow("Label6") << "Label6" << QByteArray("text") << "Содержимое исходной папки";
    QTest::newRow("File1 tip") << "File1" << QByteArray("toolTip")
                               << " Выберите файлы, которые надо обработать. Двойной щелчок - выбор всех "
                                  "файлов. Можно использовать клавиши CTRL или SHIFT ";
    QTest::newRow("Label5") << "Label5" << QByteArray("text") << "Префикс-код к списку файлов";
    QTest::newRow("Text3 tip") << "Text3" << QByteArray("toolTip") << " Объяснение смотрите в разделе \"Помощь\" ";
}

void TestRun::designTimeTexts()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, property);
    const auto form = fixture.open();
    // The focus-order check runs on each data row, as well as the text check.
    const QStringList faults = FocusOrderFaults(form.get());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(", ")));
    // "Form1" stands for the window itself, whose title is tested.
    const QObject* control = name == u"Form1" ? form.get() : form->findChild<QObject*>(name);
    QVERIFY(control);
    QTEST(control->property(property).toString(), "value");
}

void TestRun::renameInPlace()
{
    const QString docs = fixture.folder("docs");
    touch(docs + "Привет мир.DOC", "privet");
    touch(docs + "01 - Песня.mp3");
    touch(docs + "Ёлка.htm");
    touch(docs + "keep.txt");
    const auto form = openOn(docs, {"01 - Песня.mp3", "Ёлка.htm", "Привет мир.DOC"});
    // With fresh settings Check1 starts checked, so the files are renamed in place rather than
    // copied.
    QVERIFY(fixture.control<QCheckBox>(*form, "Check1")->isChecked());

    process(*form);
    QCOMPARE(fixture.messages.texts.last(), Done);
    // The unselected keep.txt stays as it is, and kod.txt is added beside the renamed files.
    QCOMPARE(files(docs), QStringList({"jolka.htm", "keep.txt", "kod.txt", "pesnya.mp3", "privet_mir.doc"}));
    QCOMPARE(testsupport::ReadFile(docs + "privet_mir.doc"), "privet");
    // The lines follow the order in which the files were selected and listed here. The list ends
    // with one empty CRLF line.
    QCOMPARE(QString::fromUtf8(testsupport::ReadFile(docs + "kod.txt")),
             Link("pesnya.mp3", "Песня") + Link("jolka.htm", "Ёлка") + Link("privet_mir.doc", "Привет мир")
                 + "\r\n");
    // The list shows the new names and kod.txt after the pass: four files plus the list.
    QCOMPARE(fixture.control<kvero::FileList>(*form, "File1")->count(), 5);
}

// A file that a killed run left in its staging folder is back in the output
// folder after the next run there, and the end message says so.
void TestRun::leftoversOfInterruptedRunReturned()
{
    const QString docs = fixture.folder("docs");
    touch(docs + "Песня.mp3");
    touch(docs + "left.mp3");
    // Leaves "left.mp3" in a staging folder, as a killed run would. Since the output folder
    // already holds a left.mp3, the returned file must take the free name "left 1.mp3".
    LeaveKilledRun(docs, ".kvero-staging-killed", {"left.mp3"});
    const auto form = openOn(docs, {"Песня.mp3"});
    process(*form);
    QVERIFY2(fixture.messages.texts.last().contains("left 1.mp3"), qPrintable(fixture.messages.texts.last()));
    QCOMPARE(files(docs), QStringList({"kod.txt", "left 1.mp3", "left.mp3", "pesnya.mp3"}));
    QVERIFY(!QFileInfo::exists(docs + ".kvero-staging-killed"));
}

// Names left by old systems are read in their code page, and the run writes
// their web names and links from what the list shows; a name whose code page
// is not known keeps its bytes, gets no link and is named.
void TestRun::legacyNamesInPlace()
{
    const QString docs = fixture.folder("docs");
    const QByteArray folder = QFile::encodeName(docs);
    WriteRawFile(folder + "\xCF\xF0\xE8\xE2\xE5\xF2 \xEC\xE8\xF0.DOC", "1251");
    WriteRawFile(folder + "\xF0\xAB\xAE\xE7\xAA\xA0.htm", "866");
    WriteRawFile(folder + "caf\xE9.txt", "latin-1");
    // The rows are selected by the names the list displays. U+FFFD marks the name whose bytes
    // could not be read in any known code page.
    const auto form = openOn(docs, {"Привет мир.DOC", "Ёлочка.htm", "caf\uFFFD.txt"});

    process(*form);
    // Only the unreadable name fails, and its failure line carries both the displayed name and the
    // reason.
    QCOMPARE(fixture.messages.texts.last(),
             "      Обработка выбранных файлов произведена не полностью     \n\nНе обработаны файлы:\n" +
                 kvero::FailureLine("caf\uFFFD.txt (63 61 66 E9 2E 74 78 74)", "имя в неизвестной кодировке"));
    // The file contents name each file's source code page, so every renamed file is matched to its
    // content. The failed file keeps its raw byte name.
    const QMap<QByteArray, QByteArray> expected{
        {"caf\xE9.txt", "latin-1"}, {"jolochka.htm", "866"}, {"privet_mir.doc", "1251"}};
    QMap<QByteArray, QByteArray> written = RawContents(folder);
    const QByteArray links = written.take("kod.txt");
    QCOMPARE(written, expected);
    QCOMPARE(QString::fromUtf8(links),
             Link("jolochka.htm", "Ёлочка") + Link("privet_mir.doc", "Привет мир") + "\r\n");
}

// A folder named in Windows-1251 is chosen, listed, renamed in, gets its
// link list, and is in translit.log byte for byte at the next start.
void TestRun::legacyFolderInPlace()
{
    RawTemporaryFolder raw;
    const QByteArray folder = raw.bytes() + "legacy-\xCF\xE0\xEF\xEA\xE0/";
    // Made with POSIX mkdir so the folder name stays in raw bytes, which QString paths could not
    // reproduce.
    QVERIFY(::mkdir(folder.constData(), 0755) == 0);
    WriteRawFile(folder + "Ёлка.htm", "tree");
    {
        auto form = fixture.open();
        // The picker returns the raw bytes, without the trailing slash, as a native dialog would.
        kvero::SetFolderPicker([folder](QWidget*, const QByteArray&) { return folder.chopped(1); });
        QTest::mouseClick(fixture.control<QLabel>(*form, "Label2"), Qt::LeftButton);
        QCOMPARE(fixture.control<QLabel>(*form, "Label2")->text(), raw.path() + "legacy-Папка/");
        testsupport::SelectRow(*fixture.control<kvero::FileList>(*form, "File1"), 0);
        process(*form);
        QCOMPARE(fixture.messages.texts.last(), Done);
    }
    // The window is destroyed at the end of the block above, before the files and translit.log are
    // read and a second window opens.
    QMap<QByteArray, QByteArray> written = RawContents(folder);
    QCOMPARE(QString::fromUtf8(written.take("kod.txt")), Link("jolka.htm", "Ёлка") + "\r\n");
    QCOMPARE(written, (QMap<QByteArray, QByteArray>{{"jolka.htm", "tree"}}));
    const QByteArray log = testsupport::ReadFile(fixture.settingsPath("translit.log"));
    // The first two log lines are the source and output folders, quoted, in their raw bytes, each
    // ending in CRLF.
    QVERIFY(log.startsWith("\"" + folder + "\"\r\n\"" + folder + "\"\r\n"));
    const auto form = fixture.open();
    QCOMPARE(fixture.control<kvero::FileList>(*form, "File1")->path(), folder);
    // Opening the window restores the folder from the log without rewriting it.
    QCOMPARE(testsupport::ReadFile(fixture.settingsPath("translit.log")), log);
}

void TestRun::copiesBesideOriginals()
{
    const QString docs = fixture.folder("docs");
    touch(docs + "abc.txt", "abc");
    touch(docs + "test.txt", "test");
    touch(docs + "Мир.txt");
    const auto form = openOn(docs, {"abc.txt", "test.txt"});
    // Unchecking Check1 makes the run copy the files instead of renaming them.
    fixture.control<QCheckBox>(*form, "Check1")->click();

    process(*form);
    QCOMPARE(fixture.messages.texts.last(), Done);
    // Each web name is taken by the original itself.
    QCOMPARE(files(docs), QStringList({"abc.txt", "abc1.txt", "kod.txt", "test.txt", "test1.txt", "Мир.txt"}));
    QCOMPARE(testsupport::ReadFile(docs + "abc1.txt"), "abc");
    QCOMPARE(testsupport::ReadFile(docs + "test1.txt"), "test");
    QCOMPARE(QString::fromUtf8(testsupport::ReadFile(docs + "kod.txt")),
             Link("abc1.txt", "Abc") + Link("test1.txt", "Test") + "\r\n");
}

void TestRun::clashInOutputFolder()
{
    const QString docs = fixture.folder("docs");
    const QString site = fixture.folder("site");
    touch(docs + "Тест.txt");
    touch(docs + "Код.txt");
    touch(site + "test.txt");
    touch(site + "test1.txt");
    const auto form = openOn(docs, {"Код.txt", "Тест.txt"}, site);
    // Check1 is shown only when the output folder is the source folder.
    QVERIFY(!fixture.control<QCheckBox>(*form, "Check1")->isVisible());

    process(*form);
    // With a separate output folder the sources are copied and left untouched.
    QCOMPARE(files(docs), QStringList({"Код.txt", "Тест.txt"}));
    // The list keeps its own name: a file that would take it gets a number.
    QCOMPARE(files(site), QStringList({"kod.txt", "kod1.txt", "test.txt", "test1.txt", "test2.txt"}));
    QCOMPARE(QString::fromUtf8(testsupport::ReadFile(site + "kod.txt")),
             Link("kod1.txt", "Код") + Link("test2.txt", "Тест") + "\r\n");
}

void TestRun::nothingSelected()
{
    const QString docs = fixture.folder("docs");
    touch(docs + "Тест.txt");
    const auto form = openOn(docs, {});

    process(*form);
    // With nothing selected, kod.txt is still written, holding only the final CRLF.
    QCOMPARE(fixture.messages.texts.last(), "      Не выбран ни один из файлов     ");
    QCOMPARE(testsupport::ReadFile(docs + "kod.txt"), "\r\n");
    QCOMPARE(files(docs), QStringList({"kod.txt", "Тест.txt"}));
}

void TestRun::hiddenNamesRefused_data()
{
    QTest::addColumn<QString>("name");
    // Neither name keeps a letter after conversion, so only ".txt" would remain, the same result
    // as the "limit 0" row in the name tests.
    QTest::newRow("no letter of the table") << QString::fromUtf8("你好.txt");
    QTest::newRow("Latin capitals only") << "XXX.txt";
}

// A name that would begin with a dot hides the file: it keeps its name, is
// reported, and gets no link.
void TestRun::hiddenNamesRefused()
{
    QFETCH(QString, name);
    const QString docs = fixture.folder("docs");
    touch(docs + name);
    touch(docs + "Тест.txt");
    const auto form = openOn(docs, {name, "Тест.txt"});

    process(*form);
    QStringList expected = {"kod.txt", "test.txt", name};
    // Sorted so that the expected order does not depend on where the test name falls among the
    // others.
    expected.sort();
    QCOMPARE(files(docs), expected);
    const QString text = fixture.messages.texts.last();
    QVERIFY2(text.contains(kvero::FailureLine(name, "новое имя пустое или начинается с точки: файл стал бы скрытым")),
             qPrintable(text));
    const QString list = QString::fromUtf8(testsupport::ReadFile(docs + "kod.txt"));
    // Only Тест.txt gets a link.
    QCOMPARE(list.count("href"), 1);
    QVERIFY2(list.contains("test.txt"), qPrintable(list));
}

// A file that could not be written gets no link and is named; a list that
// cannot be written is reported; the run still ends normally.
void TestRun::failuresAreNamed()
{
    const QString docs = fixture.folder("docs");
    const QString site = fixture.folder("site");
    touch(docs + "Тест.txt");
    touch(docs + "Ушёл.txt");
    // A folder named kod.txt in the output folder stops the list from being written.
    QVERIFY(QDir(site).mkdir("kod.txt"));
    const auto form = openOn(docs, {"Тест.txt", "Ушёл.txt"}, site);
    // The file goes just before the run, too late for the list to follow.
    fixture.control<kvero::FileList>(*form, "File1")->findChild<kvero::FolderWatch*>()->blockSignals(true);
    QVERIFY(QFile::remove(docs + "Ушёл.txt"));

    process(*form);
    const QString text = fixture.messages.texts.last();
    QVERIFY2(text.startsWith("      Обработка выбранных файлов произведена не полностью     \n\n"), qPrintable(text));
    QVERIFY2(text.contains("\nУшёл.txt - "), qPrintable(text));
    QVERIFY2(text.contains("Список ссылок не записан: "), qPrintable(text));
    // Only the copy of Тест.txt arrived in the output folder.
    QCOMPARE(files(site), QStringList({"test.txt"}));
}

// A selected "kod.txt" renamed in place keeps its name and content.
void TestRun::listKeepsProcessedFile()
{
    const QString docs = fixture.folder("docs");
    touch(docs + "kod.txt", "old");
    touch(docs + "Тест.txt");
    const auto form = openOn(docs, {"kod.txt", "Тест.txt"});

    process(*form);
    // kod.txt is its own web name. The list is therefore not written, and the message says why.
    QVERIFY(fixture.messages.texts.last().endsWith(
        "\n\nСписок ссылок не записан: имя kod.txt получил один из обработанных файлов"));
    QCOMPARE(files(docs), QStringList({"kod.txt", "test.txt"}));
    QCOMPARE(testsupport::ReadFile(docs + "kod.txt"), "old");
}

void TestRun::folderChoice()
{
    const QString docs = fixture.folder("Docs");
    const QString site = fixture.folder("site");
    const auto form = fixture.open();
    auto* label2 = fixture.control<QLabel>(*form, "Label2");
    auto* label8 = fixture.control<QLabel>(*form, "Label8");
    auto* check1 = fixture.control<QCheckBox>(*form, "Check1");
    QString answer;
    kvero::SetFolderPicker([&](QWidget*, const QByteArray&) { return QFile::encodeName(answer); });

    // The keyboard chooses as well as the mouse.
    answer = "/";
    // Space on the focused label opens the picker just as a click does.
    label2->setFocus();
    QTest::keyClick(label2, Qt::Key_Space);
    QCOMPARE(label2->text(), "/");
    // Choosing a source also sets the output to the same folder.
    QCOMPARE(label8->text(), "/");

    answer = docs.chopped(1);
    QTest::mouseClick(label2, Qt::LeftButton);
    QCOMPARE(label2->text(), docs);
    QCOMPARE(label8->toolTip(), docs);
    QVERIFY(check1->isVisible());

    answer = site.chopped(1);
    QTest::mouseClick(label8, Qt::LeftButton);
    QCOMPARE(label2->text(), docs);
    QCOMPARE(label8->text(), site);
    // A separate output folder hides Check1.
    QVERIFY(!check1->isVisible());

    // The box follows the stored flag: a change not made by the user is undone.
    check1->setChecked(false);
    answer = docs.chopped(1);
    QTest::mouseClick(label8, Qt::LeftButton);
    QVERIFY(check1->isVisible());
    QVERIFY(check1->isChecked());

    // A user click is stored. The empty answer that follows acts as a cancelled dialog and leaves
    // the folders unchanged.
    check1->click();
    answer.clear();
    QTest::mouseClick(label2, Qt::LeftButton);
    QCOMPARE(label2->text(), docs);
    QVERIFY(!check1->isChecked());
    // Splitting on '\n' leaves the "\r" of each CRLF. The third log line holds the stored Check1
    // flag, 0 after the click.
    QCOMPARE(testsupport::ReadFile(fixture.settingsPath("translit.log")).split('\n').mid(0, 3).join('\n'),
             "\"" + docs.toUtf8() + "\"\r\n\"" + docs.toUtf8() + "\"\r\n0\r");
}

// The preview lists the new names and the kod.txt lines as the run then
// writes them, following the length limit while it is typed; the run puts
// the kod.txt it replaces in the trash, and undo gives the files their names
// back and that kod.txt its place.
void TestRun::previewThenRunThenUndo()
{
    const QString docs = fixture.folder("docs");
    // The old list is compared byte for byte after the undo, so its exact bytes matter.
    const QByteArray oldList = "<a href=\"old.htm\">Old</a>\r\n\xff";
    touch(docs + "kod.txt", oldList);
    touch(docs + "Привет мир.DOC", "privet");
    touch(docs + "Тест.txt");
    touch(docs + "test.txt");
    const auto form = openOn(docs, {"Привет мир.DOC", "Тест.txt"});
    fixture.control<QAction>(*form, "PreviewAction")->trigger();
    auto* table = fixture.control<QTableView>(*form, "PreviewTable");
    auto* lines = fixture.control<QPlainTextEdit>(*form, "PreviewLines");
    // Column 1 of the preview table holds the new names.
    const auto newNames = [table] {
        QStringList names;
        for (int row = 0; row < table->model()->rowCount(); ++row)
            names << table->model()->index(row, 1).data().toString();
        return names;
    };
    // test.txt already exists, so Тест becomes test1.txt.
    QTRY_COMPARE(newNames(), QStringList({"privet_mir.doc", "test1.txt"}));
    fixture.control<QLineEdit>(*form, "Text2")->setText("3");
    // With limit 3, "tes.txt" clashes with nothing and needs no number.
    QTRY_COMPARE(newNames(), QStringList({"pri.doc", "tes.txt"}));
    // Typed, and the box never loses the focus (a press through a screen
    // reader): the run still takes what the preview showed.
    fixture.control<QLineEdit>(*form, "Text2")->setText("6");
    // With limit 6 the name is "test" again, and it clashes once more.
    QTRY_COMPARE(newNames(), QStringList({"privet.doc", "test1.txt"}));
    const QString shownLines = lines->toPlainText();

    process(*form);
    QCOMPARE(files(docs), QStringList({"kod.txt", "privet.doc", "test.txt", "test1.txt"}));
    const QString written = QString::fromUtf8(testsupport::ReadFile(docs + "kod.txt"));
    // The written list is the preview's lines with CRLF line ends, followed by the final empty
    // line.
    QCOMPARE(written, QString(shownLines).replace(u'\n', "\r\n") + "\r\n\r\n");
    QVERIFY(fixture.messages.texts.last().endsWith(
        "\n\nПрежний файл kod.txt перемещён в корзину, Ctrl+Z вернёт его на место."));

    // Answers every confirmation with yes so that the undo runs without a dialog.
    kvero::SetConfirmationHook([](const QString&) { return true; });
    fixture.control<QAction>(*form, "UndoAction")->trigger();
    // Undo runs asynchronously, and Command1 is enabled again only once it has finished.
    QTRY_VERIFY(fixture.control<QPushButton>(*form, "Command1")->isEnabled());
    kvero::SetConfirmationHook({});
    // Three undone items: the two renames plus returning the old kod.txt.
    QCOMPARE(fixture.messages.texts.last(), QStringLiteral("Отменено файлов: 3 из 3."));
    QCOMPARE(fixture.messages.icons.last(), kvero::MessageIcon::Information);
    QCOMPARE(files(docs), QStringList({"kod.txt", "test.txt", "Привет мир.DOC", "Тест.txt"}));
    QCOMPARE(testsupport::ReadFile(docs + "Привет мир.DOC"), "privet");
    QCOMPARE(testsupport::ReadFile(docs + "kod.txt"), oldList);
}

// Dropped items choose as the folder picker does, Check1 included.
void TestRun::drops()
{
    const QString docs = fixture.folder("Docs");
    const QString site = fixture.folder("site");
    touch(docs + "Тест.txt");
    const auto form = fixture.open();
    auto* label2 = fixture.control<QLabel>(*form, "Label2");
    auto* label8 = fixture.control<QLabel>(*form, "Label8");
    auto* file1 = fixture.control<kvero::FileList>(*form, "File1");

    // A file dropped on the list sets both folders to the file's folder and selects the file, as
    // the picker path does for the folders.
    QVERIFY(DropUrls(file1->viewport(), {docs + "Тест.txt"}).first);
    QCOMPARE(label2->text(), docs);
    QCOMPARE(label8->text(), docs);
    QCOMPARE(file1->selectedCount(), 1);
    QVERIFY(fixture.control<QCheckBox>(*form, "Check1")->isVisible());

    // A folder dropped on Label8 sets only the output, hides Check1 and is written to
    // translit.log.
    QVERIFY(DropUrls(label8, {site}).first);
    QCOMPARE(label2->text(), docs);
    QCOMPARE(label8->text(), site);
    QVERIFY(!fixture.control<QCheckBox>(*form, "Check1")->isVisible());
    QVERIFY(testsupport::ReadFile(fixture.settingsPath("translit.log")).contains(site.toUtf8()));
}

QTEST_MAIN(TestRun)
#include "tst_run.moc"
