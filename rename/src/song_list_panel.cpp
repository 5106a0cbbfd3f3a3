/*
 * Builds the song-list panel: a caption, two sort-key radio buttons in a QButtonGroup whose ids
 * are SongListKey values, and a read-only list box below them, all placed in twips. It returns the
 * frame, the group and the list.
 */
#include "song_list_panel.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "format_song_list_line.h"
#include "panel_area.h"
#include "twips.h"

SongListPanel BuildSongListPanel(QWidget* window)
{
    QFrame* panel = NewPanelFrame(window, QStringLiteral("Frame9"), 1725);
    auto* label12 = new QLabel(QStringLiteral("Сортировать по"), panel);
    label12->setObjectName(QStringLiteral("Label12"));
    PlaceInTwips(label12, 0, 30, 1380, 195);

    auto* keys = new QButtonGroup(panel);
    auto* byArtist = new QRadioButton(QStringLiteral("исполнителю"), panel);
    auto* byTitle = new QRadioButton(QStringLiteral("названию"), panel);
    byArtist->setObjectName(QStringLiteral("Option8(0)"));
    byTitle->setObjectName(QStringLiteral("Option8(1)"));
    // Sorting by artist is the default.
    byArtist->setChecked(true);
    PlaceInTwips(byArtist, 1440, 0, 1560, 240);
    PlaceInTwips(byTitle, 3060, 0, kPanelWidth - 3060, 240);
    keys->addButton(byArtist, static_cast<int>(kvero::SongListKey::ByArtist));
    keys->addButton(byTitle, static_cast<int>(kvero::SongListKey::ByTitle));

    auto* text7 = new QPlainTextEdit(panel);
    text7->setObjectName(QStringLiteral("Text7"));
    text7->setReadOnly(true);
    text7->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The list starts at 300 twips and is 1425 high, ending at 1725, the value given to
    // NewPanelFrame.
    PlaceInTwips(text7, 0, 300, kPanelWidth, 1425);
    return {panel, keys, text7};
}
