#pragma once
#include <QString>
#include <QStringList>

namespace kvero {

// A message that lists file names, however many: each list shows its first
// ShownNames names, then "… и ещё N"; the details area holds every list whole
// (only when one was cut), so the box fits the screen and comes up at once.
class ListingMessage {
public:
    static constexpr int ShownNames = 20;

    explicit ListingMessage(const QString& text = {}) : text_(text), details_(text) {}
    // Adds "\n\n" (unless the message is still empty), the heading on a line
    // of its own (when given), then the names one a line.
    void addList(const QString& heading, const QStringList& names);
    // Adds "\n\n" (unless the message is still empty) + text.
    void addText(const QString& text);
    // Adds another message, its cut lists and details included.
    void addMessage(const ListingMessage& other);

    QString text() const { return text_; }
    QString details() const { return cut_ ? details_ : QString(); }

private:
    QString text_;
    QString details_;
    bool cut_ = false;
};

}  // namespace kvero
