/*
 * Sends to XTest whenever X11 reaches the front window, else to the portal on Wayland.
 */
#include "paste_route.h"

PasteRoute ChoosePasteRoute(bool x11Display, bool waylandSession, bool x11WindowInFront)
{
    if (x11Display && (!waylandSession || x11WindowInFront))
        return PasteRoute::XTest;
    return waylandSession ? PasteRoute::Portal : PasteRoute::None;
}
