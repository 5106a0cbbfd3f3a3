/*
 * Builds Frame6 in the common panel place, 300 twips high, with the caption on the left and the
 * centred box Text4 on the right, preset to "hot", and returns both.
 */
#include "extension_panel.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include "panel_area.h"
#include "twips.h"

ExtensionPanel BuildExtensionPanel(QWidget* window)
{
    QFrame* panel = NewPanelFrame(window, QStringLiteral("Frame6"), 300);
    auto* label9 = new QLabel(QStringLiteral("Конечное расширение"), panel);
    label9->setObjectName(QStringLiteral("Label9"));
    PlaceInTwips(label9, 0, 45, 2160, 195);
    auto* text4 = new QLineEdit(QStringLiteral("hot"), panel);
    text4->setObjectName(QStringLiteral("Text4"));
    text4->setToolTip(
        QStringLiteral(" Введите текст, которым заменяется найденный в имене файла текст "));
    text4->setAlignment(Qt::AlignCenter);
    // The box starts 60 twips right of the 2160-twip caption and ends at 3420, inside the
    // 4800-twip panel.
    PlaceInTwips(text4, 2220, 0, 1200, 285);
    return {panel, text4};
}
