#include "song_list_panel.h"

#include <QFrame>
#include <QPlainTextEdit>

#include "panel_area.h"
#include "twips.h"

SongListPanel BuildSongListPanel(QWidget* window)
{
    QFrame* panel = NewPanelFrame(window, QStringLiteral("Frame9"), 1725);
    auto* text7 = new QPlainTextEdit(panel);
    text7->setObjectName(QStringLiteral("Text7"));
    text7->setReadOnly(true);
    text7->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PlaceInTwips(text7, 0, 300, kPanelWidth, 1425);
    return {panel, text7};
}
