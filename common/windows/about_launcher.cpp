/*
 * Connects a main window's help button to a single About window, built on first click and kept in
 * a QPointer. The window deletes itself when closed, so the pointer reads null again and the next
 * click builds a fresh one. An event filter on the main window closes the About window with it
 * when the program's table entry asks for that.
 */
#include "about_launcher.h"

#include <QAbstractButton>
#include <QEvent>

#include "about_programs.h"
#include "about_window.h"

namespace kvero {

AboutLauncher::AboutLauncher(const QString& program, QWidget* mainWindow, QAbstractButton* helpButton)
    : QObject(mainWindow), program_(program), mainWindow_(mainWindow)
{
    connect(helpButton, &QAbstractButton::clicked, this, &AboutLauncher::open);
    // Without this filter eventFilter is never called, so the About window of such a program
    // outlives the main window's Close event.
    if (AboutProgramNamed(program).closesWithMainWindow)
        mainWindow->installEventFilter(this);
}

void AboutLauncher::open()
{
    if (!window_) {
        window_ = new AboutWindow(program_, mainWindow_);
        // Connected once per window, to its destroyed signal; because the window deletes itself on
        // close, that signal marks its closing.
        if (window_->program().focusSinkOnClose)
            connect(window_, &QObject::destroyed, this, &AboutLauncher::giveFocusToSink);
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

bool AboutLauncher::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mainWindow_ && event->type() == QEvent::Close && window_)
        window_->close();
    // False lets the main window handle its Close event as usual.
    return false;
}

// Nothing to do once the main window has been closed.
void AboutLauncher::giveFocusToSink()
{
    auto* sink = mainWindow_->findChild<QWidget*>(QStringLiteral("Command1"));
    if (!sink || !mainWindow_->isVisible())
        return;
    mainWindow_->activateWindow();
    sink->setFocus();
}

}  // namespace kvero
