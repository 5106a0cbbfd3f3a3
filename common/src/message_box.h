#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace kvero {

enum class MessageIcon { None, Information };

// A modal box with an empty title and one OK button; returns when it is closed.
void ShowMessage(QWidget* parent, const QString& text, MessageIcon icon = MessageIcon::None,
                 const QString& title = {});

// Tests put a recorder in place of the real box; an empty function restores it.
using MessageHook = std::function<void(const QString& text, MessageIcon icon, const QString& title)>;
void SetMessageHook(MessageHook hook);

}  // namespace kvero
