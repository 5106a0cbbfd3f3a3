#pragma once
#include <QLabel>

namespace kvero {

// A bordered box in the colours of a text field that shows a folder as its
// text and tooltip, and acts on a click (or Space/Enter when it has focus,
// or the press action of its accessible object).
class FolderLabel : public QLabel {
    Q_OBJECT
public:
    explicit FolderLabel(QWidget* parent = nullptr);
    // Shows the folder's path decoded as file names are.
    void setFolder(const QByteArray& folder);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kvero
