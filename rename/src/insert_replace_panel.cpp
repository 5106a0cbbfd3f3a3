/*
 * Builds Frame4: a button group of three checkable push buttons chooses the insert kind. When a
 * button becomes checked, showKind relabels Label5, shows or hides Label6 and Text1, moves Text2
 * and resizes the frame, and then kindChosen tells the owner. searchText and insertText read the
 * two boxes at call time.
 */
#include "insert_replace_panel.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "panel_area.h"
#include "twips.h"

namespace {

// Each of the three buttons is 1600 twips wide, so together they fill the panel's width.
constexpr int kButtonWidth = kPanelWidth / 3;
constexpr int kTextHeight = 285;
constexpr int kText2TopReplace = 1080;
// With Text1 hidden, Text2 moves up to 540, close to the 555 where Text1 sits.
constexpr int kText2TopInsert = 540;

}  // namespace

InsertReplacePanel::InsertReplacePanel(QWidget* window)
    : QFrame(window), option1_(new QButtonGroup(this)), label5_(new QLabel(this)),
      label6_(new QLabel(QStringLiteral("Каким текстом заменить ?"), this)),
      text1_(new QLineEdit(this)), text2_(new QLineEdit(this))
{
    setObjectName(QStringLiteral("Frame4"));

    // Left to right: insert at the start, replace, insert at the end.
    const struct {
        InsertKind kind;
        const char* caption;
    } buttons[] = {{InsertKind::InsertAtStart, "Вставка в начало"},
                   {InsertKind::Replace, "Замена текста"},
                   {InsertKind::InsertAtEnd, "Вставка в конец"}};
    // The buttons land at 0, 1600 and 3200 twips.
    int left = 0;
    QWidget* previous = nullptr;
    for (const auto& b : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(b.caption), this);
        // The group id is the InsertKind value, so the ids that idToggled reports cast straight
        // back to InsertKind.
        const int index = static_cast<int>(b.kind);
        button->setObjectName(QStringLiteral("Option1(%1)").arg(index));
        button->setCheckable(true);
        // Replace starts checked, matching the showKind(Replace) call at the end of the
        // constructor.
        button->setChecked(b.kind == InsertKind::Replace);
        option1_->addButton(button, index);
        PlaceInTwips(button, left, 0, kButtonWidth, 330);
        left += kButtonWidth;
        // After the loop this is the last button, "Вставка в конец", which tab order then links to
        // Text1.
        previous = button;
    }
    // Tab goes top down: the kind buttons before the boxes below them.
    QWidget::setTabOrder(previous, text1_);
    QWidget::setTabOrder(text1_, text2_);
    connect(option1_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // An exclusive group also reports the button that was unchecked; skipping it handles each
        // change once.
        if (!checked)
            return;
        showKind(static_cast<InsertKind>(id));
        emit kindChosen(static_cast<InsertKind>(id));
    });

    label5_->setObjectName(QStringLiteral("Label5"));
    label6_->setObjectName(QStringLiteral("Label6"));
    text1_->setObjectName(QStringLiteral("Text1"));
    text2_->setObjectName(QStringLiteral("Text2"));
    text1_->setToolTip(QStringLiteral(" Введите текст, который надо найти в имени файла "));
    PlaceInTwips(label5_, 0, 345, kPanelWidth, 195);
    PlaceInTwips(text1_, 0, 555, kPanelWidth, kTextHeight);
    PlaceInTwips(label6_, 0, 870, kPanelWidth, 195);
    // The buttons were checked before the connection existed, so no toggle reached the lambda;
    // this sets the first layout, and kindChosen is not emitted at construction.
    showKind(InsertKind::Replace);
}

QString InsertReplacePanel::searchText() const
{
    return text1_->text();
}

QString InsertReplacePanel::insertText() const
{
    return text2_->text();
}

void InsertReplacePanel::showKind(InsertKind kind)
{
    const bool replace = kind == InsertKind::Replace;
    label5_->setText(replace ? QStringLiteral("Какой текст заменить ?")
                             : QStringLiteral("Введите вставляемый текст"));
    label6_->setVisible(replace);
    text1_->setVisible(replace);
    text2_->setToolTip(
        replace ? QStringLiteral(" Введите текст, которым заменяется найденный в имени файла текст ")
                : QStringLiteral(" Введите текст, который нужно вставить в имя файла "));
    const int text2Top = replace ? kText2TopReplace : kText2TopInsert;
    PlaceInTwips(text2_, 0, text2Top, kPanelWidth, kTextHeight);
    // The frame ends at Text2's bottom: 1080 + 285 = 1365 twips for Replace, 540 + 285 = 825 for
    // the insert kinds.
    PlaceInTwips(this, kPanelLeft, kPanelTop, kPanelWidth, text2Top + kTextHeight);
}
