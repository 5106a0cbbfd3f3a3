/*
 * Exercises the settings window against a fixture main window: three dictionary check boxes and
 * the "Настройка" button, all owned by one parent widget. Every set of texts the window hands back
 * through its unloaded signal is collected in a list. The letter-case and translit openings are
 * checked for which group boxes show and where they sit, given in twips and converted to pixels.
 * Clearing the boxes while the window is open must close it and disable the button. Further tests
 * read the alphabet labels as columns, check the CR LF normalisation done on close, and check that
 * reopening an open window keeps its edits.
 */
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "accessible_action.h"
#include "alphabet_table.h"
#include "settings_window.h"

using namespace kvero;

namespace {

// Dictionary texts as stored, with CR LF line ends; the editors show them with LF only, so Text2
// reads "DJ\nSky\n".
const DictionaryTexts kTexts{"DJ\r\nSky\r\n", "remix\r\n", "Groove\r\n"};

// What the settings window needs of the main window, with everything checked
// and "Настройка" enabled, as after a start.
struct MainSide {
    QWidget owner;
    QCheckBox* check2 = new QCheckBox(&owner);
    QCheckBox* check3 = new QCheckBox(&owner);
    QCheckBox* check4 = new QCheckBox(&owner);
    QPushButton* command4 = new QPushButton(&owner);
    // Declared after the boxes and the button, so the pointers it gets are already built. Members
    // are destroyed in reverse order, so form3 goes before owner, which then deletes only the
    // boxes and the button.
    SettingsWindow form3{{check2, check3, check4, command4}, &owner};
    QList<DictionaryTexts> handedBack;

    MainSide()
    {
        for (QCheckBox* box : {check2, check3, check4})
            box->setChecked(true);
        // Each unload appends one set of texts; the tests count these to see whether, and how
        // often, the window unloaded.
        QObject::connect(&form3, &SettingsWindow::unloaded,
                         [this](const DictionaryTexts& texts) { handedBack += texts; });
    }
    QGroupBox* frame(const char* name) { return form3.findChild<QGroupBox*>(name); }
    QPlainTextEdit* editor(const char* name) { return form3.findChild<QPlainTextEdit*>(name); }
};

// Integer division, but every size used here is a multiple of 15, so nothing is lost: Pixels(4305)
// is 287.
constexpr int Pixels(int twips) { return twips / 15; }

}  // namespace

class SettingsWindowTest : public QObject {
    Q_OBJECT
private slots:
    void letterCasePanels_data();
    void letterCasePanels();
    void translitPanels_data();
    void translitPanels();
    void alphabetColumns();
    void unloadNormalises_data();
    void unloadNormalises();
    void openWindowKeepsEdits();
};

void SettingsWindowTest::letterCasePanels_data()
{
    QTest::addColumn<bool>("check2");
    QTest::addColumn<bool>("check3");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("frame4Left");  // -1: hidden
    QTest::addColumn<bool>("byScreenReader");  // toggled through the accessible object

    // Both boxes set widen the window to 287 pixels, with Frame4 at 142 beside Frame2. With only
    // the song box set, Frame4 takes Frame2's place at 5 and the width is 149.
    QTest::newRow("both") << true << true << 4305 << 2130 << false;
    QTest::newRow("artist only") << true << false << 2235 << -1 << false;
    QTest::newRow("song only") << false << true << 2235 << 75 << false;
    QTest::newRow("none") << false << false << 2235 << -1 << false;
    QTest::newRow("artist only, screen reader") << true << false << 2235 << -1 << true;
    QTest::newRow("none, screen reader") << false << false << 2235 << -1 << true;
}

void SettingsWindowTest::letterCasePanels()
{
    QFETCH(bool, check2);
    QFETCH(bool, check3);
    QFETCH(int, width);
    QFETCH(int, frame4Left);
    QFETCH(bool, byScreenReader);
    const bool anyChecked = check2 || check3;
    // Clears a box either by a mouse click or through its accessible interface; the window must
    // react the same way to both.
    const auto clear = [byScreenReader](QCheckBox* box) {
        if (byScreenReader)
            QVERIFY(AccessibleToggle(box));
        else
            box->click();
    };

    MainSide main;
    const auto verifyLayout = [&] {
        QCOMPARE(main.form3.width(), Pixels(width));
        // The height is the same in every row: 4935 - 480 = 4455 twips, which is 297 pixels.
        QCOMPARE(main.form3.height(), Pixels(4935 - 480));
        QVERIFY(main.frame("Frame1")->isHidden());
        QVERIFY(main.frame("Frame5")->isHidden());
        QCOMPARE(!main.frame("Frame2")->isHidden(), check2);
        QCOMPARE(main.frame("Frame2")->x(), Pixels(75));
        QCOMPARE(!main.frame("Frame4")->isHidden(), frame4Left >= 0);
        if (frame4Left >= 0)
            QCOMPARE(main.frame("Frame4")->x(), Pixels(frame4Left));
    };

    // The "Словарь" boxes cleared one by one while the window is open.
    main.form3.showForLetterCase(kTexts);
    QVERIFY(main.form3.isVisible());
    QCOMPARE(main.editor("Text2")->toPlainText(), "DJ\nSky\n");
    // The song box is cleared first, so in the rows with none checked the window must stay open
    // after the first clear. It closes on the second, handing the texts back exactly once.
    if (!check3)
        clear(main.check3);
    if (!check2)
        clear(main.check2);
    verifyLayout();
    // With no box left, the window closes itself, disables the button and unloads once; otherwise
    // it stays open and hands nothing back.
    QCOMPARE(main.form3.isVisible(), anyChecked);
    QCOMPARE(main.command4->isEnabled(), anyChecked);
    QCOMPARE(main.handedBack.size(), anyChecked ? 0 : 1);
    if (!anyChecked)
        return;

    // "Настройка" with the boxes already set.
    main.form3.close();
    main.form3.showForLetterCase(kTexts);
    verifyLayout();
}

void SettingsWindowTest::translitPanels_data()
{
    QTest::addColumn<bool>("check4");
    QTest::addColumn<int>("width");

    QTest::newRow("dictionary") << true << 5445;
    QTest::newRow("no dictionary") << false << 3405;
}

void SettingsWindowTest::translitPanels()
{
    QFETCH(bool, check4);
    QFETCH(int, width);

    MainSide main;
    const auto verifyLayout = [&] {
        QCOMPARE(main.form3.width(), Pixels(width));
        QVERIFY(!main.frame("Frame1")->isHidden());
        QCOMPARE(main.frame("Frame1")->x(), Pixels(90));
        QVERIFY(main.frame("Frame2")->isHidden());
        QVERIFY(main.frame("Frame4")->isHidden());
        QCOMPARE(!main.frame("Frame5")->isHidden(), check4);
        // Frame5 keeps its place at 219 pixels even when hidden. With it shown the window is 363
        // pixels wide; without it, 227.
        QCOMPARE(main.frame("Frame5")->x(), Pixels(3285));
    };

    main.check4->setChecked(check4);
    main.form3.showForTranslit(kTexts);
    verifyLayout();
    QCOMPARE(main.editor("Text4")->toPlainText(), "Groove\n");

    // The box changed while the window is open, by a click and by a screen
    // reader; "Настройка" stays as it is.
    main.check4->click();
    // Disabled between the two toggles so that any re-enabling by the second toggle would show.
    // After two toggles check4 is back to its fetched value, so the first layout must hold again.
    main.command4->setEnabled(false);
    QVERIFY(AccessibleToggle(main.check4));
    verifyLayout();
    QVERIFY(!main.command4->isEnabled());
    QVERIFY(main.form3.isVisible());
}

void SettingsWindowTest::alphabetColumns()
{
    MainSide main;
    // QMap keeps its keys sorted, so columns come out left to right and, within each column,
    // letters top to bottom.
    QMap<int, QMap<int, QString>> columns;  // x -> y -> letter
    const auto& table = AlphabetTable();
    for (int i = 0; i < int(table.size()); ++i) {
        const auto* label = main.form3.findChild<QLabel*>(QStringLiteral("Label1(%1)").arg(i));
        const auto* text = main.form3.findChild<QLineEdit*>(QStringLiteral("Text1(%1)").arg(i));
        QVERIFY(label && text);
        QCOMPARE(label->text(), table[i].cyrillic);
        QCOMPARE(text->text(), table[i].latin);
        QVERIFY(text->isReadOnly());
        QCOMPARE(text->y(), label->y());
        QVERIFY(text->x() > label->x());
        columns[label->x()][label->y()] = label->text();
    }
    QStringList letters;
    // Each column is joined into one string; the four strings must be the upper-case and
    // lower-case alphabets, each split after О.
    for (const auto& column : columns)
        letters += column.values().join(QString());
    QCOMPARE(letters, QStringList({"АБВГДЕЁЖЗИЙКЛМНО", "ПРСТУФХЦЧШЩЪЫЬЭЮЯ", "абвгдеёжзийклмно",
                                   "прстуфхцчшщъыьэюя"}));
}

void SettingsWindowTest::unloadNormalises_data()
{
    QTest::addColumn<QString>("edited");
    QTest::addColumn<QString>("expected");

    // On close, the edited text gets CR LF line ends and loses its empty lines at the end. An
    // unterminated last line gains a line end, and empty text becomes a single CR LF.
    QTest::newRow("three empty lines at the end") << "DJ\nFM\n\n\n\n" << "DJ\r\nFM\r\n";
    QTest::newRow("no line end after the last") << "DJ\nx" << "DJ\r\nx\r\n";
    QTest::newRow("empty") << "" << "\r\n";
    QTest::newRow("empty line inside kept") << " и \n\n с \n" << " и \r\n\r\n с \r\n";
}

void SettingsWindowTest::unloadNormalises()
{
    QFETCH(QString, edited);
    QFETCH(QString, expected);

    MainSide main;
    // The song and translator texts are not edited but are normalised too: "remix" gains a CR LF
    // and "Groove" loses its trailing empty line.
    main.form3.showForLetterCase({"DJ\r\n", "remix", "Groove\r\n\r\n"});
    main.editor("Text2")->setPlainText(edited);
    main.form3.close();
    QVERIFY(!main.form3.isVisible());
    QCOMPARE(main.handedBack.size(), 1);
    QCOMPARE(main.handedBack[0].artist, expected);
    QCOMPARE(main.handedBack[0].song, "remix\r\n");
    QCOMPARE(main.handedBack[0].translator, "Groove\r\n");
}

void SettingsWindowTest::openWindowKeepsEdits()
{
    MainSide main;
    main.form3.showForLetterCase(kTexts);
    main.editor("Text2")->setPlainText("edited\n");
    // Opening again while the window is open keeps Text2 as edited and ignores the texts passed
    // in.
    main.form3.showForTranslit({"other\r\n", "other\r\n", "other\r\n"});
    QCOMPARE(main.editor("Text2")->toPlainText(), "edited\n");

    main.form3.close();
    QCOMPARE(main.handedBack.size(), 1);
    QCOMPARE(main.handedBack[0].artist, "edited\r\n");
    // Once the window is closed, the next opening loads the texts it is given, shown with LF only.
    main.form3.showForLetterCase({"other\r\n", "other\r\n", "other\r\n"});
    QCOMPARE(main.editor("Text2")->toPlainText(), "other\n");
}

QTEST_MAIN(SettingsWindowTest)
#include "tst_settings_window.moc"
