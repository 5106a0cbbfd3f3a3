/*
 * Asks a yes or no question in a modal box. While a test hook is set, the hook answers instead and
 * no box appears.
 */
#include "confirm_box.h"

#include <QMessageBox>
#include <QPushButton>

namespace kvero {

namespace {
ConfirmationHook& Hook()
{
    // A function-local static, made on first use, holds the one hook for the whole process.
    static ConfirmationHook hook;
    return hook;
}
}  // namespace

void SetConfirmationHook(ConfirmationHook hook) { Hook() = std::move(hook); }

bool AskConfirmation(QWidget* parent, const QString& text)
{
    if (Hook()) return Hook()(text);
    QMessageBox box(QMessageBox::Question, QString(), text, QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("ConfirmationBox"));
    QPushButton* yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
    // No is both the default and the Escape button, so Enter on it and Esc both answer no.
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

}  // namespace kvero
