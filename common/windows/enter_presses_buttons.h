#pragma once

class QWidget;

namespace kvero {

// Enter (and Return) on a focused push button of `window` presses it, as
// Space does; outside dialogs Qt's buttons ignore Enter. Called once the
// window's buttons are made.
void EnterPressesButtons(QWidget* window);

}  // namespace kvero
