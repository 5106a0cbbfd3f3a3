#pragma once

// The key combinations that paste in other applications, in the order of the
// paste-key choice.
enum class PasteKey { CtrlV, ShiftInsert, CtrlInsert };

// True when the application runs on an X11 display (Xwayland included).
bool HasX11Display();

// True when the window in front is an X11 window (the window manager's
// _NET_ACTIVE_WINDOW); on a Wayland desktop a native window in front is none.
bool X11WindowInFront();

// Queues the presses and releases of `key` in the X server's input queue, so
// they reach the window that has the keyboard focus; does not wait for them.
// False when the desktop offers no X11 display with the XTest extension.
bool SendPasteKey(PasteKey key);
