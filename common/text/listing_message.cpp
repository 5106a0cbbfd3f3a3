/*
 * Keeps two copies of one message: text_, where each long list is cut to ShownNames names, and
 * details_, where every list stays whole; cut_ tells details() whether details_ differs at all.
 */
#include "listing_message.h"

namespace kvero {

namespace {
// The blank line between the parts of a message; none in front of the first.
QString Gap(const QString& text)
{
    return text.isEmpty() ? QString() : QStringLiteral("\n\n");
}
}  // namespace

void ListingMessage::addList(const QString& heading, const QStringList& names)
{
    // The gap is judged on text_ alone: text_ and details_ start equal and every method adds to
    // both, so they are empty together.
    const QString start = Gap(text_) + (heading.isEmpty() ? heading : heading + u'\n');
    details_ += start + names.join(u'\n');
    if (names.size() <= ShownNames) {
        text_ += start + names.join(u'\n');
        return;
    }
    cut_ = true;
    // With 25 names the shown list holds the first 20 and ends with "… и ещё 5".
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
    if (other.text_.isEmpty()) return;
    text_ += Gap(text_) + other.text_;
    details_ += Gap(details_) + other.details_;
    cut_ = cut_ || other.cut_;
}

}  // namespace kvero
