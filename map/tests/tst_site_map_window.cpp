/*
 * Qt Test suite that drives SiteMapWindow only through its named child widgets and file-system
 * effects. A pass is started by pressing Command2, then by invoking Timer1's timeout by hand; the
 * pass is over once Command2 is enabled again. init builds a private home holding a five-page
 * site, plus a settings record that names that site as both source and output folder. Each test
 * then checks the folder labels, the file list, the written site map, the stored record and the
 * recorded messages. An application-wide event filter logs progress-window captions, and hooks
 * replace the folder picker and confirmation box, so no dialog waits for a user.
 */
#include <QtTest>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <memory>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "needs_root.h"
#include "drop_urls.h"
#include "focus_order.h"
#include "file_list.h"
#include "folder_dialog.h"
#include "confirm_box.h"
#include "folder_label.h"
#include "site_map_window.h"
#include "map_settings.h"
#include "message_recorder.h"
#include "private_home.h"
#include "progress_window.h"
#include "raw_name_files.h"
#include "settings_record.h"
#include "text_file.h"
#include "file_list_rows.h"

using kvero::FileList;
using kvero::FolderLabel;
using kvero::ProgressWindow;

namespace {

// End message of a pass that had files selected; the surrounding spaces are part of the compared
// text.
const QString kDone = "      Обработка выбранных файлов произведена     ";
// End message when the list had no selection, as in the "no selection" row and in textsOfPass.
const QString kNone = "      Не выбран ни один из файлов     ";
// The end message's last line when the site map took the place of a file.
const QString kReplaced = "\n\nПрежний файл %1 перемещён в корзину, Ctrl+Z вернёт его на место.";
// Header as the settings record keeps it, with CRLF line ends; the Text1 box shows it with plain
// LF, which controls checks.
const QByteArray kHeader = "<html>\r\n<head>\r\n<title>Карта сайта</title>\r\n</head>\r\n<body>\r\n";
// Footer in the same CRLF form; the written site map ends with exactly these bytes in every
// expected page below.
const QByteArray kFooter = "</body>\r\n</html>\r\n";
// The header as written: browsers are told the encoding of the site map.
const QByteArray kWrittenHeader =
    "<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n<title>Карта сайта</title>\r\n</head>\r\n<body>\r\n";

// Finds a named descendant of the given type; qFatal aborts the whole run instead of returning
// null, so every caller may dereference the result at once.
template <typename T>
T* Child(QWidget& form, const char* name)
{
    T* child = form.findChild<T*>(QString::fromLatin1(name));
    if (!child)
        qFatal("no control %s", name);
    return child;
}

// Clicks the process button; in run this disables it and starts Timer1 without doing any work yet.
void Press(SiteMapWindow& form) { Child<QPushButton>(form, "Command2")->click(); }

// Emits Timer1's timeout through the meta-object, so the pass starts at once instead of after the
// 1000 ms interval, and whether or not the timer is active.
void Tick(SiteMapWindow& form) { QMetaObject::invokeMethod(Child<QTimer>(form, "Timer1"), "timeout"); }

// The tick and the pass it starts, until its end.
void Pass(SiteMapWindow& form)
{
    Tick(form);
    // QTRY_VERIFY keeps the event loop running until the button is enabled or its default timeout
    // runs out.
    QTRY_VERIFY(Child<QPushButton>(form, "Command2")->isEnabled());
}

// Selects the given rows one after another; with the ExtendedSelection mode checked in controls
// they add up, and an empty list leaves nothing selected.
void Select(SiteMapWindow& form, const QList<int>& rows)
{
    for (const int row : rows)
        testsupport::SelectRow(*Child<FileList>(form, "File1"), row);
}

// Names currently shown by File1, in list order.
QStringList Listed(SiteMapWindow& form)
{
    return testsupport::ListedNames(*Child<FileList>(form, "File1"));
}

// Five fields of the stored settings record, or the single entry "missing" when the file cannot be
// read, so a comparison with five fields fails instead of crashing.
QStringList StoredSettings()
{
    const auto data = kvero::ReadWholeFile(MapSettingsPath());
    return data ? kvero::ReadSettingsRecord(*data, 5).fields : QStringList{"missing"};
}

// File bytes, or "missing" when unreadable, so an absent file never equals an expected content,
// not even an empty one.
QByteArray Page(const QString& path) { return kvero::ReadWholeFile(path).value_or("missing"); }

}  // namespace

// Slots run in declared order, each *_data slot feeding its test; init runs before every test and
// gives each one fresh folders and cleared records.
class MapWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void controls();
    void run_data();
    void run();
    void textsOfPass();
    void folderChoice_data();
    void folderChoice();
    void drops_data();
    void drops();
    void failures_data();
    void failures();
    void closeBeforeTick();
    void titlesNeverBecomeMarkup();
    void settingsFileNotUsable_data();
    void settingsFileNotUsable();
    void legacySite_data();
    void legacySite();
    void undoBringsBackReplacedPage_data();
    void undoBringsBackReplacedPage();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Resolves a name inside the current test's temporary folder, so it is meaningful only after
    // init.
    QString path(const QString& name) const { return tmp_->filePath(name); }

    // Replaced by each init; the assignment destroys the previous folder together with everything
    // the last test wrote.
    std::unique_ptr<QTemporaryDir> tmp_;
    // Source folder with its trailing slash, because page paths are built by plain concatenation
    // and labels show folders that way.
    QString site_;
    testsupport::MessageRecorder messages_;
    // Captions seen by eventFilter, as "value/maximum caption"; cleared by init.
    QStringList progress_;
    // Form to be ticked once while the next message is shown; run sets it.
    SiteMapWindow* tickDuringMessage_ = nullptr;
};

void MapWindow::initTestCase()
{
    // Installed on the application object, so the filter also sees progress windows created during
    // a pass.
    qApp->installEventFilter(this);
    // Runs with the newest message already recorded: it requires a plain message without icon or
    // title. std::exchange clears the armed form before ticking, so a message raised by that tick
    // cannot trigger another tick.
    messages_.during = [this] {
        QCOMPARE(messages_.icons.last(), kvero::MessageIcon::None);
        QCOMPARE(messages_.titles.last(), QString());
        if (SiteMapWindow* form = std::exchange(tickDuringMessage_, nullptr))
            Tick(*form);
    };
}

// Progress as "value/maximum caption", at every caption change of a run.
bool MapWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Only title changes count, and the opening caption is skipped, so progress_ holds just the
    // running captions that run compares.
    if (event->type() == QEvent::WindowTitleChange) {
        if (const auto* window = qobject_cast<ProgressWindow*>(watched);
            window && window->windowTitle() != ProgressWindow::openingCaption())
            progress_ << QString("%1/%2 %3").arg(window->bar()->value()).arg(window->bar()->maximum())
                             .arg(window->windowTitle());
    }
    // Returning false lets every event go on to its receiver unchanged.
    return false;
}

// A fresh home, settings folder and site of five pages, which map.log names
// as both folders.
void MapWindow::init()
{
    // A new folder per test; the earlier one is deleted by the unique_ptr assignment.
    tmp_ = std::make_unique<QTemporaryDir>();
    QVERIFY(tmp_->isValid());
    site_ = path("site/");
    // Moves home into the temporary folder; later paths such as home/, config/kvero and
    // data/Trash/files live below it.
    testsupport::UsePrivateHome(tmp_->path());
    QVERIFY(QDir().mkpath(site_) && QDir().mkpath(path("other")));
    // Listed by name, these give rows 0 to 4 as a, b, c, d&e and robot; b is empty, c uses an
    // upper-case tag with padded title, d&e has no title, robot.htm is the old site map.
    const QList<std::pair<QString, QByteArray>> pages{
        {"a.htm", "<html><title>Alpha</title></html>"},
        {"b.htm", ""},
        {"c.htm", "<TITLE>  Gamma </TITLE>"},
        {"d&e.htm", "<p>no title</p>"},
        {"robot.htm", "<title>Old map</title>\r\n"}};
    for (const auto& [name, content] : pages)
        QVERIFY(kvero::WriteWholeFile(site_ + name, content));
    QVERIFY(kvero::WriteWholeFile(path("other/x.htm"), "x"));
    // Record order is source, output, header, footer, output name; so a pass here overwrites
    // robot.htm inside the site.
    QVERIFY(SaveMapSettings({QFile::encodeName(site_), QFile::encodeName(site_), kHeader, kFooter, "robot.htm"}));
    messages_.clear();
    progress_.clear();
    // Drops any folder picker set by the previous test.
    kvero::SetFolderPicker({});
}

void MapWindow::controls()
{
    // Without a record the window behaves as on its first start.
    QVERIFY(QFile::remove(MapSettingsPath()));
    // One page in home, so the default source folder lists exactly one file.
    QVERIFY(kvero::WriteWholeFile(path("home/song.htm"), ""));
    SiteMapWindow form;
    QCOMPARE(form.windowTitle(), QString("  KVERO Карта сайта  v.3.2"));
    QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
    form.show();
    const QStringList faults = FocusOrderFaults(&form);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(", ")));
    const QList<std::pair<const char*, QString>> captions{
        {"Label1", "Исходная папка"}, {"Label4", "Выходная папка"},
        {"Label8", "Имя выходного файла"}, {"Label5", "Текст до списка файлов сайта"},
        {"Label6", "Текст после списка файлов сайта"}, {"Label7", "Файлы исходной папки"}};
    for (const auto& [name, text] : captions)
        QCOMPARE(Child<QLabel>(form, name)->text(), text);
    QCOMPARE(Child<QPushButton>(form, "Command2")->text(), QString("Обработать"));
    QCOMPARE(Child<QPushButton>(form, "Command1")->text(), QString("Помощь"));
    QCOMPARE(Child<FileList>(form, "File1")->toolTip(), QString(" Выберите файлы, которые надо обработать "));
    QCOMPARE(Child<FileList>(form, "File1")->selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(Child<QTimer>(form, "Timer1")->interval(), 1000);
    QVERIFY(!Child<QTimer>(form, "Timer1")->isActive());

    // First start: the default record, shown.
    const QString home = path("home/");
    // With no record, both folder labels show the home folder, as text and as tooltip.
    for (const char* name : {"Label2", "Label3"}) {
        QCOMPARE(Child<QLabel>(form, name)->text(), home);
        QCOMPARE(Child<QLabel>(form, name)->toolTip(), home);
    }
    QCOMPARE(Child<QPlainTextEdit>(form, "Text1")->toPlainText(), QString(kHeader).replace("\r\n", "\n"));
    QCOMPARE(Child<QPlainTextEdit>(form, "Text2")->toPlainText(), QString(kFooter).replace("\r\n", "\n"));
    QCOMPARE(Child<QLineEdit>(form, "Text3")->text(), QString("robot.htm"));
    QCOMPARE(Listed(form), QStringList{"song.htm"});
    // The first start also writes the default record at once.
    QCOMPARE(StoredSettings(), QStringList({home, home, kHeader, kFooter, "robot.htm"}));
    QVERIFY(messages_.texts.isEmpty());
}

// Each progress entry is "value/maximum n", n being passed to runningCaption; "1/3 2" is the first
// of three files done with two left.
void MapWindow::run_data()
{
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("progress");
    // Rows 0, 2 and 3 are a, c and d&e: c keeps its title's spaces, and d&e, lacking a title, uses
    // its name, with & escaped in both href and text.
    QTest::newRow("three of five")
        << QList<int>{0, 2, 3}
        << QByteArray("<p><a href=\"a.htm\">Alpha</a></p>\r\n"
                      "<p><a href=\"c.htm\">  Gamma </a></p>\r\n"
                      "<p><a href=\"d&amp;e.htm\">d&amp;e.htm</a></p>\r\n")
        << kDone << QStringList{"1/3 2", "2/3 1", "3/3 0"};
    // b.htm is empty, so it adds no link line, yet still counts as one step of progress.
    QTest::newRow("zero-length page") << QList<int>{1} << QByteArray() << kDone << QStringList{"1/1 0"};
    QTest::newRow("no selection") << QList<int>{} << QByteArray() << kNone << QStringList{};
    // robot.htm is read before it is replaced, so its old title appears in the new map.
    QTest::newRow("the site map itself")
        << QList<int>{4} << QByteArray("<p><a href=\"robot.htm\">Old map</a></p>\r\n") << kDone
        << QStringList{"1/1 0"};
}

void MapWindow::run()
{
    QFETCH(QList<int>, selected);
    QFETCH(QByteArray, lines);
    QFETCH(QString, message);
    QFETCH(QStringList, progress);
    SiteMapWindow form;
    // All five pages are listed before any selection, in the row order that the data rows rely on.
    QCOMPARE(Listed(form), QStringList({"a.htm", "b.htm", "c.htm", "d&e.htm", "robot.htm"}));
    Select(form, selected);
    Press(form);
    // After the press but before a tick, the button is disabled, the timer runs and the progress
    // window is visible.
    QVERIFY(!Child<QPushButton>(form, "Command2")->isEnabled());
    QVERIFY(Child<QTimer>(form, "Timer1")->isActive());
    // QPointer turns null if the window is deleted when the pass ends, which the later check
    // allows.
    QPointer<ProgressWindow> progressWindow = form.findChild<ProgressWindow*>();
    QVERIFY(progressWindow && progressWindow->isVisible());

    // The end message will fire one extra tick, to show that a tick during the message does not
    // start a second pass.
    tickDuringMessage_ = &form;
    Pass(form);
    // The tick during the message started nothing.
    QCOMPARE(messages_.texts, QStringList{message + kReplaced.arg("robot.htm")});
    // The written header gains a meta charset line; the link lines and the stored footer follow.
    QCOMPARE(Page(site_ + "robot.htm"), kWrittenHeader + lines + kFooter);
    QVERIFY(Child<QPushButton>(form, "Command2")->isEnabled());
    QVERIFY(!Child<QTimer>(form, "Timer1")->isActive());
    QVERIFY(!progressWindow || !progressWindow->isVisible());
    QStringList expected;
    // Splits each data entry at its first space and builds the full caption from the file count
    // after it.
    for (const QString& step : progress)
        expected << step.section(' ', 0, 0) + ' ' + ProgressWindow::runningCaption(step.section(' ', 1).toInt());
    // The window shows at most one state per frame: the first and the last
    // file always, those between in order where a frame allowed.
    QCOMPARE(progress_.isEmpty(), expected.isEmpty());
    if (!expected.isEmpty()) {
        QCOMPARE(progress_.first(), expected.first());
        QCOMPARE(progress_.last(), expected.last());
        // Each shown caption must be found at or after the previous match, so shown captions are
        // an in-order subsequence: with 1/3 2, 2/3 1, 3/3 0 expected, [1/3 2, 3/3 0] passes, while
        // a repeated caption or a reversed order fails.
        qsizetype next = 0;
        for (const QString& shown : progress_) {
            next = expected.indexOf(shown, next);
            QVERIFY2(next >= 0, qPrintable(shown));
            ++next;
        }
    }
}

// The texts of a pass are those in the boxes at the tick; they are what
// map.log keeps, what a folder choice writes again and what the next start
// shows. Edits after the pass are not kept.
void MapWindow::textsOfPass()
{
    // Written with LF and a no-break space; header2 and footer2 are the CRLF forms that the record
    // and the page hold.
    const QString header = "<html>\n<meta charset=\"utf-8\">\n<h1>Карта\u00a0сайта</h1>\n";
    const QString footer = "</html>\n";
    const QString header2 = QString(header).replace("\n", "\r\n");
    const QString footer2 = QString(footer).replace("\n", "\r\n");
    {
        SiteMapWindow form;
        // Pressed before the edits, which shows that the texts are taken at the tick and not at
        // the press.
        Press(form);
        Child<QPlainTextEdit>(form, "Text1")->setPlainText(header);
        Child<QPlainTextEdit>(form, "Text2")->setPlainText(footer);
        Child<QLineEdit>(form, "Text3")->setText("карта.htm");
        Pass(form);
        QCOMPARE(messages_.texts, QStringList{kNone});
        QCOMPARE(StoredSettings(), QStringList({site_, site_, header2, footer2, "карта.htm"}));
        // No selection still writes header and footer; this header already declares utf-8, so no
        // second meta line is added.
        QCOMPARE(Page(site_ + "карта.htm"), (header2 + footer2).toUtf8());

        Child<QPlainTextEdit>(form, "Text1")->setPlainText("edited");
        Child<QLineEdit>(form, "Text3")->setText("edited.htm");
        // The picker returns other; choosing the output folder rewrites the record with the pass's
        // texts, not with the edited boxes.
        kvero::SetFolderPicker([this](QWidget*, const QByteArray&) { return QFile::encodeName(path("other")); });
        QTest::mouseClick(Child<FolderLabel>(form, "Label3"), Qt::LeftButton);
        QCOMPARE(StoredSettings(), QStringList({site_, path("other/"), header2, footer2, "карта.htm"}));
        form.close();
    }
    // Closing the form did not store the edited texts either.
    QCOMPARE(StoredSettings(), QStringList({site_, path("other/"), header2, footer2, "карта.htm"}));
    SiteMapWindow form;
    QCOMPARE(Child<QLineEdit>(form, "Text3")->text(), QString("карта.htm"));
    QCOMPARE(Child<QLabel>(form, "Label3")->text(), path("other/"));
    // The restored texts go unchanged into the next pass.
    Press(form);
    // A pass with the restored texts leaves the record byte for byte the same, so CRLF forms do
    // not grow on reuse.
    Pass(form);
    QCOMPARE(StoredSettings(), QStringList({site_, path("other/"), header2, footer2, "карта.htm"}));
}

void MapWindow::folderChoice_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("listed");  // a page added after the start shows only when the list is read anew
    QTest::addColumn<bool>("written");
    // $T is the temporary folder of the test.
    QTest::newRow("source") << "Label2" << "$T/other" << "$T/other/" << "$T/other/" << 1 << true;
    // Picking the same source again reads the list anew, so new.htm makes six.
    QTest::newRow("same source read anew") << "Label2" << "$T/site" << "$T/site/" << "$T/site/" << 6 << true;
    // An output choice changes only Label3; the list is not read again and stays at five.
    QTest::newRow("output") << "Label3" << "$T/other" << "$T/site/" << "$T/other/" << 5 << true;
    // The root folder is shown as "/", with no second slash added.
    QTest::newRow("root") << "Label3" << "/" << "$T/site/" << "/" << 5 << true;
    // An empty pick means cancel: nothing changes and no record is written.
    QTest::newRow("cancel") << "Label2" << "" << "$T/site/" << "$T/site/" << 5 << false;
    // A file instead of a folder is ignored like a cancel.
    QTest::newRow("not a folder") << "Label3" << "$T/site/a.htm" << "$T/site/" << "$T/site/" << 5 << false;
}

void MapWindow::folderChoice()
{
    QFETCH(QString, label);
    QFETCH(QString, picked);
    QFETCH(QString, source);
    QFETCH(QString, output);
    QFETCH(int, listed);
    QFETCH(bool, written);
    const QString root = tmp_->path();
    picked.replace("$T", root);
    source.replace("$T", root);
    output.replace("$T", root);
    SiteMapWindow form;
    // Written after the form was built, so only a fresh read of the list shows it.
    QVERIFY(kvero::WriteWholeFile(site_ + "new.htm", "new"));
    // Edits Text1 to show that a folder choice stores the record's header, not the box.
    Child<QPlainTextEdit>(form, "Text1")->setPlainText("not yet used by a pass");
    // Removed, so the existence of the file afterwards tells whether the choice wrote a record.
    QVERIFY(QFile::remove(MapSettingsPath()));
    kvero::SetFolderPicker([picked](QWidget*, const QByteArray&) { return QFile::encodeName(picked); });
    QTest::mouseClick(Child<FolderLabel>(form, label.toLatin1()), Qt::LeftButton);

    QCOMPARE(Child<QLabel>(form, "Label2")->text(), source);
    QCOMPARE(Child<QLabel>(form, "Label2")->toolTip(), source);
    QCOMPARE(Child<QLabel>(form, "Label3")->text(), output);
    QCOMPARE(Child<QLabel>(form, "Label3")->toolTip(), output);
    QCOMPARE(Child<FileList>(form, "File1")->path(), source);
    QCOMPARE(Listed(form).size(), listed);
    if (written)
        QCOMPARE(StoredSettings(), QStringList({source, output, kHeader, kFooter, "robot.htm"}));
    else
        QVERIFY(!QFile::exists(MapSettingsPath()));
    QVERIFY(messages_.texts.isEmpty());
}

void MapWindow::drops_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("dropped");  // below the temporary folder
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("selected");
    // A folder dropped on the list becomes both source and output folder, with nothing selected.
    QTest::newRow("folder on the list") << "File1" << "other" << "other/" << "other/" << 0;
    // A page dropped on the source label makes its folder the source and selects that page.
    QTest::newRow("page on the source box") << "Label2" << "other/x.htm" << "other/" << "other/" << 1;
    // A folder dropped on the output label changes only the output folder.
    QTest::newRow("folder on the output box") << "Label3" << "other" << "site/" << "other/" << 0;
}

// A drop chooses as the folder picker does: the list, the labels and map.log follow.
void MapWindow::drops()
{
    QFETCH(QString, target);
    QFETCH(QString, dropped);
    QFETCH(QString, source);
    QFETCH(QString, output);
    QFETCH(int, selected);
    SiteMapWindow form;
    // Drops on the list are delivered to its viewport, as with any item view.
    QWidget* on = target == u"File1" ? Child<FileList>(form, "File1")->viewport()
                                     : Child<QWidget>(form, target.toLatin1());
    // The first member of DropUrls' result tells whether the drop was accepted.
    QVERIFY(DropUrls(on, {path(dropped)}).first);
    QCOMPARE(Child<QLabel>(form, "Label2")->text(), path(source));
    QCOMPARE(Child<QLabel>(form, "Label3")->text(), path(output));
    QCOMPARE(Child<FileList>(form, "File1")->path(), path(source));
    QCOMPARE(Child<FileList>(form, "File1")->selectedCount(), selected);
    // Only the two folder fields are compared; the texts are not touched by a drop.
    QCOMPARE(StoredSettings().mid(0, 2), QStringList({path(source), path(output)}));
}

void MapWindow::failures_data()
{
    QTest::addColumn<QString>("outputName");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");  // the message begins with it
    QTest::addColumn<bool>("settingsWritten");
    QTest::addColumn<QByteArray>("page");  // robot.htm afterwards
    const QByteArray old = "<title>Old map</title>\r\n";
    const QByteArray alpha = "<p><a href=\"a.htm\">Alpha</a></p>\r\n";
    const QByteArray gamma = "<p><a href=\"c.htm\">  Gamma </a></p>\r\n";
    const QString notOneFile =
        "      Имя выходного файла должно быть именем файла без папки, например robot.htm     ";
    // An empty output name stops the pass before anything is written: no record, and robot.htm
    // stays old.
    QTest::newRow("no output name") << "" << "" << "      Не задано имя выходного файла     " << false << old;
    // A name with a folder part, "." or ".." is refused with the same message.
    QTest::newRow("name with folder") << "../robot.htm" << "" << notOneFile << false << old;
    QTest::newRow("dot") << "." << "" << notOneFile << false << old;
    QTest::newRow("dot dot") << ".." << "" << notOneFile << false << old;
    // "sub" is a folder made by the test, so the page cannot be written there, yet the record is
    // still stored.
    QTest::newRow("output cannot be written")
        << "sub" << "" << "      Карта сайта не записана     \nне удалось записать файл " << true << old;
    // a.htm is deleted after it was listed and selected; the map is written without it and the
    // message names it.
    QTest::newRow("page vanished")
        << "robot.htm" << "remove a.htm" << kDone + "\n\nЭти файлы не удалось прочитать, в карту сайта они не вошли:\na.htm"
        << true << kWrittenHeader + gamma + kFooter;
    // A file standing where the settings folder belongs blocks the record, yet the map is still
    // written.
    QTest::newRow("settings cannot be written")
        << "robot.htm" << "block settings" << kDone + "\n\nНастройки не сохранены: не удалось записать файл "
        << false << kWrittenHeader + alpha + gamma + kFooter;
}

void MapWindow::failures()
{
    QFETCH(QString, outputName);
    QFETCH(QString, fault);
    QFETCH(QString, message);
    QFETCH(bool, settingsWritten);
    QFETCH(QByteArray, page);
    QVERIFY(QDir().mkpath(site_ + "sub"));
    SiteMapWindow form;
    // Rows 0 and 2 are a.htm and c.htm, selected before any fault, so the list still shows a.htm.
    Select(form, {0, 2});
    // Removed, so settingsWritten can be read from the file's existence.
    QVERIFY(QFile::remove(MapSettingsPath()));
    if (fault == "remove a.htm")
        QVERIFY(QFile::remove(site_ + "a.htm"));
    if (fault == "block settings") {
        // Turning the folder into a file makes the settings path unwritable.
        QVERIFY(QDir(path("config/kvero")).removeRecursively());
        QVERIFY(kvero::WriteWholeFile(path("config/kvero"), "a file where the folder belongs"));
    }
    Child<QLineEdit>(form, "Text3")->setText(outputName);
    Press(form);
    Pass(form);
    QCOMPARE(messages_.texts.size(), 1);
    // Only the start is fixed, since the rest names paths or failure details.
    QVERIFY2(messages_.texts[0].startsWith(message), qPrintable(messages_.texts[0]));
    QCOMPARE(QFile::exists(MapSettingsPath()), settingsWritten);
    QCOMPARE(Page(site_ + "robot.htm"), page);
    QVERIFY(Child<QPushButton>(form, "Command2")->isEnabled());
    QVERIFY(!Child<QTimer>(form, "Timer1")->isActive());
    QVERIFY(!form.findChild<ProgressWindow*>() || !form.findChild<ProgressWindow*>()->isVisible());
}

// Closing the window before the pass began ends the run: nothing is written.
void MapWindow::closeBeforeTick()
{
    SiteMapWindow form;
    form.show();
    Select(form, {0});
    // Bytes of the record before the run, to show the close stores nothing.
    const QByteArray settings = Page(MapSettingsPath());
    // An edit that a stored pass would have put into the record.
    Child<QPlainTextEdit>(form, "Text1")->setPlainText("edited");
    Press(form);
    QPointer<ProgressWindow> progressWindow = form.findChild<ProgressWindow*>();
    // Closed before any tick, so no pass has started.
    form.close();
    QVERIFY(!Child<QTimer>(form, "Timer1")->isActive());
    QVERIFY(!progressWindow || !progressWindow->isVisible());
    QCOMPARE(Page(MapSettingsPath()), settings);
    QCOMPARE(Page(site_ + "robot.htm"), QByteArray("<title>Old map</title>\r\n"));
    QVERIFY(messages_.texts.isEmpty());
}

// Titles written to break out of their link: the site map, parsed by an HTML
// parser, holds the elements of the header, the footer and the link lines,
// and nothing else.
void MapWindow::titlesNeverBecomeMarkup()
{
    // Titles holding markup, a script, entities and an unclosed comment, one per page.
    const QList<QByteArray> titles{"<script>alert(1)</script>",
                                   "</a><img src=x onerror=alert(1)>",
                                   "A &amp; B &#1071; <b>bold</b>",
                                   "<!-- open comment",
                                   "x</p><iframe src=//evil>"};
    for (int i = 0; i < titles.size(); ++i)
        QVERIFY(kvero::WriteWholeFile(path("other/t%1.htm").arg(i), "<title>" + titles[i] + "</title>"));
    // Leaves only the five title pages in other, as rows 0 to 4.
    QVERIFY(QFile::remove(path("other/x.htm")));
    // Other is both source and output, and map.htm does not exist yet, so it is not in the list.
    QVERIFY(SaveMapSettings({QFile::encodeName(path("other/")), QFile::encodeName(path("other/")), kHeader, kFooter, "map.htm"}));
    SiteMapWindow form;
    Select(form, {0, 1, 2, 3, 4});
    Press(form);
    Pass(form);
    QCOMPARE(messages_.texts, QStringList{kDone});

    // Python's html.parser prints one line per start tag and "comment" per comment, so any tag
    // leaked from a title shows up as an extra line.
    QProcess parser;
    parser.start("python3", {"-c", "import html.parser, sys\n"
                                   "class P(html.parser.HTMLParser):\n"
                                   "    def handle_starttag(self, tag, attrs): print(tag)\n"
                                   "    def handle_comment(self, data): print('comment')\n"
                                   "p = P(); p.feed(sys.stdin.read()); p.close()\n"});
    QVERIFY2(parser.waitForStarted(), "python3 is needed for this test");
    parser.write(Page(path("other/map.htm")));
    parser.closeWriteChannel();
    QVERIFY(parser.waitForFinished());
    QCOMPARE(parser.exitCode(), 0);
    // Header tags including the inserted meta, then one p and one a per page, and no comment at
    // all.
    QStringList expected{"html", "head", "meta", "title", "body"};
    for (int i = 0; i < titles.size(); ++i)
        expected << "p" << "a";
    QCOMPARE(QString::fromUtf8(parser.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts), expected);
    // Existing entities pass through unchanged, while angle brackets are escaped.
    QVERIFY(Page(path("other/map.htm")).contains("A &amp; B &#1071; &lt;b&gt;bold&lt;/b&gt;"));
}

void MapWindow::settingsFileNotUsable_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("told");
    // Six kinds that must be reported at start-up; a regular file of foreign text must be left
    // alone silently.
    for (const char* kind : {"link", "dangling link", "folder", "fifo", "device", "another user's file"})
        QTest::newRow(kind) << kind << true;
    QTest::newRow("another program's text") << "foreign text" << false;
}

// map.log that is not a regular file of ours: start-up is not held up, the
// user is told once, naming it, and it is never read or replaced; a file
// with another program's text is not rewritten at start-up.
void MapWindow::settingsFileNotUsable()
{
    QFETCH(QString, kind);
    QFETCH(bool, told);
    const QString log = MapSettingsPath();
    const QByteArray local = QFile::encodeName(log);
    const QString target = path("other/target.txt");
    // A usable-looking record naming other as source; if the window read it through a link, Label2
    // would show other instead of home.
    const QByteArray text = "\"" + QFile::encodeName(path("other/")) + "\",\"/\",\"H\",\"F\",\"x.htm\"\r\n";
    QVERIFY(QFile::remove(log));
    QVERIFY(kvero::WriteWholeFile(target, text));
    if (kind == "link") {
        // A symbolic link to a readable target.
        QVERIFY(QFile::link(target, log));
    } else if (kind == "dangling link") {
        QVERIFY(QFile::link(path("nowhere"), log));
    } else if (kind == "folder") {
        QVERIFY(QDir().mkpath(log));
    } else if (kind == "fifo") {
        QCOMPARE(::mkfifo(local.constData(), 0600), 0);
    } else if (kind == "device") {
        // A character device node; without the right to create one, the row is skipped unless
        // running as root.
        if (::mknod(local.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
            SKIP_UNLESS_ROOT("no right to make a device node here");
    } else if (kind == "another user's file") {
        QVERIFY(kvero::WriteWholeFile(log, text));
        // A regular record handed to another user id; again skipped unless running as root.
        if (::chown(local.constData(), 65534, 65534) != 0)
            SKIP_UNLESS_ROOT("only root can give a file to another user");
    } else {
        QVERIFY(kvero::WriteWholeFile(log, "name,price,count,place,note\r\n"));
    }
    struct stat before;
    // lstat does not follow links, so the later inode and mode describe the entry itself.
    QCOMPARE(::lstat(local.constData(), &before), 0);
    // Content is kept only for the two kinds that are regular files with text.
    const QByteArray contentBefore = kind == "foreign text" || kind == "another user's file" ? Page(log) : QByteArray();
    {
        SiteMapWindow form;
        QCOMPARE(Child<QLabel>(form, "Label2")->text(), path("home/"));
        QCOMPARE(messages_.texts, told ? QStringList{kvero::UnusableSettingsText(log)} : QStringList{});
        // For foreign text the file is unchanged at start-up, and the row ends here.
        if (!told) {
            QCOMPARE(Page(log), contentBefore);
            return;
        }
        QVERIFY(messages_.texts[0].contains(log));
        kvero::SetFolderPicker([this](QWidget*, const QByteArray&) { return QFile::encodeName(path("other")); });
        QTest::mouseClick(Child<FolderLabel>(form, "Label2"), Qt::LeftButton);
        Press(form);
        Pass(form);
        // Both the folder choice and the pass would store a record, yet only the pass's message
        // was added, so the user was told once.
        QCOMPARE(messages_.texts.size(), 2);  // the pass's own message only
        form.close();
    }
    struct stat after;
    QCOMPARE(::lstat(local.constData(), &after), 0);
    // Same inode and mode: the entry was not replaced by a new file.
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mode, before.st_mode);
    // The link's target was neither read into the form nor written through.
    QCOMPARE(Page(target), text);
    if (!contentBefore.isEmpty())
        QCOMPARE(Page(log), contentBefore);
}

using Pages = QList<std::pair<QByteArray, QByteArray>>;  // name and content, as bytes

// Sites from older systems: every page's title is read in its own encoding,
// and the site map is written in one encoding that a real decoder reads back.
void MapWindow::legacySite_data()
{
    QTest::addColumn<Pages>("pages");
    QTest::addColumn<QByteArray>("encoding");  // of the written site map
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("message");
    // Page declaring windows-1251 in an http-equiv meta, in upper-case tags.
    const QByteArray declared1251 =
        "<HTML><HEAD><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1251\">"
        "<TITLE>\xC3\xEB\xE0\xE2\xED\xE0\xFF</TITLE></HEAD></HTML>";
    const QByteArray plain1251 = "<title>\xD6\xE5\xED\xFB \xB9 1</title>";
    const QByteArray ascii = "<title>About</title>";
    const QByteArray koi8 = "<meta charset=\"koi8-r\"><title>\xEE\xCF\xD7\xCF\xD3\xD4\xC9</title>";
    const QByteArray utf8 = "<title>Контакты</title>";
    const QByteArray unknown = "<meta charset=\"iso-8859-5\"><title>\xD1\xF2\xE0\xF0\xEE\xE5</title>";
    const QStringList site1251Lines{
        "<p><a href=\"Прайс.htm\">Цены № 1</a></p>",
        "<p><a href=\"about.htm\">About</a></p>",
        "<p><a href=\"index.htm\">Главная</a></p>",
    };
    // Every page fits windows-1251, so the map is written in it, including a file name whose bytes
    // are not UTF-8.
    QTest::newRow("Windows-1251 site")
        << Pages{{"index.htm", declared1251}, {"\xCF\xF0\xE0\xE9\xF1.htm", plain1251}, {"about.htm", ascii}}
        << QByteArray("windows-1251") << site1251Lines << kDone;
    // Titles from windows-1251, koi8-r and UTF-8 pages, which no single code page holds, so the
    // map is written as UTF-8.
    QTest::newRow("mixed site")
        << Pages{{"index.htm", declared1251}, {"news.htm", koi8}, {"contacts.htm", utf8}}
        << QByteArray("utf-8")
        << QStringList{"<p><a href=\"contacts.htm\">Контакты</a></p>", "<p><a href=\"index.htm\">Главная</a></p>",
                       "<p><a href=\"news.htm\">Новости</a></p>"}
        << kDone;
    // Pages longer than the head that is read first.
    const QByteArray padding(20 << 10, ' ');
    // The padding is 20 << 10, that is 20480 spaces, so the only non-ASCII bytes lie beyond the
    // first part of the page.
    QTest::newRow("undeclared page, its only non-ASCII bytes far down")
        << Pages{{"long.htm", "<title>Long</title>" + padding + "<p>\xC0\xEB\xFC\xE1\xEE\xEC</p>"}}
        << QByteArray("windows-1251") << QStringList{"<p><a href=\"long.htm\">Long</a></p>"} << kDone;
    // The title comes after the padding, so it must be read past that first part and decoded as
    // declared.
    QTest::newRow("declared page, its title far down")
        << Pages{{"late.htm", "<meta charset=\"koi8-r\"><script>" + padding +
                                  "</script><title>\xF0\xCF\xDA\xC4\xCE\xCF</title>"}}
        << QByteArray("koi8-r") << QStringList{"<p><a href=\"late.htm\">Поздно</a></p>"} << kDone;
    // A charset the program does not handle is read as windows-1251, and the message names the
    // page with the declared charset.
    QTest::newRow("unknown declaration")
        << Pages{{"old.htm", unknown}, {"index.htm", declared1251}} << QByteArray("windows-1251")
        << QStringList{"<p><a href=\"index.htm\">Главная</a></p>", "<p><a href=\"old.htm\">Старое</a></p>"}
        << kDone + "\n\nКодировка этих страниц не известна, они прочитаны как Windows-1251:\nold.htm (iso-8859-5)";
    // "Ёж" in Windows-1251 is "иц" in DOS 866: neither title nor name tells.
    QTest::newRow("undeclared title of two letters")
        << Pages{{"a.htm", "<title>\xA8\xE6</title>"}} << QByteArray("windows-1251")
        << QStringList{"<p><a href=\"a.htm\">Ёж</a></p>"}
        << kDone + "\n\nКодировка этих страниц не указана и не определена, они прочитаны как Windows-1251:\na.htm";
    // A name that cannot be decoded leaves the page out; the message shows it with replacement
    // characters and its bytes in hex.
    QTest::newRow("name in an unknown code page")
        << Pages{{"\xA8\xE6.htm", ascii}, {"about.htm", ascii}} << QByteArray("utf-8")
        << QStringList{"<p><a href=\"about.htm\">About</a></p>"}
        << kDone + "\n\nИмена этих файлов в неизвестной кодировке, в карту сайта они не вошли:\n"
                   "\uFFFD\uFFFD.htm (A8 E6 2E 68 74 6D)";
}

void MapWindow::legacySite()
{
    QFETCH(Pages, pages);
    QFETCH(QByteArray, encoding);
    QFETCH(QStringList, lines);
    // Names are written as raw bytes, since some are not valid in the local encoding.
    const RawTemporaryFolder folder;
    const QString site = folder.path();
    for (const auto& [name, content] : pages)
        WriteRawFile(folder.bytes() + name, content);
    QVERIFY(SaveMapSettings({QFile::encodeName(site), QFile::encodeName(site), kHeader, kFooter, "map.htm"}));
    SiteMapWindow form;
    // A character that Windows-1251 lacks.
    Child<QPlainTextEdit>(form, "Text1")->setPlainText("<html><head><title>Карта сайта ★</title></head><body>\n");
    Child<FileList>(form, "File1")->selectAll();
    Press(form);
    Pass(form);
    QTEST(messages_.texts.value(0), "message");

    // The written map must decode without error in the expected encoding.
    QStringDecoder decoder(encoding.constData());
    QVERIFY(decoder.isValid());
    const QString written = decoder(Page(site + "map.htm"));
    QVERIFY(!decoder.hasError());
    // The meta line is added right after the head with CRLF, and every LF of the header becomes
    // CRLF.
    QString expected = "<html><head>\r\n<meta charset=\"" + encoding + "\"><title>Карта сайта "
                       + (encoding == "utf-8" ? "★" : "&#9733;") + "</title></head><body>\r\n";
    for (const QString& line : lines)
        expected += line + "\r\n";
    QCOMPARE(written, expected + QString(kFooter));
}


void MapWindow::undoBringsBackReplacedPage_data()
{
    QTest::addColumn<bool>("changed");
    QTest::newRow("site map as written") << false;
    QTest::newRow("site map edited after the run") << true;
}

// A site map written as index.html over the site's own index.html: that one
// goes to the trash, and Ctrl+Z brings it back while the site map is as the
// run wrote it; an edited site map is left, and the old page stays in the
// trash, named.
void MapWindow::undoBringsBackReplacedPage()
{
    QFETCH(bool, changed);
    // The site's own start page, which the run will replace.
    const QByteArray index = "<html><title>Главная</title><p>home</p></html>\r\n";
    QVERIFY(kvero::WriteWholeFile(site_ + "index.html", index));
    SiteMapWindow form;
    // With the output named index.html, the pass writes over the existing page.
    Child<QLineEdit>(form, "Text3")->setText("index.html");
    Select(form, {0});
    Press(form);
    Pass(form);
    QCOMPARE(messages_.texts, QStringList{kDone + kReplaced.arg("index.html")});
    const QByteArray map = kWrittenHeader + "<p><a href=\"a.htm\">Alpha</a></p>\r\n" + kFooter;
    QCOMPARE(Page(site_ + "index.html"), map);
    // Trash folder under the private home's data folder.
    const QString trashed = path("data/Trash/files/index.html");
    QCOMPARE(Page(trashed), index);
    if (changed)
        QVERIFY(kvero::WriteWholeFile(site_ + "index.html", map + "<!-- edited -->"));

    QStringList questions;
    // Records each question and answers yes, so the undo goes ahead.
    kvero::SetConfirmationHook([&](const QString& text) {
        questions << text;
        return true;
    });
    form.show();
    // Waiting for activation lets the key press reach the focused list.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    Child<QWidget>(form, "File1")->setFocus();
    QTest::keyClick(Child<QWidget>(form, "File1"), Qt::Key_Z, Qt::ControlModifier);
    QTRY_VERIFY(Child<QPushButton>(form, "Command2")->isEnabled());
    kvero::SetConfirmationHook({});
    QCOMPARE(questions.size(), 1);
    QCOMPARE(messages_.texts.size(), 2);
    if (changed) {
        // An edited map is kept: none of one file is undone, and the message names the copy left
        // in the trash.
        QCOMPARE(messages_.texts[1], "Отменено файлов: 0 из 1.\n\nОставлены как есть (1; Ctrl+Z попробует снова):\n"
                               "index.html - файл изменён после обработки; прежний файл оставлен в корзине: " +
                                   trashed);
        QCOMPARE(Page(site_ + "index.html"), map + "<!-- edited -->");
        QCOMPARE(Page(trashed), index);
    } else {
        // Unchanged map: the old page returns and leaves the trash.
        QCOMPARE(messages_.texts[1], "Отменено файлов: 1 из 1.");
        QCOMPARE(Page(site_ + "index.html"), index);
        QVERIFY(!QFile::exists(trashed));
    }
}

// Creates the application object and runs every private slot test in declared order.
QTEST_MAIN(MapWindow)
#include "tst_site_map_window.moc"
