#pragma once
#include <Qt>

class QWidget;

namespace kvero {

// The frame of the suite's main windows: a title bar with the system menu and
// the minimise and close boxes, no maximise box.
Qt::WindowFlags MainWindowFlags();

// Places `window` at the centre of the screen's free area; called once the
// window has its final size.
void CentreOnScreen(QWidget* window);

}  // namespace kvero
