/*
 * Makes a QLabel act as a focusable, clickable box that shows a folder path in the input-field
 * colours. It emits clicked() on a left click released inside it or on Space, Return or Enter, and
 * draws a focus frame while it has focus.
 */
#include "folder_label.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace kvero {

FolderLabel::FolderLabel(QWidget* parent) : QLabel(parent)
{
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Base));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::Text));
    setPalette(colours);
    setMargin(2);
    setFocusPolicy(Qt::StrongFocus);
    // A long path is cut at the box's edge instead of widening the window.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // The hint is measured while the label is still empty, with its frame and margin already set.
    setMinimumHeight(sizeHint().height());
}

void FolderLabel::setFolder(const QString& folder)
{
    setText(folder);
    setToolTip(folder);
}

void FolderLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // A release outside the box cancels the click, as with a button.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void FolderLabel::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit clicked();
        break;
    default:
        QLabel::keyPressEvent(event);
    }
}

void FolderLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    // The focus frame goes inside the box frame and margin, over what QLabel has already drawn.
    option.rect = contentsRect();
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

}  // namespace kvero
