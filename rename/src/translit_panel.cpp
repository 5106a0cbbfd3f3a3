/*
 * Builds the translit panel: two direction radio buttons and the dictionary check box on one row.
 * Only Option4 is returned. The two buttons share a parent and are auto-exclusive, so an unchecked
 * Option4 means the other direction.
 */
#include "translit_panel.h"

#include <QCheckBox>
#include <QFrame>
#include <QRadioButton>

#include "panel_area.h"
#include "twips.h"

TranslitPanel BuildTranslitPanel(QWidget* window)
{
    QFrame* panel = NewPanelFrame(window, QStringLiteral("Frame7"), 300);
    auto* option4 = new QRadioButton(QStringLiteral("Translit -> RU"), panel);
    auto* option5 = new QRadioButton(QStringLiteral("RU -> Translit"), panel);
    auto* check4 = new QCheckBox(QStringLiteral("Словарь"), panel);
    option4->setObjectName(QStringLiteral("Option4"));
    option5->setObjectName(QStringLiteral("Option5"));
    check4->setObjectName(QStringLiteral("Check4"));
    check4->setToolTip(QStringLiteral(" Использовать список неизменяемых слов "));
    // Starts with the Translit to Russian direction and the dictionary in use.
    option4->setChecked(true);
    check4->setChecked(true);
    PlaceInTwips(option4, 0, 30, 1620, 240);
    PlaceInTwips(option5, 1680, 30, 1620, 240);
    PlaceInTwips(check4, 3360, 30, kPanelWidth - 3360, 240);
    return {panel, option4, check4};
}
