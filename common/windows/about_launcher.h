#pragma once
#include <QObject>
#include <QPointer>

#include "about_window.h"

class QAbstractButton;

namespace kvero {

// Ties a program's About window to the "Помощь" button of its main window.
// One line in the main window's constructor does it all:
//
//     new kvero::AboutLauncher(QStringLiteral("rename"), this, command3);
//
// (the program's name: "rename", "translit", "map", "mailshade" or "caseflip";
// the button: the main window's "Помощь" button). Then:
// - each click shows the program's one About window, creating it when none is
//   open and otherwise bringing the open one to the front;
// - in rename, translit, map and mailshade the About window closes when the
//   main window gets its Close event; in caseflip it stays open, and when it
//   closes while the main window is still shown, the main window's Command1
//   gets the keyboard focus.
// The launcher is a child of the main window and needs no further care.
class AboutLauncher : public QObject {
    Q_OBJECT
public:
    AboutLauncher(const QString& program, QWidget* mainWindow, QAbstractButton* helpButton);

    // The open About window, or null.
    AboutWindow* window() const { return window_; }

    // The Click of the "Помощь" button.
    void open();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void giveFocusToSink();

    QString program_;
    QWidget* mainWindow_;
    QPointer<AboutWindow> window_;
};

}  // namespace kvero
