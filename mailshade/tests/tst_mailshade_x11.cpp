// Runs on a real X server: the clipboard is filled and read back by xclip,
// as by other applications.
#include <QCheckBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include "encoder_window.h"
#include "message_recorder.h"
#include "other_process_clipboard.h"

using namespace testsupport;


// Each test gets a fresh window with Check1 ticked, puts data on the clipboard from another
// process, clicks Command1 and checks both the message shown and what the clipboard then holds.
class TestMailshadeX11 : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void encodesTextCopiedElsewhere_data();
    void encodesTextCopiedElsewhere();
    void pictureIsNoSource();

private:
    // Made anew in init and destroyed in cleanup, so no window state carries from one test into
    // the next.
    std::unique_ptr<EncoderWindow> form_;
    // Its texts are compared after each click; clearing it in init keeps earlier tests' messages
    // out of the comparison.
    testsupport::MessageRecorder messages_;
};

void TestMailshadeX11::init()
{
    messages_.clear();
    form_ = std::make_unique<EncoderWindow>();
    form_->findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(true);
}

void TestMailshadeX11::cleanup()
{
    form_.reset();
}

void TestMailshadeX11::encodesTextCopiedElsewhere_data()
{
    QTest::addColumn<bool>("link");
    QTest::addColumn<QString>("copied");
    QTest::addColumn<QString>("expected");
    // The expected result for the copied text: each code point as a decimal reference, the LF
    // included and the emoji as a single reference.
    const QString encoded = QStringLiteral("&#1025;&#1078;&#64;&#8470;&#49;&#10;&#128512;");
    QTest::newRow("plain") << false << QStringLiteral("Ёж@№1\n😀") << encoded;
    QTest::newRow("link") << true << QStringLiteral("Ёж@№1\n😀")
                          << "<a href=mailto:" + encoded + '>' + encoded + "</a>";
}

void TestMailshadeX11::encodesTextCopiedElsewhere()
{
    QFETCH(bool, link);
    QFETCH(QString, copied);
    QFETCH(QString, expected);
    form_->findChild<QCheckBox*>(QStringLiteral("Check3"))->setChecked(link);
    // The window must read a clipboard owned by another process, with the text offered as UTF-8.
    QVERIFY(CopyInOtherProcess(copied.toUtf8()));

    form_->findChild<QPushButton*>(QStringLiteral("Command1"))->click();

    // Exactly one message is expected: the success text, with its padding spaces.
    QCOMPARE(messages_.texts, QStringList{QStringLiteral("      Результат шифрования сохранён в Буфер обмена     ")});
    // Reading back through the other process shows that the result reached the X clipboard, not
    // only the window's own copy.
    QCOMPARE(QString::fromUtf8(ClipboardOfOtherProcess()), expected);
}

void TestMailshadeX11::pictureIsNoSource()
{
    // Only the eight-byte PNG signature, enough to offer the image/png type with no text type.
    const QByteArray picture = QByteArray::fromHex("89504e470d0a1a0a");
    QVERIFY(CopyInOtherProcess(picture, QStringLiteral("image/png")));

    form_->findChild<QPushButton*>(QStringLiteral("Command1"))->click();

    QCOMPARE(messages_.texts, QStringList{QStringLiteral("      Не введена текстовая информация для зашифровки     ")});
    // A refused encode shows the no-text message and leaves the picture on the clipboard byte for
    // byte.
    QCOMPARE(ClipboardOfOtherProcess(QStringLiteral("image/png")), picture);
}

// Builds a full QApplication, which the window and the clipboard need.
QTEST_MAIN(TestMailshadeX11)
#include "tst_mailshade_x11.moc"
