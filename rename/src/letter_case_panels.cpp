/*
 * Builds the two letter-case group boxes side by side. Each box has five radio buttons in a
 * QButtonGroup whose ids are the CaseStyle values, and a checked "Словарь" box below them. The
 * artist box starts at EachWordCapital and the title box at SentenceCase. The caller gets the
 * boxes, groups and check boxes in one struct.
 */
#include "letter_case_panels.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

#include "convert_case.h"
#include "panel_area.h"
#include "twips.h"

namespace {

constexpr int kHeight = 1725;
// Each box is 2400 − 30 = 2370 twips wide. The artist box spans 120 to 2490 and the title box 2550
// to 4920, which is the panel's right edge.
constexpr int kWidth = kPanelWidth / 2 - 30;
constexpr int kRowHeight = 225;
constexpr int kStyleCount = 5;

// The captions and both tip arrays are indexed by the CaseStyle value, so their order has to
// follow the enum.
const char* const kCaptions[kStyleCount] = {"все строчные", "ВСЕ ПРОПИСНЫЕ ", "Все С Прописных",
                                            "сМЕНИТЬ рЕГИСТР", "Как в предложении"};
const char* const kArtistTips[kStyleCount] = {
    "Все буквы в имени исполнителя становятся маленькими ",
    " Все буквы в имени исполнителя становятся заглавными ",
    " Каждое слово будет начинаться с заглавной буквы ",
    " Сменить регистр букв со строчных на прописные и наоборот ",
    " Только первая буква в имени исполнителя будет начинаться с заглавной буквы "};
const char* const kTitleTips[kStyleCount] = {
    "Все буквы в названии песни становятся маленькими ",
    " Все буквы в названии песни становятся заглавными ",
    " Каждое слово будет начинаться с заглавной буквы ",
    " Сменить регистр букв со строчных на прописные и наоборот ",
    " Только первая буква названия песни будет начинаться с заглавной буквы "};

// The five style buttons one under the other, `checked` chosen.
QButtonGroup* StyleButtons(QGroupBox* panel, const char* name, const char* const (&tips)[kStyleCount],
                           kvero::CaseStyle checked)
{
    auto* group = new QButtonGroup(panel);
    for (int i = 0; i < kStyleCount; ++i) {
        auto* button = new QRadioButton(QString::fromUtf8(kCaptions[i]), panel);
        // Gives names such as "Option3(2)", the name and the button's index.
        button->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i));
        button->setToolTip(QString::fromUtf8(tips[i]));
        button->setChecked(i == static_cast<int>(checked));
        // The rows begin at 240 + 225·i, so the fifth row ends at 1365, above the check box at
        // 1725 − 330 = 1395.
        PlaceInTwips(button, 120, 240 + kRowHeight * i, kWidth - 180, kRowHeight);
        group->addButton(button, i);
    }
    return group;
}

QCheckBox* DictionaryBox(QGroupBox* panel, const QString& name)
{
    auto* box = new QCheckBox(QStringLiteral("Словарь"), panel);
    box->setObjectName(name);
    box->setToolTip(QStringLiteral(" Использовать список неизменяемых слов "));
    box->setChecked(true);
    PlaceInTwips(box, 120, kHeight - 330, kWidth - 180, 240);
    return box;
}

}  // namespace

LetterCasePanels BuildLetterCasePanels(QWidget* window)
{
    auto* artist = new QGroupBox(QStringLiteral("Исполнитель"), window);
    auto* title = new QGroupBox(QStringLiteral("Название песни"), window);
    artist->setObjectName(QStringLiteral("Frame8"));
    title->setObjectName(QStringLiteral("Frame2"));
    PlaceInTwips(artist, kPanelLeft, kPanelTop, kWidth, kHeight);
    PlaceInTwips(title, kPanelLeft + kPanelWidth / 2 + 30, kPanelTop, kWidth, kHeight);
    // Braced initialisers are evaluated left to right, so the artist buttons are created before
    // the title buttons and the check boxes come last; the order must match the struct's fields.
    return {artist,
            title,
            StyleButtons(artist, "Option3", kArtistTips, kvero::CaseStyle::EachWordCapital),
            StyleButtons(title, "Option7", kTitleTips, kvero::CaseStyle::SentenceCase),
            DictionaryBox(artist, QStringLiteral("Check2")),
            DictionaryBox(title, QStringLiteral("Check3"))};
}
