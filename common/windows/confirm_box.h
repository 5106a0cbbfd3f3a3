#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace kvero {

// A modal question with "Да" and "Нет"; true when the user answers yes.
bool AskConfirmation(QWidget* parent, const QString& text);

// Tests answer in place of the user; an empty function restores the box.
using ConfirmationHook = std::function<bool(const QString& text)>;
void SetConfirmationHook(ConfirmationHook hook);

}  // namespace kvero
