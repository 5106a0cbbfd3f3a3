/*
 * Builds the frame flags for the suite's main windows, and moves a window so that its centre lands
 * on the centre of the primary screen's available area.
 */
#include "window_frame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace kvero {

Qt::WindowFlags MainWindowFlags()
{
    return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
}

void CentreOnScreen(QWidget* window)
{
    // Without a primary screen the window is not moved.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

}  // namespace kvero
