#pragma once
#include <QFrame>

#include "apply_insert_replace.h"

class QButtonGroup;
class QLabel;
class QLineEdit;

// Frame4, the panel of the insert-or-replace operation: the three insert kinds
// drawn as push buttons, the search text Text1 and the insert text Text2.
class InsertReplacePanel : public QFrame {
    Q_OBJECT
public:
    explicit InsertReplacePanel(QWidget* window);

    QString searchText() const;
    QString insertText() const;

signals:
    void kindChosen(InsertKind kind);

private:
    void showKind(InsertKind kind);

    QButtonGroup* option1_;
    QLabel* label5_;
    QLabel* label6_;
    QLineEdit* text1_;
    QLineEdit* text2_;
};
