#include "extension_panel.h"

#include "panel_area.h"

QFrame* BuildExtensionPanel(QWidget* window)
{
    return NewPanelFrame(window, QStringLiteral("Frame6"), 300);
}
