#include "message_box.h"

#include <QMessageBox>

namespace kvero {

namespace {
MessageHook& Hook()
{
    static MessageHook hook;
    return hook;
}
}  // namespace

void SetMessageHook(MessageHook hook) { Hook() = std::move(hook); }

void ShowMessage(QWidget* parent, const QString& text, MessageIcon icon, const QString& title,
                 const QString& details)
{
    if (Hook()) {
        Hook()(text, icon, title);
        return;
    }
    QMessageBox box(icon == MessageIcon::Information ? QMessageBox::Information : QMessageBox::NoIcon,
                    title, text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setDetailedText(details);
    box.exec();
}

void ListingMessage::addList(const QString& heading, const QStringList& names)
{
    const QString start = QStringLiteral("\n\n") + (heading.isEmpty() ? heading : heading + u'\n');
    details_ += start + names.join(u'\n');
    if (names.size() <= ShownNames) {
        text_ += start + names.join(u'\n');
        return;
    }
    cut_ = true;
    text_ += start + names.first(ShownNames).join(u'\n') +
             QStringLiteral("\n… и ещё %1").arg(names.size() - ShownNames);
}

void ListingMessage::addText(const QString& text)
{
    text_ += QStringLiteral("\n\n") + text;
    details_ += QStringLiteral("\n\n") + text;
}

void ListingMessage::show(QWidget* parent, MessageIcon icon) const
{
    ShowMessage(parent, text_, icon, {}, details());
}

}  // namespace kvero
