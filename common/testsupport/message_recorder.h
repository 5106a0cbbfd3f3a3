#pragma once
#include <QList>
#include <QStringList>
#include <functional>

#include "message_box.h"

namespace testsupport {

// For its lifetime, the message boxes the code under test shows are noted
// here instead of shown, each box's text, icon and title at one index.
class MessageRecorder {
public:
    MessageRecorder()
    {
        kvero::SetMessageHook([this](const QString& text, kvero::MessageIcon icon, const QString& title) {
            texts << text;
            icons << icon;
            titles << title;
            if (during) during();
        });
    }
    ~MessageRecorder() { kvero::SetMessageHook({}); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    void clear()
    {
        texts.clear();
        icons.clear();
        titles.clear();
    }

    QStringList texts;
    QList<kvero::MessageIcon> icons;
    QStringList titles;
    // Runs while a box would be open, once it is noted: what the user could do meanwhile.
    std::function<void()> during;
};

}  // namespace testsupport
