/*
 * Creates a named QFrame child of the window at the shared panel position and width, with the
 * caller's height in twips.
 */
#include "panel_area.h"

#include <QFrame>

#include "twips.h"

QFrame* NewPanelFrame(QWidget* window, const QString& name, int heightTwips)
{
    auto* panel = new QFrame(window);
    panel->setObjectName(name);
    PlaceInTwips(panel, kPanelLeft, kPanelTop, kPanelWidth, heightTwips);
    return panel;
}
