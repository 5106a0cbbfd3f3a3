/*
 * Qt Test cases for the encoder window, each run on a freshly built, shown and active window that
 * is destroyed afterwards. Controls are found by object name and messages go to a recorder. The
 * cases cover captions and the starting state, how Check1 disables the box, when focus empties the
 * box, and the clipboard result for box and clipboard sources, including inputs that give the
 * no-source message.
 */
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "focus_order.h"
#include "encoder_window.h"
#include "message_recorder.h"

namespace {
// These are exactly the strings EncoderWindow shows, leading and trailing spaces included, since
// the tests compare message texts verbatim.
const QString kNoSource = QStringLiteral("      Не введена текстовая информация для зашифровки     ");
const QString kDone = QStringLiteral("      Результат шифрования сохранён в Буфер обмена     ");
}  // namespace

class TestEncoderWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startState_data();
    void startState();
    void clipboardSourceGreysOutTheBox();
    void focusEmptiesTheBoxWhenAsked_data();
    void focusEmptiesTheBoxWhenAsked();
    void returningToTheWindowKeepsTheText();
    void encodes_data();
    void encodes();

private:
    // Returns null when no child of that type has the name; startState relies on this to tell
    // labels from buttons.
    template <typename T> T* Find(const QString& name) { return form_->findChild<T*>(name); }
    // A unique_ptr, so that cleanup destroys the window and every row starts from the
    // constructor's state.
    std::unique_ptr<EncoderWindow> form_;
    testsupport::MessageRecorder messages_;
};

void TestEncoderWindow::init()
{
    messages_.clear();
    // Every message is expected with no icon and an empty title, since EncoderWindow calls
    // ShowMessage with the text alone.
    messages_.during = [this] {
        QCOMPARE(messages_.icons.last(), kvero::MessageIcon::None);
        QVERIFY(messages_.titles.last().isEmpty());
    };
    form_ = std::make_unique<EncoderWindow>();
    form_->show();
    // The window must be active before any case runs, or the focus tests' setFocus calls would not
    // take effect.
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void TestEncoderWindow::cleanup()
{
    form_.reset();
}

void TestEncoderWindow::startState_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("ticked");
    // The ticked column is compared only for buttons; for Label1 it goes unused.
    QTest::newRow("Label1") << "Label1" << QStringLiteral("Введите адрес почты или текст для кодировки") << false;
    QTest::newRow("Check1") << "Check1" << QStringLiteral("Исходный текст брать из Буфера обмена") << false;
    QTest::newRow("Check2") << "Check2" << QStringLiteral("Очищать текстовое окно при вводе") << false;
    QTest::newRow("Check3") << "Check3" << QStringLiteral("Добавить к результату тэг <a href=mailto:") << true;
    QTest::newRow("Command1") << "Command1" << QStringLiteral("Закодировать") << false;
    QTest::newRow("Command2") << "Command2" << QStringLiteral("Помощь") << false;
}

void TestEncoderWindow::startState()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(bool, ticked);
    QCOMPARE(form_->windowTitle(), QStringLiteral("KVERO Шифратор E-Mail   ver. 2.0"));
    QVERIFY(!(form_->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(form_->windowFlags() & Qt::WindowMinimizeButtonHint);
    // Equal minimum and maximum sizes show the fixed-size layout constraint at work.
    QCOMPARE(form_->minimumSize(), form_->maximumSize());
    const QStringList faults = FocusOrderFaults(form_.get());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(", ")));
    QVERIFY(Find<QPlainTextEdit>("Text1")->toPlainText().isEmpty());
    QVERIFY(Find<QPlainTextEdit>("Text1")->isEnabled());
    // A label row compares its text only; any other name must be a button with the given caption,
    // tick state and enabled state.
    if (auto* label = Find<QLabel>(name))
        QCOMPARE(label->text(), caption);
    else {
        auto* button = Find<QAbstractButton>(name);
        QVERIFY(button);
        QCOMPARE(button->text(), caption);
        QCOMPARE(button->isChecked(), ticked);
        QVERIFY(button->isEnabled());
    }
}

void TestEncoderWindow::clipboardSourceGreysOutTheBox()
{
    auto* check1 = Find<QCheckBox>("Check1");
    auto* check2 = Find<QCheckBox>("Check2");
    auto* text1 = Find<QPlainTextEdit>("Text1");
    // Check2 is ticked first so that the test can show that disabling it keeps its tick.
    check2->click();
    check1->click();
    QVERIFY(!text1->isEnabled());
    QVERIFY(!check2->isEnabled());
    QVERIFY(check2->isChecked());
    check1->click();
    QVERIFY(text1->isEnabled());
    QVERIFY(check2->isEnabled());
    QVERIFY(check2->isChecked());
}

void TestEncoderWindow::focusEmptiesTheBoxWhenAsked_data()
{
    QTest::addColumn<bool>("check2");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Check2 ticked") << true << QString();
    QTest::newRow("Check2 clear") << false << "a@b.ru";
}

void TestEncoderWindow::focusEmptiesTheBoxWhenAsked()
{
    QFETCH(bool, check2);
    QFETCH(QString, expected);
    auto* text1 = Find<QPlainTextEdit>("Text1");
    Find<QCheckBox>("Check2")->setChecked(check2);
    text1->setPlainText("a@b.ru");
    // Moving focus away first, and checking that the text is still there, makes the later setFocus
    // a real move into the box rather than a no-op.
    Find<QPushButton>("Command1")->setFocus();
    QTRY_VERIFY(!text1->hasFocus());
    QCOMPARE(text1->toPlainText(), "a@b.ru");
    // setFocus() uses OtherFocusReason, which the filter treats as a move into the box.
    text1->setFocus();
    QTRY_VERIFY(text1->hasFocus());
    QCOMPARE(text1->toPlainText(), expected);
}

void TestEncoderWindow::returningToTheWindowKeepsTheText()
{
    auto* text1 = Find<QPlainTextEdit>("Text1");
    Find<QCheckBox>("Check2")->setChecked(true);
    text1->setFocus();
    QTRY_VERIFY(text1->hasFocus());
    // The text is set after the box already has focus, so only the return to the window could
    // empty it.
    text1->setPlainText("a@b.ru");
    QWidget other;
    other.show();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    // Reactivation brings focus back with ActiveWindowFocusReason, which the filter ignores, so
    // the text must remain.
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QTRY_VERIFY(text1->hasFocus());
    QCOMPARE(text1->toPlainText(), "a@b.ru");
}

void TestEncoderWindow::encodes_data()
{
    QTest::addColumn<bool>("fromClipboard");
    QTest::addColumn<bool>("link");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("clipboardBefore");  // QString, QImage or none
    QTest::addColumn<QString>("expected");          // empty with the no-source message
    QTest::addColumn<QString>("message");

    // A string put on the clipboard beforehand: box rows expect it replaced by the result, and the
    // empty-box row expects it left untouched.
    const QVariant keep = QStringLiteral("keep");
    const QString abc = "&#97;&#98;&#99;";
    QTest::newRow("box") << false << false << "abc" << keep << abc << kDone;
    QTest::newRow("box, link") << false << true << "abc" << keep
                               << "<a href=mailto:" + abc + '>' + abc + "</a>" << kDone;
    // A lone LF typed in the box comes out as CR LF, since BoxText gives CR LF breaks, while an LF
    // on the clipboard is encoded as &#10;.
    QTest::newRow("box, line break") << false << false << "a\nb" << keep << "&#97;\r\n&#98;" << kDone;
    QTest::newRow("box, no-break space") << false << false << "a\u00a0b" << keep << "&#97;&#160;&#98;" << kDone;
    QTest::newRow("box, pasted CR LF") << false << false << "a\r\nb" << keep << "&#97;\r\n&#98;" << kDone;
    QTest::newRow("box, line break, link")
        << false << true << "a\nb" << keep << "<a href=mailto:&#97;\r\n&#98;>&#97;\r\n&#98;</a>" << kDone;
    QTest::newRow("empty box") << false << true << QString() << keep << QString() << kNoSource;
    QTest::newRow("clipboard") << true << false << "abc" << QVariant(QStringLiteral("Ёё\n"))
                               << "&#1025;&#1105;&#10;" << kDone;
    // An empty clipboard text still counts as a source: the result is empty and the success
    // message is shown.
    QTest::newRow("clipboard, empty text") << true << false << "abc" << QVariant(QString()) << QString() << kDone;
    QTest::newRow("clipboard, empty text, link") << true << true << "abc" << QVariant(QString())
                                                 << "<a href=mailto:></a>" << kDone;
    // An image alone has no text, so nothing is encoded and the clipboard keeps the picture.
    QTest::newRow("clipboard, picture") << true << true << "abc" << QVariant(QImage(4, 4, QImage::Format_RGB32))
                                        << QString() << kNoSource;
    QTest::newRow("clipboard, nothing") << true << true << "abc" << QVariant() << QString() << kNoSource;
}

void TestEncoderWindow::encodes()
{
    QFETCH(bool, fromClipboard);
    QFETCH(bool, link);
    QFETCH(QString, typed);
    QFETCH(QVariant, clipboardBefore);
    QFETCH(QString, expected);
    QFETCH(QString, message);

    QClipboard* clipboard = QGuiApplication::clipboard();
    // Clearing first makes the row without a clipboard value start from an empty clipboard.
    clipboard->clear();
    if (clipboardBefore.typeId() == QMetaType::QString)
        clipboard->setText(clipboardBefore.toString());
    else if (clipboardBefore.typeId() == QMetaType::QImage)
        clipboard->setImage(clipboardBefore.value<QImage>());
    auto* text1 = Find<QPlainTextEdit>("Text1");
    text1->setPlainText(typed);
    // The raw text is taken before the click, so the test can prove the box is not rewritten.
    const QString shown = text1->document()->toRawText();
    Find<QCheckBox>("Check1")->setChecked(fromClipboard);
    Find<QCheckBox>("Check3")->setChecked(link);

    Find<QPushButton>("Command1")->click();

    // Exactly one message is expected per row, the one the row names.
    QCOMPARE(messages_.texts, QStringList{message});
    const QMimeData* after = clipboard->mimeData();
    if (message == kDone) {
        QCOMPARE(clipboard->text(), expected);
    } else if (clipboardBefore.isValid()) {  // untouched
        QCOMPARE(after->hasImage(), clipboardBefore.typeId() == QMetaType::QImage);
        QCOMPARE(clipboard->text(), clipboardBefore.typeId() == QMetaType::QString ? clipboardBefore.toString() : QString());
    } else {
        // A clipboard left with nothing may report null mime data or no formats; either passes.
        QVERIFY(!after || after->formats().isEmpty());
    }
    // The window shows the source, never the result.
    QCOMPARE(text1->document()->toRawText(), shown);
}

QTEST_MAIN(TestEncoderWindow)
#include "tst_encoder_window.moc"
