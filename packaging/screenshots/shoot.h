#pragma once
// Pictures of a program's windows as the desktop shows them, frame included,
// for the README. Each shoot_*.cpp builds one program's main window in its
// own process and calls these.
#include <QAbstractButton>
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <cstdio>

namespace shoot {

// Saves the top-level window named `objectName` as `folder`/`file`.
inline bool Take(const QString& objectName, const QString& folder, const QString& file)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() != objectName || !window->isVisible()) continue;
        if (!QTest::qWaitForWindowExposed(window)) continue;
        QTest::qWait(400);  // let the window manager draw the frame
        const QRect frame = window->frameGeometry();
        const QPixmap picture =
            window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
        if (picture.save(folder + '/' + file)) return true;
    }
    std::fprintf(stderr, "no picture of %s\n", qPrintable(objectName));
    return false;
}

// Clicks the button named `objectName` inside `window`.
inline void Click(QWidget* window, const QString& objectName)
{
    if (auto* button = window->findChild<QAbstractButton*>(objectName)) button->click();
    QTest::qWait(200);
}

}  // namespace shoot
