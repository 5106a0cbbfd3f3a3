/*
 * Builds the encoder's fixed-size main window and does the encoding. A click of Command1 takes the
 * source from the clipboard or the box, encodes it, wraps it in a mailto link when Check3 is
 * ticked and puts the result on the clipboard, reporting by message box. Ticking Check1 disables
 * the box and Check2; an event filter on the box empties it on focus entry while Check2 is ticked.
 */
#include "encoder_window.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "about_launcher.h"
#include "box_text.h"
#include "encode_character_references.h"
#include "enter_presses_buttons.h"
#include "message_box.h"
#include "window_frame.h"
#include "wrap_in_mailto_link.h"

EncoderWindow::EncoderWindow(QWidget* parent)
    : QWidget(parent, kvero::MainWindowFlags())
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("KVERO Шифратор E-Mail   ver. 2.0"));

    auto* label1 = new QLabel(QStringLiteral("Введите адрес почты или текст для кодировки"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    textBox_ = new QPlainTextEdit(this);
    textBox_->setObjectName(QStringLiteral("Text1"));
    textBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    textBox_->setFixedSize(380, 96);
    // The window filters the box's events so that eventFilter sees a focus-in before the box
    // itself does.
    textBox_->installEventFilter(this);
    fromClipboardCheck_ = new QCheckBox(QStringLiteral("Исходный текст брать из Буфера обмена"), this);
    fromClipboardCheck_->setObjectName(QStringLiteral("Check1"));
    clearOnEntryCheck_ = new QCheckBox(QStringLiteral("Очищать текстовое окно при вводе"), this);
    clearOnEntryCheck_->setObjectName(QStringLiteral("Check2"));
    mailtoLinkCheck_ = new QCheckBox(QStringLiteral("Добавить к результату тэг <a href=mailto:"), this);
    mailtoLinkCheck_->setObjectName(QStringLiteral("Check3"));
    // Check3 starts ticked, so a result is wrapped as a link unless the user clears it.
    mailtoLinkCheck_->setChecked(true);
    auto* command1 = new QPushButton(QStringLiteral("Закодировать"), this);
    command1->setObjectName(QStringLiteral("Command1"));
    auto* command2 = new QPushButton(QStringLiteral("Помощь"), this);
    command2->setObjectName(QStringLiteral("Command2"));
    new kvero::AboutLauncher(QStringLiteral("mailshade"), this, command2);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(command1);
    buttons->addStretch();
    buttons->addWidget(command2);
    auto* layout = new QVBoxLayout(this);
    // SetFixedSize pins the window to its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    for (QWidget* w :
         std::initializer_list<QWidget*>{label1, textBox_, fromClipboardCheck_, clearOnEntryCheck_, mailtoLinkCheck_})
        layout->addWidget(w);
    layout->addLayout(buttons);

    connect(command1, &QPushButton::clicked, this, &EncoderWindow::Encode);
    connect(fromClipboardCheck_, &QCheckBox::toggled, this, [this](bool fromClipboard) {
        textBox_->setEnabled(!fromClipboard);
        // Only the enabled state follows Check1; Check2 keeps its tick while it is disabled.
        clearOnEntryCheck_->setEnabled(!fromClipboard);
    });

    // Sizing comes before centring, since CentreOnScreen uses the window's current rect.
    adjustSize();
    kvero::EnterPressesButtons(this);
    kvero::CentreOnScreen(this);
}

bool EncoderWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Only a move into the box empties it: coming back from another window or
    // from the box's own context menu keeps what was typed.
    if (watched == textBox_ && event->type() == QEvent::FocusIn && clearOnEntryCheck_->isChecked()) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            textBox_->clear();
    }
    // The event is never consumed: the box still gets its focus-in after being emptied.
    return QWidget::eventFilter(watched, event);
}

void EncoderWindow::Encode()
{
    std::optional<QString> source;
    if (fromClipboardCheck_->isChecked()) {
        const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
        // A clipboard without text, such as one holding only an image, leaves the source unset and
        // gives the no-source message.
        if (clipboard && clipboard->hasText())
            source = clipboard->text();  // an empty text is a source too
    } else if (const QString typed = kvero::BoxText(textBox_); !typed.isEmpty()) {
        // With CR LF line breaks, the only line break the encoder keeps.
        source = typed;
    }
    // An unset optional means no source; an empty clipboard text is set and is still encoded,
    // giving an empty result.
    if (!source) {
        kvero::ShowMessage(this, QStringLiteral("      Не введена текстовая информация для зашифровки     "));
        return;
    }
    QString result = EncodeCharacterReferences(*source);
    if (mailtoLinkCheck_->isChecked())
        result = WrapInMailtoLink(result);
    // The box is never changed: the result goes to the clipboard only.
    QGuiApplication::clipboard()->setText(result);
    kvero::ShowMessage(this, QStringLiteral("      Результат шифрования сохранён в Буфер обмена     "));
}
