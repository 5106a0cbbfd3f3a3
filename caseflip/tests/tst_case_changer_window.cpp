/*
 * Tests CaseChangerWindow through its named controls and timers. Each test gets a new window,
 * shown and active, on an emptied clipboard, with recorded messages cleared. The tests check the
 * start state of every control, the fixed window and its timers, switching between automatic and
 * manual mode, focus returning to Command1 after each choice, conversion by the watch and on
 * demand, and caption scrolling. WatchStep and ScrollCaption are called directly, so the results
 * do not depend on timer ticks.
 */
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "focus_order.h"
#include "case_changer_window.h"
#include "message_recorder.h"

class TestCaseChangerWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startState_data();
    void startState();
    void windowAndTimers();
    void switchesMode();
    void choicesSinkTheFocus_data();
    void choicesSinkTheFocus();
    void watchConvertsNewTextsOnly();
    void copyOutlivesTheProgramThatMadeIt();
    void convertsOnDemand();
    void scrollsCaption_data();
    void scrollsCaption();

private:
    // Stops the whole run with the control's name when it is missing, instead of failing later on
    // a null pointer.
    template <typename T = QAbstractButton> T* Find(const QString& name)
    {
        T* child = form_->findChild<T*>(name);
        if (!child)
            qFatal("no control %s", qPrintable(name));
        return child;
    }
    std::unique_ptr<CaseChangerWindow> form_;
    testsupport::MessageRecorder messages_;
};

void TestCaseChangerWindow::init()
{
    messages_.clear();
    // Emptied so that a text left by the previous test is not taken as a new copy.
    QGuiApplication::clipboard()->clear();
    form_ = std::make_unique<CaseChangerWindow>();
    form_->show();
    // The focus checks below need an active window.
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void TestCaseChangerWindow::cleanup()
{
    // Destroyed after each test, so its timers cannot fire during the next one.
    form_.reset();
}

void TestCaseChangerWindow::startState_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<bool>("enabled");
    // Columns: object name, shown text, checked, enabled. Option1 holds the five case modes, and
    // the first one starts checked.
    QTest::newRow("Option1(0)") << "Option1(0)" << QStringLiteral("все строчные") << true << true;
    QTest::newRow("Option1(1)") << "Option1(1)" << QStringLiteral("ВСЕ ПРОПИСНЫЕ") << false << true;
    QTest::newRow("Option1(2)") << "Option1(2)" << QStringLiteral("Как в предложениях") << false << true;
    QTest::newRow("Option1(3)") << "Option1(3)" << QStringLiteral("Начинать С Прописных") << false << true;
    QTest::newRow("Option1(4)") << "Option1(4)" << QStringLiteral("иЗМЕНИТЬ РЕГИСТР") << false << true;
    QTest::newRow("Option2(0)") << "Option2(0)" << QStringLiteral("Авто") << true << true;
    QTest::newRow("Option2(1)") << "Option2(1)" << QStringLiteral("Ручное") << false << true;
    // Command2 starts disabled because automatic mode (Option2(0)) is chosen at the start.
    QTest::newRow("Command2") << "Command2" << QStringLiteral("Выполнить") << false << false;
    QTest::newRow("Command3") << "Command3" << QStringLiteral("Помощь") << false << true;
    QTest::newRow("Option3(0)") << "Option3(0)" << QStringLiteral("Ctrl + V") << true << true;
    QTest::newRow("Option3(1)") << "Option3(1)" << QStringLiteral("Shift + Ins") << false << true;
    QTest::newRow("Option3(2)") << "Option3(2)" << QStringLiteral("Ctrl + Ins") << false << true;
    // Command1 is the control that receives the focus after each choice.
    QTest::newRow("Command1") << "Command1" << QStringLiteral("Command1") << false << true;
}

void TestCaseChangerWindow::startState()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(bool, chosen);
    QFETCH(bool, enabled);
    QAbstractButton* control = Find(name);
    QCOMPARE(control->text(), caption);
    QCOMPARE(control->isChecked(), chosen);
    QCOMPARE(control->isEnabled(), enabled);
    // Option2 controls are checkable push buttons, and no other control is.
    QCOMPARE(name.startsWith("Option2"), qobject_cast<QPushButton*>(control) && control->isCheckable());
}

void TestCaseChangerWindow::windowAndTimers()
{
    QVERIFY(!(form_->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(form_->windowFlags() & Qt::WindowMinimizeButtonHint);
    // Equal minimum and maximum sizes make the window fixed in size.
    QCOMPARE(form_->minimumSize(), form_->maximumSize());
    const QStringList faults = FocusOrderFaults(form_.get());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(", ")));
    QCOMPARE(Find<QGroupBox>("Frame1")->title(), QStringLiteral("\"Вставить\" из Буфера обмена"));
    // Timer1 runs only in automatic mode (see switchesMode). Timer2 steps the caption, about seven
    // times a second.
    QCOMPARE(Find<QTimer>("Timer1")->interval(), 1000);
    QVERIFY(Find<QTimer>("Timer1")->isActive());
    QCOMPARE(Find<QTimer>("Timer2")->interval(), 150);
    QVERIFY(Find<QTimer>("Timer2")->isActive());
}

void TestCaseChangerWindow::switchesMode()
{
    // A paste key other than the default is chosen first, so the loop can check that switching
    // modes keeps it.
    Find("Option3(2)")->click();
    // Manual, automatic, manual covers both directions, including a return to manual from
    // automatic.
    for (bool manual : {true, false, true}) {
        Find(manual ? "Option2(1)" : "Option2(0)")->click();
        QCOMPARE(Find("Option2(0)")->isChecked(), !manual);
        QCOMPARE(Find("Option2(1)")->isChecked(), manual);
        QCOMPARE(Find("Command2")->isEnabled(), manual);
        QCOMPARE(Find<QTimer>("Timer1")->isActive(), !manual);
        for (int key = 0; key < 3; ++key)
            QCOMPARE(Find(QStringLiteral("Option3(%1)").arg(key))->isEnabled(), !manual);
        QVERIFY(Find("Option3(2)")->isChecked());
        // QTRY because the focus moves through queued events.
        QTRY_VERIFY(Find("Command1")->hasFocus());
    }
}

void TestCaseChangerWindow::choicesSinkTheFocus_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::newRow("mode") << QStringList{"Option1(3)"};
    QTest::newRow("paste key") << QStringList{"Option3(1)"};
    QTest::newRow("manual") << QStringList{"Option2(1)"};
    QTest::newRow("automatic, already chosen") << QStringList{"Option2(0)"};
    // Command2 is enabled only in manual mode, so this row switches to manual first.
    QTest::newRow("Выполнить") << QStringList{"Option2(1)", "Command2"};
}

void TestCaseChangerWindow::choicesSinkTheFocus()
{
    QFETCH(QStringList, clicks);
    for (const QString& name : clicks) {
        QAbstractButton* button = Find(name);
        // The focus is placed on the button first, so the test sees it leave that button for
        // Command1.
        button->setFocus();
        QTRY_VERIFY(button->hasFocus());
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY(Find("Command1")->hasFocus());
    }
}

void TestCaseChangerWindow::watchConvertsNewTextsOnly()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    Find("Option1(4)")->click();  // toggle: converting twice would undo the change
    clipboard->setText(QStringLiteral("Ёлка"));
    // One step converts the clipboard in place: "Ёлка" toggled becomes "ёЛКА".
    form_->WatchStep();
    QCOMPARE(clipboard->text(), QStringLiteral("ёЛКА"));
    form_->WatchStep();  // our own output stays as it is
    QCOMPARE(clipboard->text(), QStringLiteral("ёЛКА"));

    // A new mode applies to the next new text only.
    Find("Option1(1)")->click();
    // The clipboard still holds the window's own output, which is not new, so the upper-case mode
    // leaves it alone.
    form_->WatchStep();
    QCOMPARE(clipboard->text(), QStringLiteral("ёЛКА"));
    clipboard->setText(QStringLiteral("Ёлка"));  // the same source again is new
    form_->WatchStep();
    QCOMPARE(clipboard->text(), QStringLiteral("ЁЛКА"));

    // An image has no text, so the step must leave it on the clipboard.
    clipboard->setImage(QImage(2, 2, QImage::Format_RGB32));
    form_->WatchStep();
    QVERIFY(clipboard->mimeData()->hasImage());

    // Without X11 the key cannot be typed: said once, and converting goes on.
    QTRY_COMPARE(messages_.texts.size(), 1);
    QVERIFY(messages_.texts[0].startsWith(QStringLiteral("      Автоматическая вставка невозможна")));
    QVERIFY(messages_.texts[0].endsWith(QStringLiteral("сами     ")));
    clipboard->setText(QStringLiteral("abc"));
    form_->WatchStep();
    QCOMPARE(clipboard->text(), QStringLiteral("ABC"));
    // Processing pending events lets any second message arrive before the count is checked.
    QTest::qWait(0);
    QCOMPARE(messages_.texts.size(), 1);
}

// The program that copied may end before the next watch step, and the
// clipboard is empty then; a later copy of something else still wins.
void TestCaseChangerWindow::copyOutlivesTheProgramThatMadeIt()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("Ёлка"));
    // Clearing stands in for the copying program ending; the step still converts the text it saw,
    // in the default lower-case mode.
    clipboard->clear();
    form_->WatchStep();
    QCOMPARE(clipboard->text(), QStringLiteral("ёлка"));

    clipboard->setText(QStringLiteral("Мир"));
    // The image replaces the text before the step, so the newer copy, the image, is kept.
    clipboard->setImage(QImage(2, 2, QImage::Format_RGB32));
    form_->WatchStep();
    QVERIFY(clipboard->mimeData()->hasImage());
}

void TestCaseChangerWindow::convertsOnDemand()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    Find("Option1(4)")->click();
    // Manual mode stops the watch, so setting the text below leaves it unconverted.
    Find("Option2(1)")->click();
    clipboard->setText(QStringLiteral("Ёлка"));
    QCOMPARE(clipboard->text(), QStringLiteral("Ёлка"));  // the watch is off
    Find("Command2")->click();
    QCOMPARE(clipboard->text(), QStringLiteral("ёЛКА"));
    Find("Command2")->click();  // converts the last result again
    QCOMPARE(clipboard->text(), QStringLiteral("Ёлка"));

    clipboard->setImage(QImage(2, 2, QImage::Format_RGB32));
    Find("Command2")->click();
    QVERIFY(clipboard->mimeData()->hasImage());
    // On an image Command2 writes no text and shows no message.
    QVERIFY(!clipboard->mimeData()->hasText());
    QVERIFY(messages_.texts.isEmpty());
}

void TestCaseChangerWindow::scrollsCaption_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("caption");
    // Before any step the title is still empty.
    QTest::newRow("before the first step") << 0 << QString();
    QTest::newRow("first") << 1 << QStringLiteral("      Смена регистра букв ");
    QTest::newRow("second") << 2 << QStringLiteral("     Смена регистра букв в");
    QTest::newRow("end of the ring") << 45 << QStringLiteral("   текста v. 2.0          ");
    QTest::newRow("round the end") << 50 << QStringLiteral("   а v. 2.0             См");
    // Steps 1 and 68 show the same caption, so one full turn of the ring takes 67 steps.
    QTest::newRow("full turn") << 68 << QStringLiteral("      Смена регистра букв ");
}

void TestCaseChangerWindow::scrollsCaption()
{
    QFETCH(int, steps);
    QFETCH(QString, caption);
    // A new window, because init's window's Timer2 may already have scrolled its caption.
    form_ = std::make_unique<CaseChangerWindow>();  // a fresh ring, whatever time has passed
    // Stopped so that only the explicit ScrollCaption calls move the caption.
    Find<QTimer>("Timer2")->stop();
    for (int i = 0; i < steps; ++i)
        form_->ScrollCaption();
    QCOMPARE(form_->windowTitle(), caption);
}

QTEST_MAIN(TestCaseChangerWindow)
#include "tst_case_changer_window.moc"
