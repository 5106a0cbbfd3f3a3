#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>

#include "confirm_box.h"
#include "raw_name_files.h"
#include "named_files.h"
#include "read_file.h"
#include "renamer_fixture.h"

namespace {

QStringList Column(QTableView* table, int column)
{
    QStringList texts;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        texts << table->model()->index(row, column).data().toString();
    return texts;
}

}  // namespace

class PreviewUndoTest : public QObject {
    Q_OBJECT
private slots:
    void previewFollowsTheWindowAndTheRunMatchesIt();
    void undoFromTheFileList();
    void legacyNamesInThePreview();
};

// The preview opened from the file list's menu shows the selected files in
// run order and follows the boxes, the operation and the selection; the run
// then gives exactly the names it showed.
void PreviewUndoTest::previewFollowsTheWindowAndTheRunMatchesIt()
{
    RenamerFixture f;
    MakeFiles(f.home(), {"01 b.mp3", "02 a.MP3", "a.mp3", "c.txt"});
    f.open();
    f.select({"01 b.mp3", "02 a.MP3"});
    f.find<QAction>("PreviewAction")->trigger();
    auto* preview = f.find<QWidget>("PreviewWindow");
    QVERIFY(preview && preview->isVisible());
    auto* table = preview->findChild<QTableView*>("PreviewTable");
    auto* counts = preview->findChild<QLabel*>("PreviewCounts");
    QTRY_COMPARE(counts->text(), QString("Не введён заменяемый текст"));
    QCOMPARE(table->model()->rowCount(), 0);  // the run would be refused as a whole

    f.find<QLineEdit>("Text1")->setText("0");
    QTRY_COMPARE(Column(table, 0), QStringList({"01 b.mp3", "02 a.MP3"}));
    QCOMPARE(Column(table, 1), QStringList({"1 b.mp3", "2 a.mp3"}));
    f.find<QLineEdit>("Text1")->setText("02 ");
    QTRY_COMPARE(Column(table, 1), QStringList({"01 b.mp3", "a 1.mp3"}));
    QCOMPARE(Column(table, 2), QStringList({"без изменений", "добавлен номер 1"}));
    QVERIFY(counts->text().contains("без изменений: 1, с добавленным номером: 1"));

    f.select({"c.txt"});
    QTRY_COMPARE(Column(table, 0), QStringList({"01 b.mp3", "02 a.MP3", "c.txt"}));
    f.click("Option2(3)");
    f.find<QLineEdit>("Text4")->setText("ogg");
    QTRY_COMPARE(Column(table, 1), QStringList({"01 b.ogg", "02 a.ogg", "c.ogg"}));
    f.find<QLineEdit>("Text4")->setText("mp3");
    QTRY_COMPARE(Column(table, 1), QStringList({"01 b.mp3", "02 a.mp3", "c.mp3"}));

    const QStringList shown = Column(table, 1);
    f.process();
    for (const QString& name : shown)
        QVERIFY2(QFile::exists(f.home() + name), qPrintable(name));
    QCOMPARE(testsupport::ReadText(f.home() + "02 a.mp3"), "02 a.MP3");
    QCOMPARE(RenamerFixture::filesIn(f.home()).size(), 4);
    QTRY_COMPARE(table->model()->rowCount(), 0);  // the list was read anew

    f.click("Option2(5)");
    f.file1()->selectAll();
    auto* lines = preview->findChild<QPlainTextEdit*>("PreviewLines");
    QTRY_VERIFY(lines->isVisible());
    QTRY_COMPARE(lines->toPlainText().count('\n'), 3);
    QVERIFY(!table->isVisible());
}

// Undo from the menu asks with the count, takes the run back, and has
// nothing to take back a second time.
void PreviewUndoTest::undoFromTheFileList()
{
    RenamerFixture f;
    QStringList questions;
    kvero::SetConfirmationHook([&questions](const QString& text) {
        questions << text;
        return questions.size() > 1;  // the first question is answered "no"
    });
    const QStringList names{"a x.mp3", "b x.mp3", "c.mp3"};
    MakeFiles(f.home(), names);
    f.open();
    f.select({"a x.mp3", "b x.mp3"});
    f.find<QLineEdit>("Text1")->setText(" x");
    f.process();
    QCOMPARE(RenamerFixture::filesIn(f.home()), QStringList({"a.mp3", "b.mp3", "c.mp3"}));

    f.undo();
    QCOMPARE(RenamerFixture::filesIn(f.home()), QStringList({"a.mp3", "b.mp3", "c.mp3"}));
    f.undo();
    QCOMPARE(questions.size(), 2);
    QVERIFY(questions[1].contains("Файлов: 2."));
    QCOMPARE(RenamerFixture::filesIn(f.home()), names);
    QCOMPARE(f.messages.texts.last(), "Отменено файлов: 2 из 2.");
    QCOMPARE(f.file1()->count(), 3);
    QVERIFY(testsupport::ListedNames(*f.file1()).contains("a x.mp3"));
    f.undo();
    QCOMPARE(f.messages.texts.last(), "Отменять нечего: последняя обработка уже отменена.");
    kvero::SetConfirmationHook({});
}

// A name in a code page that is not known is marked and left by the run;
// the code page chosen in the list's menu reads it, the preview follows at
// once and shows the code page. Escape closes the preview.
void PreviewUndoTest::legacyNamesInThePreview()
{
    RenamerFixture f;
    const QByteArray folder = QFile::encodeName(f.home());
    for (const QByteArray& name : {QByteArray("\xA8\xE6.mp3"), QByteArray("caf\xE9.mp3"), QByteArray("a.mp3")})
        WriteRawFile(folder + name, name);
    f.open();
    f.click("Option2(0)");
    f.click("Option1(2)");
    f.file1()->selectAll();
    f.find<QAction>("PreviewAction")->trigger();
    QPointer<QWidget> preview = f.find<QWidget>("PreviewWindow");
    auto* table = preview->findChild<QTableView*>("PreviewTable");
    const QString unknown = "не будет обработан: имя в неизвестной кодировке (её можно выбрать в меню списка файлов)";
    QTRY_COMPARE(Column(table, 0), QStringList({"a.mp3", "caf\uFFFD.mp3", "\uFFFD\uFFFD.mp3"}));
    QCOMPARE(Column(table, 1), QStringList({"a.mp3", "—", "—"}));
    QCOMPARE(Column(table, 2), QStringList({"без изменений", unknown, unknown}));

    f.find<QMenu>("LegacyEncodingMenu")->actions().at(1)->trigger();  // Windows-1251
    QTRY_COMPARE(Column(table, 0), QStringList({"Ёж.mp3", "a.mp3", "caf\uFFFD.mp3"}));
    QCOMPARE(Column(table, 1), QStringList({"Ёж.mp3", "a.mp3", "—"}));
    QCOMPARE(Column(table, 2), QStringList({"имя прочитано в Windows-1251", "без изменений", unknown}));

    f.process();
    QCOMPARE(RawContents(folder), (QMap<QByteArray, QByteArray>{
                                      {"Ёж.mp3", "\xA8\xE6.mp3"}, {"caf\xE9.mp3", "caf\xE9.mp3"}, {"a.mp3", "a.mp3"}}));

    QTest::keyClick(preview, Qt::Key_Escape);
    QTRY_VERIFY(!preview);
}

QTEST_MAIN(PreviewUndoTest)
#include "tst_preview_undo.moc"
