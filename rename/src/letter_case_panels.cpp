#include "letter_case_panels.h"

#include <QCheckBox>
#include <QGroupBox>

#include "panel_area.h"
#include "twips.h"

namespace {

constexpr int kHeight = 1725;

QCheckBox* DictionaryBox(QGroupBox* panel, const QString& name)
{
    auto* box = new QCheckBox(QStringLiteral("Словарь"), panel);
    box->setObjectName(name);
    box->setToolTip(QStringLiteral(" Использовать список неизменяемых слов "));
    box->setChecked(true);
    PlaceInTwips(box, 120, kHeight - 330, 1800, 240);
    return box;
}

}  // namespace

LetterCasePanels BuildLetterCasePanels(QWidget* window)
{
    auto* artist = new QGroupBox(QStringLiteral("Исполнитель"), window);
    auto* title = new QGroupBox(QStringLiteral("Название песни"), window);
    artist->setObjectName(QStringLiteral("Frame8"));
    title->setObjectName(QStringLiteral("Frame2"));
    PlaceInTwips(artist, kPanelLeft, kPanelTop, kPanelWidth / 2 - 30, kHeight);
    PlaceInTwips(title, kPanelLeft + kPanelWidth / 2 + 30, kPanelTop, kPanelWidth / 2 - 30, kHeight);
    return {artist, title, DictionaryBox(artist, QStringLiteral("Check2")),
            DictionaryBox(title, QStringLiteral("Check3"))};
}
