/*
 * Shows messages in a modal box, or hands them to a hook set by tests, and builds listings whose
 * shown text is shortened while the details keep every name.
 */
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
    // With a hook set, no box opens and the details are not passed on.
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

namespace {
// The blank line between the parts of a message; none in front of the first.
QString Gap(const QString& text)
{
    return text.isEmpty() ? QString() : QStringLiteral("\n\n");
}
}  // namespace

void ListingMessage::addList(const QString& heading, const QStringList& names)
{
    // A heading gets its own line; an empty heading adds none, so the names follow the gap
    // directly.
    const QString start = Gap(text_) + (heading.isEmpty() ? heading : heading + u'\n');
    details_ += start + names.join(u'\n');
    // Past ShownNames, the text keeps only the first ShownNames names and a count of the rest,
    // while details_ keeps them all and cut_ records the shortening.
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
    text_ += Gap(text_) + text;
    details_ += Gap(details_) + text;
}

void ListingMessage::addMessage(const ListingMessage& other)
{
    // An empty message adds no gap and no details.
    if (other.text_.isEmpty()) return;
    text_ += Gap(text_) + other.text_;
    details_ += Gap(details_) + other.details_;
    cut_ = cut_ || other.cut_;
}

void ListingMessage::show(QWidget* parent, MessageIcon icon) const
{
    ShowMessage(parent, text_, icon, {}, details());
}

}  // namespace kvero
