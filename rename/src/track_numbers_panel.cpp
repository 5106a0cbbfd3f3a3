/*
 * Builds the track-numbers panel: two mode radio buttons in option6_, a strip-characters box
 * Text3, and a row of four number-format boxes, all placed in twips. Only the chosen mode's
 * widgets are visible. Checking either button calls showMode and then emits modeChosen with the
 * mode that equals the button's id. texts() reads all five boxes whichever mode is shown.
 */
#include "track_numbers_panel.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "panel_area.h"
#include "twips.h"

namespace {

// Captions sit at 255 and boxes at 450, 285 high; the frame ends with the boxes at 735 twips,
// which is 49 pixels.
constexpr int kCaptionTop = 255;
constexpr int kBoxTop = 450;
constexpr int kBoxHeight = 285;

QLineEdit* TextBox(QWidget* panel, const QString& name, const QString& text, const QString& toolTip)
{
    auto* box = new QLineEdit(text, panel);
    box->setObjectName(name);
    box->setToolTip(toolTip);
    return box;
}

// One box of the number format, text centred.
QLineEdit* FormatBox(QWidget* panel, const QString& name, const QString& text, const QString& toolTip,
                     int maxLength, int left, int width)
{
    QLineEdit* box = TextBox(panel, name, text, toolTip);
    // A maxLength of 0 leaves the limit unset, as for Text5; the separators take one character and
    // Text6 takes five.
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    box->setAlignment(Qt::AlignCenter);
    PlaceInTwips(box, left, kBoxTop, width, kBoxHeight);
    return box;
}

}  // namespace

TrackNumbersPanel::TrackNumbersPanel(QWidget* window)
    : QFrame(window), option6_(new QButtonGroup(this)),
      label8_(new QLabel(QStringLiteral("Перечислите удаляемые символы"), this)),
      label10_(new QLabel(QStringLiteral("Формат номера альбома и трека"), this)),
      text3_(TextBox(this, QStringLiteral("Text3"), QStringLiteral("#- _0123456789."),
                 QStringLiteral(" Подробное описание функции в разделе \"Помощь\"  "))),
      text5_(FormatBox(this, QStringLiteral("Text5"), QStringLiteral("#1"),
                       QStringLiteral(" Номер альбома "), 0, 0, 1500)),
      text9_(FormatBox(this, QStringLiteral("Text9"), QStringLiteral("_"),
                       QStringLiteral(" Символ разделителя "), 1, 1560, 420)),
      text6_(FormatBox(this, QStringLiteral("Text6"), QStringLiteral("001"),
                       QStringLiteral(" Формат номера и номер первого трека "), 5, 2040, 900)),
      text10_(FormatBox(this, QStringLiteral("Text10"), QStringLiteral("_"),
                        QStringLiteral(" Символ разделителя "), 1, 3000, 420))
{
    setObjectName(QStringLiteral("Frame5"));
    PlaceInTwips(this, kPanelLeft, kPanelTop, kPanelWidth, kBoxTop + kBoxHeight);

    auto* strip = new QRadioButton(QStringLiteral("Удалить треки"), this);
    auto* add = new QRadioButton(QStringLiteral("Добавить номера треков"), this);
    strip->setObjectName(QStringLiteral("Option6(0)"));
    add->setObjectName(QStringLiteral("Option6(1)"));
    strip->setToolTip(QStringLiteral(
        " Удалить в начале имен файлов все символы, неявляющиеся буквами или символом пробела "));
    // Checked before the buttons join the group and before the connection, so construction emits
    // no modeChosen; the showMode call at the end sets the widgets.
    strip->setChecked(true);
    PlaceInTwips(strip, 0, 0, 2040, 240);
    PlaceInTwips(add, 2040, 0, kPanelWidth - 2040, 240);
    // Button ids are the TrackMode values, so the id a toggle reports converts straight back to
    // the mode.
    option6_->addButton(strip, static_cast<int>(kvero::TrackMode::StripLeading));
    option6_->addButton(add, static_cast<int>(kvero::TrackMode::AddNumbers));
    // Tab goes top down: the mode buttons before the boxes below them.
    QWidget* previous = add;
    // Needed because the boxes are created in the member initialisers, before the buttons, and the
    // default tab order follows creation. The chain runs add, Text3, Text5, Text9, Text6, Text10.
    for (QWidget* box : {text3_, text5_, text9_, text6_, text10_}) {
        QWidget::setTabOrder(previous, box);
        previous = box;
    }
    connect(option6_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // idToggled also fires for the button losing its check; only the newly checked one acts,
        // so each switch emits once.
        if (!checked)
            return;
        showMode(static_cast<kvero::TrackMode>(id));
        emit modeChosen(static_cast<kvero::TrackMode>(id));
    });

    label8_->setObjectName(QStringLiteral("Label8"));
    label10_->setObjectName(QStringLiteral("Label10"));
    PlaceInTwips(label8_, 0, kCaptionTop, kPanelWidth, 195);
    // Both captions share one place, and Text3 overlaps the format row; showMode keeps only one
    // set visible.
    PlaceInTwips(label10_, 0, kCaptionTop, kPanelWidth, 195);
    PlaceInTwips(text3_, 0, kBoxTop, kPanelWidth, kBoxHeight);
    showMode(kvero::TrackMode::StripLeading);
}

kvero::TrackNumberTexts TrackNumbersPanel::texts() const
{
    // The strip set first, then the format boxes from left to right.
    return {text3_->text(), text5_->text(), text9_->text(), text6_->text(), text10_->text()};
}

void TrackNumbersPanel::showMode(kvero::TrackMode mode)
{
    const bool strip = mode == kvero::TrackMode::StripLeading;
    label8_->setVisible(strip);
    text3_->setVisible(strip);
    const QList<QWidget*> formatControls{label10_, text5_, text9_, text6_, text10_};
    for (QWidget* control : formatControls)
        control->setVisible(!strip);
}
