#include "message_box.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace kvero {

namespace {
MessageHook& Hook()
{
    static MessageHook hook;
    return hook;
}
}  // namespace

void SetMessageHook(MessageHook hook) { Hook() = std::move(hook); }

namespace {

// `text` with every word wider than `width` cut in its middle: a box grows
// only as wide as its longest word, and a long name would run off the screen.
QString ElideLongWords(const QString& text, const QFontMetrics& metrics, int width)
{
    static const QRegularExpression word(QStringLiteral("\\S+"));
    QString shown;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& match : word.globalMatch(text)) {
        if (metrics.horizontalAdvance(match.captured()) <= width) continue;
        shown += QStringView(text).sliced(done, match.capturedStart() - done);
        shown += metrics.elidedText(match.captured(), Qt::ElideMiddle, width);
        done = match.capturedEnd();
    }
    if (done == 0) return text;
    shown += QStringView(text).sliced(done);
    return shown;
}

}  // namespace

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
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // A box keeps its text within half the screen, at most 500 pixels, less its margins.
    const int width = std::min(screen ? screen->availableGeometry().width() / 2 : 500, 500) * 3 / 4;
    const QString shown = ElideLongWords(text, box.fontMetrics(), width);
    box.setText(shown);
    // What was cut stays whole in the details, to be read and copied.
    box.setDetailedText(details.isEmpty() && shown != text ? text : details);
    box.exec();
}

void ShowMessage(QWidget* parent, const ListingMessage& message, MessageIcon icon)
{
    ShowMessage(parent, message.text(), icon, {}, message.details());
}

}  // namespace kvero
