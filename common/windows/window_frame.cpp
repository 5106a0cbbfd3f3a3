/*
 * Gives main windows their frame flags and places windows: centred in the primary screen's free
 * area, or beside a rectangle, trying four sides, each spot clamped into the free area of that
 * rectangle's screen.
 */
#include "window_frame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace kvero {

Qt::WindowFlags MainWindowFlags()
{
    // CustomizeWindowHint turns off the default decorations, so only the listed hints appear;
    // leaving out the maximise hint drops that box.
    return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
}

void CentreOnScreen(QWidget* window)
{
    // Subtracting the window's own centre puts its middle on the free area's middle; with no
    // primary screen the window stays put.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

void PlaceBeside(QWidget* window, const QRect& avoid)
{
    const QScreen* screen = avoid.isNull() ? nullptr : QGuiApplication::screenAt(avoid.center());
    if (!screen) {
        CentreOnScreen(window);
        return;
    }
    const QRect free = screen->availableGeometry();
    QSize size = window->frameGeometry().size();
    // A window not shown yet has no frame: count the one its owner has.
    if (!window->isVisible() && window->parentWidget()) {
        const QWidget* owner = window->parentWidget()->window();
        size += owner->frameGeometry().size() - owner->size();
    }
    constexpr int kGap = 8;
    const auto inside = [&](int x, int y) {
        // QRect::right() is left plus width minus one, so right()+1-width is the last origin that
        // still fits; max() keeps a window larger than the area pinned to its left or top edge
        // instead of giving clamp an invalid range.
        return QPoint(std::clamp(x, free.left(), std::max(free.left(), free.right() + 1 - size.width())),
                      std::clamp(y, free.top(), std::max(free.top(), free.bottom() + 1 - size.height())));
    };
    // Right, left, below, above: the first place inside the screen clear of `avoid`.
    const QPoint places[] = {inside(avoid.right() + 1 + kGap, avoid.top()),
                             inside(avoid.left() - kGap - size.width(), avoid.top()),
                             inside(avoid.left(), avoid.bottom() + 1 + kGap),
                             inside(avoid.left(), avoid.top() - kGap - size.height())};
    QPoint place = places[0];
    for (const QPoint& candidate : places) {
        if (!QRect(candidate, size).intersects(avoid)) {
            place = candidate;
            break;
        }
    }
    window->move(place);
}

}  // namespace kvero
