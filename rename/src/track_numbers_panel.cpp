#include "track_numbers_panel.h"

#include "panel_area.h"

QFrame* BuildTrackNumbersPanel(QWidget* window)
{
    return NewPanelFrame(window, QStringLiteral("Frame5"), 735);
}
