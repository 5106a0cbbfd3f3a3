#include "folder_label.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QTimer>

#include "decode_folder_path.h"

namespace kvero {

namespace {

// What a screen reader sees: a button named by the label's text (or its
// accessible name) whose press action is a click.
class AccessibleFolderLabel : public QAccessibleWidget {
public:
    explicit AccessibleFolderLabel(FolderLabel* label) : QAccessibleWidget(label, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override
    {
        const auto* label = static_cast<const FolderLabel*>(widget());
        if (t == QAccessible::Name && label->accessibleName().isEmpty())
            return label->text();
        return QAccessibleWidget::text(t);
    }
    // Press first: screen readers take the first action as the default one.
    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
    void doAction(const QString& action) override
    {
        // Later, as a button's press is: the folder dialog it opens must not
        // hold up the caller.
        if (action != pressAction())
            QAccessibleWidget::doAction(action);
        else if (widget()->isEnabled())
            QTimer::singleShot(0, widget(), [label = static_cast<FolderLabel*>(widget())] { emit label->clicked(); });
    }
};

QAccessibleInterface* FolderLabelFactory(const QString&, QObject* object)
{
    auto* label = qobject_cast<FolderLabel*>(object);
    return label ? new AccessibleFolderLabel(label) : nullptr;
}

}  // namespace

FolderLabel::FolderLabel(QWidget* parent) : QLabel(parent)
{
    static const bool factoryInstalled = (QAccessible::installFactory(FolderLabelFactory), true);
    Q_UNUSED(factoryInstalled);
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
    setMinimumHeight(sizeHint().height());
}

void FolderLabel::setFolder(const QByteArray& folder)
{
    const QString shown = DecodeFolderPath(folder);
    setText(shown);
    setToolTip(shown);
}

void FolderLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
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
    option.rect = contentsRect();
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

}  // namespace kvero
