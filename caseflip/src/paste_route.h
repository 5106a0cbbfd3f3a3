#pragma once

// How a paste key reaches the window in front.
enum class PasteRoute {
    XTest,   // an X11 window: fake key events of the X server
    Portal,  // a native Wayland window: the desktop's remote-desktop portal
    None,    // neither is there
};

// On a plain X11 desktop every window is an X11 window. On a Wayland desktop
// the X server (Xwayland) reaches its own clients only, so a native window in
// front needs the portal.
PasteRoute ChoosePasteRoute(bool x11Display, bool waylandSession, bool x11WindowInFront);
