/*
 * Checks the program's shared widgets and message helpers under a full QApplication. It covers the
 * progress window's captions and its title limited to one change per frame, FileList's reading,
 * natural order, kept selection and folder watching, FolderLabel's clicks, Enter on focused
 * buttons, the folder picker that works on bytes, FolderDialogShow's checks, and ShowMessage with
 * ListingMessage. ShowMessage returns only after its box is closed, so those tests answer the box
 * from a zero-delay timer that finds the active modal widget and clicks OK. QtTest runs slots in
 * the order they are declared, so qtTextsInRussian comes last: after it, Qt's own texts stay
 * Russian.
 */
#include <QtTest>
#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QAction>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QToolTip>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "accessible_action.h"
#include "enter_presses_buttons.h"
#include "file_list.h"
#include "decode_folder_path.h"
#include "folder_dialog.h"
#include "folder_picker_dialog.h"
#include "folder_label.h"
#include "message_box.h"
#include "message_recorder.h"
#include "progress_window.h"
#include "qt_translations.h"
#include "file_list_rows.h"
#include "raw_name_files.h"

using namespace kvero;

namespace {
// The empty file is closed when `file` goes out of scope.
void Touch(const QString& path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// Counts the events of one type that reach the watched object.
class EventCounter : public QObject {
public:
    EventCounter(QEvent::Type type, int* count) : type_(type), count_(count) {}
    // Returns false so that the event still reaches the window; the filter only counts.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == type_) ++*count_;
        return false;
    }

private:
    QEvent::Type type_;
    // Points at the caller's counter, which must outlive the filter.
    int* count_;
};
}  // namespace

class SharedWindows : public QObject {
    Q_OBJECT
private slots:
    void progressCaptions()
    {
        // The caption starts with 27 spaces; the opening caption ends on the dash with no count,
        // and the running one adds the count and "файлов".
        QCOMPARE(ProgressWindow::openingCaption(),
                 QString(27, u' ') + "Наберитесь терпения. Идёт обработка файлов. Осталось -");
        QCOMPARE(ProgressWindow::runningCaption(1),
                 QString(27, u' ') + "Наберитесь терпения. Идёт обработка файлов. Осталось - 1 файлов");
    }

    void progressUpdates()
    {
        auto* window = new ProgressWindow;
        window->show();
        // Form2 and ProgressBar1 are the object names that findChild relies on here.
        QCOMPARE(window->objectName(), QString("Form2"));
        QCOMPARE(window->windowTitle(), ProgressWindow::openingCaption());
        QFont title = QApplication::font("QMdiSubWindowTitleBar");
        title.setBold(true);
        // The window starts wide enough for the longest likely caption, the one for 99999 files,
        // in the bold title-bar font.
        QVERIFY(window->width() > QFontMetrics(title).horizontalAdvance(ProgressWindow::runningCaption(99999)));
        auto* bar = window->findChild<QProgressBar*>("ProgressBar1");
        QVERIFY(bar);
        QCOMPARE(bar->value(), 0);
        // The first file is shown at once, the last too; the one between may
        // wait for its frame, and is shown when the event loop runs.
        window->setProgress(3, 1, 2);
        QCOMPARE(bar->maximum(), 3);
        QCOMPARE(bar->value(), 1);
        QCOMPARE(window->windowTitle(), ProgressWindow::runningCaption(2));
        window->setProgress(3, 2, 1);
        // This update may wait for its frame, so the title is awaited with QTRY while the bar
        // value is already set.
        QTRY_COMPARE(window->windowTitle(), ProgressWindow::runningCaption(1));
        QCOMPARE(bar->value(), 2);
        window->setProgress(3, 3, 0);
        QCOMPARE(bar->value(), 3);
        QCOMPARE(window->windowTitle(), ProgressWindow::runningCaption(0));
        QPointer<ProgressWindow> guard(window);
        window->close();
        // The window deletes itself on close; the QPointer turns null once that happens.
        QTRY_VERIFY(guard.isNull());  // destroyed: the next run gets a fresh one
    }

    // A title change costs the display server and window manager far more
    // than a file's work: a fast run changes it once per frame, not per file.
    void progressTitleOncePerFrame()
    {
        ProgressWindow window;
        window.show();
        int titleChanges = 0;
        EventCounter counter(QEvent::WindowTitleChange, &titleChanges);
        window.installEventFilter(&counter);
        constexpr int kFiles = 20000;
        QElapsedTimer clock;
        clock.start();
        for (int remaining = kFiles - 1; remaining >= 0; --remaining)
            window.setProgress(kFiles, kFiles - remaining, remaining);
        // Worked case: 80 ms elapsed gives 80 / 16 + 1 = 6 frames, so up to 7 title changes pass,
        // the extra one being the last caption, which is shown at once.
        const qint64 frames = clock.elapsed() / 16 + 1;
        QVERIFY2(titleChanges <= frames + 1, qPrintable(QString("%1 title changes in %2 frames").arg(titleChanges).arg(frames)));
        QCOMPARE(window.windowTitle(), ProgressWindow::runningCaption(0));
        QCOMPARE(window.bar()->value(), kFiles);
    }

    void fileListReadsRegularVisibleFilesInNaturalOrder()
    {
        // The C locale makes the order the same on every machine. The expected order puts Cyrillic
        // first, ignores letter case and compares numbers by value, so Track2 comes before
        // track10, and .hidden and the subfolder are left out.
        QLocale::setDefault(QLocale::c());
        QTemporaryDir dir;
        const QString folder = dir.path() + '/';
        for (const char* name : {"track10.mp3", "Track2.mp3", "b.txt", "A.txt", ".hidden", "Ёлка.mp3", "ель.mp3"})
            Touch(folder + QString::fromUtf8(name));
        QDir().mkdir(folder + "subfolder");
        FileList list;
        QCOMPARE(list.objectName(), QString("File1"));
        QSignalSpy changed(&list, &FileList::pathChanged);
        list.setPath(QFile::encodeName(folder));
        // pathChanged fires once for a single setPath.
        QCOMPARE(changed.count(), 1);
        // Russian collation (the C locale's stand-in) puts Cyrillic first.
        QCOMPARE(testsupport::ListedNames(list), QStringList({"Ёлка.mp3", "ель.mp3", "A.txt", "b.txt", "Track2.mp3", "track10.mp3"}));
    }

    // A large folder's sort keys are made in parts on several cores; the
    // parts must come together in one order.
    void fileListSortsLargeFolder()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + '/';
        constexpr int kFiles = 12000;
        QStringList expected;
        for (int i = 1; i <= kFiles; ++i) expected << QString("f%1").arg(i);
        // 7919 shares no factor with 12000, so i * 7919 % 12000 reaches each index exactly once;
        // for i = 1 it touches "f7920".
        for (int i = 0; i < kFiles; ++i) Touch(folder + expected[(i * 7919) % kFiles]);  // in a mixed order
        FileList list;
        list.setPath(QFile::encodeName(folder));
        // Natural order is f1, f2 and so on up to f12000, not f1, f10, f100.
        QCOMPARE(testsupport::ListedNames(list), expected);
    }

    void fileListSelection()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + '/';
        for (int i = 0; i < 5; ++i) Touch(folder + QString("f%1").arg(i));
        FileList list;
        list.setPath(QFile::encodeName(folder));
        testsupport::SelectRow(list, 1);
        testsupport::SelectRow(list, 3);
        Touch(folder + "new");

        // Calling setPath again with the same folder does not reread it, so "new" is not listed
        // yet and rows 1 and 3 stay selected.
        list.setPath(QFile::encodeName(folder));  // the same folder: entries and selection stay
        QCOMPARE(list.count(), 5);
        QCOMPARE(list.selectedCount(), 2);
        const auto entries = list.selectedEntries();
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries[0].position, 1);
        QCOMPARE(entries[1].name, QString("f3"));

        // refresh rereads the folder: "new" appears and the selection is cleared.
        list.refresh();
        QCOMPARE(list.count(), 6);
        QCOMPARE(list.selectedCount(), 0);
    }

    // What another program adds, removes or renames shows up by itself, the
    // selection staying on the files it was on; F5 reads the folder at once.
    void fileListFollowsTheFolder_data()
    {
        QTest::addColumn<QByteArray>("folderName");
        QTest::newRow("UTF-8") << QByteArray("Папка");
        QTest::newRow("Windows-1251") << QByteArray("\xCF\xE0\xEF\xEA\xE0");
    }
    void fileListFollowsTheFolder()
    {
        QFETCH(QByteArray, folderName);
        RawTemporaryFolder dir;
        const QByteArray raw = dir.bytes() + folderName + '/';
        QVERIFY(::mkdir(raw.constData(), 0755) == 0);
        for (const char* name : {"b", "d", "f"}) WriteRawFile(raw + name, "");
        FileList list;
        list.setPath(raw);
        // Rows are b, d, f, so row 1 is d.
        testsupport::SelectRow(list, 1);  // d
        WriteRawFile(raw + "a", "");
        QVERIFY(::rename((raw + "f").constData(), (raw + "c").constData()) == 0);
        QVERIFY(::unlink((raw + "b").constData()) == 0);
        // The list updates on its own after the changes, so the test waits for it: a added, f
        // renamed to c, b removed.
        QTRY_COMPARE(testsupport::ListedNames(list), QStringList({"a", "c", "d"}));
        QCOMPARE(list.selectedEntries().size(), 1);
        QCOMPARE(list.selectedEntries().constFirst().name, QString("d"));

        WriteRawFile(raw + "e", "");
        QAction* reread = list.findChild<QAction*>("RereadAction");
        QVERIFY(reread);
        QCOMPARE(reread->shortcut(), QKeySequence(Qt::Key_F5));
        reread->trigger();
        // The action reads the folder at once, so no wait is needed.
        QCOMPARE(testsupport::ListedNames(list), QStringList({"a", "c", "d", "e"}));

        // Many at once are sorted anew; the selection stays with its file.
        for (int i = 0; i < 300; ++i) WriteRawFile(raw + "b" + QByteArray::number(i), "");
        // a, c, d, e plus 300 new files make 304, and in natural order b0 is row 1, right after a.
        QTRY_COMPARE(list.count(), 304);
        QCOMPARE(list.selectedEntries().size(), 1);
        QCOMPARE(list.selectedEntries().constFirst().name, QString("d"));
        QCOMPARE(testsupport::ListedName(list, 1), QString("b0"));

        // A selection of several runs of rows stays on its files too.
        testsupport::SelectRow(list, 0);  // a
        // Rows run a, b0 to b299 (rows 1 to 300), c, d and e, so e is row 303; with d the
        // selection forms two runs, a alone and d with e.
        testsupport::SelectRow(list, 303);  // e
        for (int i = 0; i < 300; ++i) WriteRawFile(raw + "z" + QByteArray::number(i), "");
        // 304 plus 300 z files make 604, and the z files sort after e.
        QTRY_COMPARE(list.count(), 604);
        QStringList selected;
        for (const FileList::Entry& entry : list.selectedEntries()) selected << entry.name;
        QCOMPARE(selected, QStringList({"a", "d", "e"}));
    }

    void fileListDoubleClickSelectsAll_data()
    {
        QTest::addColumn<bool>("onEntry");
        QTest::newRow("on an entry") << true;
        QTest::newRow("below the last entry") << false;
    }

    void fileListDoubleClickSelectsAll()
    {
        QFETCH(bool, onEntry);
        QTemporaryDir dir;
        for (const char* name : {"a", "b", "c"}) Touch(dir.path() + '/' + name);
        FileList list;
        // The fixed size leaves room below three rows, so the point 5 pixels above the viewport's
        // bottom falls below the last entry.
        list.resize(200, 300);
        list.setPath(QFile::encodeName(dir.path() + u'/'));
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        const QPoint at = onEntry ? testsupport::RowRect(list, 1).center() : QPoint(10, list.viewport()->height() - 5);
        // Makes sure the point lands on an entry only in the "on an entry" row.
        QVERIFY(onEntry == list.indexAt(at).isValid());
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
        // In both rows the double-click selects all three entries.
        QCOMPARE(list.selectedCount(), 3);
    }

    // Each entry's tooltip is its whole name; the list's own tooltip is shown
    // below the entries.
    void fileListEntryTooltips()
    {
        QTemporaryDir dir;
        // 120 letters plus ".mp3" are far wider than the 120-pixel list, so the row cannot show
        // the whole name.
        const QString longName = QString(120, u'я') + ".mp3";
        Touch(dir.path() + '/' + longName);
        FileList list;
        list.setToolTip("list");
        list.resize(120, 200);
        list.setPath(QFile::encodeName(dir.path() + u'/'));
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // Sends a tooltip help event to the viewport at the point and returns the text QToolTip
        // ends up showing.
        const auto tipAt = [&list](const QPoint& at) {
            QHelpEvent help(QEvent::ToolTip, at, list.viewport()->mapToGlobal(at));
            QApplication::sendEvent(list.viewport(), &help);
            return QToolTip::text();
        };
        QCOMPARE(tipAt(testsupport::RowRect(list, 0).center()), longName);
        QCOMPARE(tipAt(QPoint(10, list.viewport()->height() - 5)), QString("list"));
    }

    // A list without a folder never shows the files of the working folder,
    // which a run would then look for in its own source folder.
    void fileListWithoutFolderStaysEmpty()
    {
        QTemporaryDir dir;
        Touch(dir.path() + "/elsewhere.txt");
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        FileList list;
        list.refresh();
        // The working folder is restored before the check, so a failed check does not leave the
        // process in the temporary folder.
        QDir::setCurrent(before);
        QCOMPARE(list.count(), 0);
    }

    void folderLabelChooses_data()
    {
        // The button, key and expected click count together pick the input; Qt::NoButton with
        // Qt::Key_unknown means the screen reader's press.
        QTest::addColumn<Qt::MouseButton>("button");  // Qt::NoButton: a key, or with no key a screen reader
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<int>("clicks");
        QTest::newRow("left click") << Qt::LeftButton << Qt::Key_unknown << 1;
        QTest::newRow("right click") << Qt::RightButton << Qt::Key_unknown << 0;
        QTest::newRow("Space") << Qt::NoButton << Qt::Key_Space << 1;
        QTest::newRow("Enter") << Qt::NoButton << Qt::Key_Return << 1;
        QTest::newRow("other key") << Qt::NoButton << Qt::Key_A << 0;
        QTest::newRow("screen reader's press") << Qt::NoButton << Qt::Key_unknown << 1;
    }

    void folderLabelChooses()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(Qt::Key, key);
        FolderLabel label;
        label.setFolder("/music/");
        QCOMPARE(label.text(), QString("/music/"));
        QCOMPARE(label.toolTip(), QString("/music/"));
        QSignalSpy clicked(&label, &FolderLabel::clicked);
        if (button == Qt::NoButton && key == Qt::Key_unknown) {
            QAccessibleInterface* object = QAccessible::queryAccessibleInterface(&label);
            // The label tells screen readers that it is a button named after its folder.
            QCOMPARE(object->role(), QAccessible::Button);
            QCOMPARE(object->text(QAccessible::Name), QString("/music/"));
            QVERIFY(AccessiblePress(&label));
            // The accessible press may reach the label later, so the click count is awaited.
            QTRY_COMPARE(clicked.count(), 1);
        } else if (button == Qt::NoButton) {
            QTest::keyClick(&label, key);
        } else {
            QTest::mouseClick(&label, button);
        }
        // StrongFocus lets Tab and a click give the label focus, which Space and Enter need.
        QCOMPARE(label.focusPolicy(), Qt::StrongFocus);
        QTEST(int(clicked.count()), "clicks");
    }

    void enterPressesFocusedButton_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("Return") << Qt::Key_Return;
        QTest::newRow("Enter") << Qt::Key_Enter;
        QTest::newRow("Space") << Qt::Key_Space;
    }

    void enterPressesFocusedButton()
    {
        QFETCH(Qt::Key, key);
        QWidget window;
        auto* button = new QPushButton("Обработать", &window);
        // Installed before the window is shown; Return and Enter then click the focused button
        // just as Space does.
        EnterPressesButtons(&window);
        window.show();
        // Key clicks need an active window to reach the button.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        button->setFocus();
        QSignalSpy clicked(button, &QPushButton::clicked);
        QTest::keyClick(button, key);
        QCOMPARE(clicked.count(), 1);
    }

    // The folder picker shows, enters and chooses folders by their bytes: a
    // folder named in Windows-1251 holding one named in DOS 866.
    void folderPickerWorksOnBytes_data()
    {
        QTest::addColumn<QByteArray>("start");   // below the temporary folder
        QTest::addColumn<QByteArray>("shown");   // the folder it opens in
        const QByteArray cp1251 = "legacy-\xCF\xE0\xEF\xEA\xE0";
        QTest::newRow("Windows-1251 folder") << cp1251 << cp1251;
        QTest::newRow("DOS 866 folder in it") << cp1251 + "/\x8F\xA0\xAF\xAA\xA0" << cp1251 + "/\x8F\xA0\xAF\xAA\xA0";
        // Neither gone nor deeper exists, so the picker climbs past both missing levels to the
        // nearest folder that exists.
        QTest::newRow("gone: the folder above") << cp1251 + "/gone/deeper" << cp1251;
    }
    void folderPickerWorksOnBytes()
    {
        QFETCH(QByteArray, start);
        QFETCH(QByteArray, shown);
        RawTemporaryFolder dir;
        const QByteArray& root = dir.bytes();
        const QByteArray legacy = root + "legacy-\xCF\xE0\xEF\xEA\xE0/";
        QVERIFY(::mkdir(legacy.constData(), 0755) == 0);
        QVERIFY(::mkdir((legacy + "\x8F\xA0\xAF\xAA\xA0").constData(), 0755) == 0);
        QVERIFY(::mkdir((legacy + ".hidden").constData(), 0755) == 0);
        ::close(::open((legacy + "not a folder").constData(), O_CREAT | O_WRONLY, 0644));
        FolderPickerDialog picker(nullptr, root + start);
        // folder() ends with a slash; with nothing selected, chosen() is that folder without its
        // slash.
        QCOMPARE(picker.folder(), root + shown + '/');
        QCOMPARE(picker.chosen(), root + shown);
        // The label shows the decoded path after "Папка: ".
        QCOMPARE(picker.findChild<QLabel*>("chosenFolder")->text(), "Папка: " + DecodeFolderPath(root + shown));

        auto* list = picker.findChild<QListWidget*>("folderList");
        picker.enter(root);
        // The temporary root holds only the legacy folder.
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(), QString("legacy-Папка"));
        list->setCurrentRow(0);
        // Open enters the selected row.
        picker.findChild<QPushButton*>("openButton")->click();
        QCOMPARE(picker.folder(), legacy);
        QCOMPARE(list->count(), 1);  // no hidden folder
        QCOMPARE(list->item(0)->text(), QString("Папка"));
        list->item(0)->setSelected(true);
        // Selecting an entry makes chosen() that subfolder's raw bytes, not the folder being
        // shown.
        QCOMPARE(picker.chosen(), legacy + "\x8F\xA0\xAF\xAA\xA0");
        picker.findChild<QPushButton*>("upButton")->click();
        // Up goes back to the folder above.
        QCOMPARE(picker.folder(), root);
    }

    void folderDialogGivesExistingFoldersOnly()
    {
        QTemporaryDir dir;
        const QByteArray path = QFile::encodeName(dir.path());
        QByteArray answer;
        // The lambda stands in for the dialog and returns `answer` by reference, so each
        // assignment below sets the next reply.
        SetFolderPicker([&answer](QWidget*, const QByteArray&) { return answer; });
        answer = path;
        QCOMPARE(FolderDialogShow(nullptr, {}), path);
        answer = path + "/missing";
        // A path that does not exist, a file or an empty answer all give an empty result; only an
        // existing folder comes back.
        QCOMPARE(FolderDialogShow(nullptr, {}), QByteArray());
        Touch(dir.path() + "/file");
        answer = path + "/file";
        QCOMPARE(FolderDialogShow(nullptr, {}), QByteArray());
        answer.clear();
        QCOMPARE(FolderDialogShow(nullptr, {}), QByteArray());
        // An empty function puts the default picker back for later tests.
        SetFolderPicker({});
    }

    void messageBox()
    {
        QString seen;
        // The real box: empty title, one OK button, closed by the user.
        QTimer::singleShot(0, [&seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            seen = box->text();
            QCOMPARE(box->windowTitle(), QString());
            QCOMPARE(box->buttons().size(), 1);
            QCOMPARE(box->icon(), QMessageBox::Information);
            box->button(QMessageBox::Ok)->click();
        });
        ShowMessage(nullptr, "      Готово     ", MessageIcon::Information);
        // The spaces around the text are kept as given.
        QCOMPARE(seen, QString("      Готово     "));

        // A name without a break is cut in its middle to fit the box, not at
        // its edge, and kept whole in the details.
        const QString longName = QString(300, u'ж') + QStringLiteral(".mp3");
        int widestWord = 0;
        int labelWidth = 0;
        QString details;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // With no box, widestWord stays 0 and the check after ShowMessage fails.
            if (!box) return;
            if (const auto* label = box->findChild<QLabel*>("qt_msgbox_label")) {
                seen = label->text();
                labelWidth = label->width();
                // Each word's width is measured on its own, so the check holds only if the long
                // name was cut to fit the label.
                for (const QString& word : seen.split(QRegularExpression("\\s+")))
                    widestWord = std::max(widestWord, label->fontMetrics().horizontalAdvance(word));
            }
            details = box->detailedText();
            box->button(QMessageBox::Ok)->click();
        });
        ShowMessage(nullptr, "Не обработан:\n" + longName + " - слишком длинное имя");
        QVERIFY2(widestWord > 0 && widestWord <= labelWidth, qPrintable(QString("%1 > %2").arg(widestWord).arg(labelWidth)));
        // 300 letters with no break: the text keeps its start and end and puts the ellipsis in the
        // middle.
        QVERIFY2(seen.startsWith("Не обработан:\nжжж") && seen.contains("…") && seen.endsWith("ж.mp3 - слишком длинное имя"),
                 qPrintable(seen));
        QVERIFY(details.contains(longName));

        testsupport::MessageRecorder recorded;
        // No timer answers a box here; the recorder takes the message and keeps its text.
        ShowMessage(nullptr, "x");
        QCOMPARE(recorded.texts, QStringList{"x"});
    }

    void listingMessage_data()
    {
        QTest::addColumn<int>("names");
        QTest::addColumn<QString>("tail");  // the text's last line
        QTest::addColumn<bool>("details");
        QTest::newRow("one") << 1 << "имя 0" << false;
        QTest::newRow("twenty") << 20 << "имя 19" << false;
        QTest::newRow("twenty-one") << 21 << "… и ещё 1" << true;
        // Twenty names are shown: 21 names give one line "… и ещё 1", and 5000 give "… и ещё
        // 4980".
        QTest::newRow("five thousand") << 5000 << "… и ещё 4980" << true;
    }

    // However many names fail, the box shows twenty, fits the screen and
    // keeps every name in its details area.
    void listingMessage()
    {
        QFETCH(int, names);
        QFETCH(QString, tail);
        QFETCH(bool, details);
        QStringList lines;
        for (int i = 0; i < names; ++i) lines << QString("имя %1").arg(i);
        ListingMessage message("      Готово     ");
        message.addList("Не обработаны:", lines);
        message.addText("конец");
        QStringList shown = message.text().split(u'\n');
        QCOMPARE(shown.takeLast(), QString("конец"));
        shown.removeLast();  // the empty line in front of it
        QCOMPARE(shown.last(), tail);
        // The title, an empty line and the heading make 3 lines, then up to 20 names and a tail
        // line when there are more. One name gives 4 lines; 21 or 5000 names give 24.
        QCOMPARE(shown.size(), 3 + std::min(names, 21));
        QCOMPARE(message.details().isEmpty(), !details);
        if (details)
            QCOMPARE(message.details(), "      Готово     \n\nНе обработаны:\n" + lines.join(u'\n') + "\n\nконец");

        QRect box;
        QString detailsShown;
        QTimer::singleShot(0, [&] {
            auto* shownBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(shownBox);
            box = shownBox->frameGeometry();
            detailsShown = shownBox->detailedText();
            shownBox->button(QMessageBox::Ok)->click();
        });
        ShowMessage(nullptr, message);
        QCOMPARE(detailsShown, message.details());
        // Even with 5000 names the box fits the primary screen's available area.
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(box));
    }

    // A message of its own (such as a recovery report) joins another one
    // with its cut list, and its whole list goes into the details.
    void listingMessageJoinsAnother()
    {
        QStringList names;
        for (int i = 1; i <= 25; ++i) names << QString("файл %1.mp3").arg(i);
        ListingMessage report;
        report.addList("Возвращены:", names);
        QVERIFY(report.text().startsWith("Возвращены:\n"));
        ListingMessage message("      Готово     ");
        message.addMessage(ListingMessage());
        // An empty message adds nothing to the text, not even the empty line used as a separator.
        QCOMPARE(message.text(), QString("      Готово     "));
        message.addMessage(report);
        QCOMPARE(message.text(), "      Готово     \n\n" + report.text());
        // 25 names show 20 and end with "… и ещё 5"; the details keep all 25.
        QVERIFY(message.text().endsWith("\n… и ещё 5"));
        QCOMPARE(message.details(), "      Готово     \n\nВозвращены:\n" + names.join(u'\n'));
    }

    // Last: from here on Qt's own texts are Russian.
    void qtTextsInRussian()
    {
        // Loads the Russian Qt translations; the box gets detailed text so that Qt adds its
        // show-details button, whose text is checked too.
        QVERIFY(LoadQtTranslations());
        QMessageBox box(QMessageBox::NoIcon, {}, "x", QMessageBox::Cancel);
        box.setDetailedText("y");
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), QString("Отмена"));
        QStringList texts;
        for (const QAbstractButton* button : box.findChildren<QAbstractButton*>()) texts << button->text();
        QVERIFY2(texts.contains("Показать подробности..."), qPrintable(texts.join(", ")));
        // Qt texts outside message boxes, such as those of the file dialog and of a line edit's
        // menu, are translated too.
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Find Directory"), QString("Найти каталог"));
        QCOMPARE(QCoreApplication::translate("QLineEdit", "Select All"), QString("Выделить всё"));
    }
};

QTEST_MAIN(SharedWindows)
#include "tst_shared_windows.moc"
