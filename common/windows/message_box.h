#pragma once
#include <QString>
#include <QStringList>
#include <functional>

#include "listing_message.h"

class QWidget;

namespace kvero {

enum class MessageIcon { None, Information };

// A modal box with an empty title and one OK button; returns when it is
// closed. Non-empty `details` fill the box's scrollable details area.
void ShowMessage(QWidget* parent, const QString& text, MessageIcon icon = MessageIcon::None,
                 const QString& title = {}, const QString& details = {});

// The message in one box: its text, and the whole lists in the details when
// one was cut.
void ShowMessage(QWidget* parent, const ListingMessage& message, MessageIcon icon = MessageIcon::None);

// Tests put a recorder in place of the real box (it sees the text, not the details); an empty function restores it.
using MessageHook = std::function<void(const QString& text, MessageIcon icon, const QString& title)>;
void SetMessageHook(MessageHook hook);

}  // namespace kvero
