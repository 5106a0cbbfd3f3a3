/*
 * Sets autoDefault on the push buttons already among the window's descendants; buttons added later
 * are left unchanged.
 */
#include "enter_presses_buttons.h"

#include <QPushButton>

namespace kvero {

void EnterPressesButtons(QWidget* window)
{
    for (QPushButton* button : window->findChildren<QPushButton*>())
        button->setAutoDefault(true);
}

}  // namespace kvero
