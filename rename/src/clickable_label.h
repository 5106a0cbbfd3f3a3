#pragma once
#include <QLabel>

// A label that acts as a button: a click with the left mouse button released
// over it emits clicked().
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
