#pragma once
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>
#include <QWidget>

// Works a control as a screen reader does: through the action interface of
// its accessible object. True when the control offers the action.
inline bool DoAccessibleAction(QWidget* control, const QString& action)
{
    QAccessibleInterface* object = QAccessible::queryAccessibleInterface(control);
    QAccessibleActionInterface* actions = object ? object->actionInterface() : nullptr;
    if (!actions || !actions->actionNames().contains(action))
        return false;
    actions->doAction(action);
    return true;
}

inline bool AccessiblePress(QWidget* control)
{
    return DoAccessibleAction(control, QAccessibleActionInterface::pressAction());
}

inline bool AccessibleToggle(QWidget* control)
{
    return DoAccessibleAction(control, QAccessibleActionInterface::toggleAction());
}
