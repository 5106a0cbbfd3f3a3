#pragma once
#include <QString>

class QWidget;

// Shows `caption` in the title bar of the top-level `window`. On X11 only the
// window's _NET_WM_NAME, the name window managers show, is replaced, by one
// request: QWidget::setWindowTitle also writes the old WM_NAME through Xlib,
// which passes the connection from xcb to Xlib and back and has the window
// manager read both names. For a caption that changes seven times a second
// that is a third of the work of this program, the X server and the window
// manager. There windowTitle() keeps its old value. Elsewhere (Wayland,
// offscreen) the window title is set as usual.
void ShowCaption(QWidget& window, const QString& caption);
