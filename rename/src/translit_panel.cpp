#include "translit_panel.h"

#include "panel_area.h"

QFrame* BuildTranslitPanel(QWidget* window)
{
    return NewPanelFrame(window, QStringLiteral("Frame7"), 300);
}
