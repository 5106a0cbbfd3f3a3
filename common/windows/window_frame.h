#pragma once
#include <Qt>

class QRect;
class QWidget;

namespace kvero {

// The frame of the suite's main windows: a title bar with the system menu and
// the minimise and close boxes, no maximise box.
Qt::WindowFlags MainWindowFlags();

// Places `window` at the centre of the screen's free area; called once the
// window has its final size.
void CentreOnScreen(QWidget* window);

// Places `window`, of its current size, beside `avoid` (global coordinates)
// and within the screen: to its right, else to its left, below or above it,
// whichever first keeps clear of it; to its right when none does.
// Without `avoid` on a screen the window is centred.
void PlaceBeside(QWidget* window, const QRect& avoid);

}  // namespace kvero
