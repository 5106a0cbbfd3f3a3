#pragma once
#include <QRect>
#include <QStringList>
#include <QWidget>

// The steps of the Tab order of `window` that go against the reading order:
// to a control wholly above the last one in the same column, or wholly left
// of it in the same row (one control's centre lies across the other). Moving on to the next column is no fault. Only the
// controls that Tab reaches now count (visible, enabled, taking Tab focus).
inline QStringList FocusOrderFaults(QWidget* window)
{
    const auto place = [window](const QWidget* w) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); };
    QStringList faults;
    const QWidget* last = nullptr;
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
        if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || w->window() != window)
            continue;
        if (last) {
            const QRect a = place(last);
            const QRect b = place(w);
            const auto within = [](int at, int from, int to) { return from <= at && at <= to; };
            const bool sameColumn = within(b.center().x(), a.left(), a.right()) ||
                                    within(a.center().x(), b.left(), b.right());
            const bool sameRow = within(b.center().y(), a.top(), a.bottom()) ||
                                 within(a.center().y(), b.top(), b.bottom());
            if ((sameColumn && b.bottom() < a.top()) || (sameRow && b.right() < a.left()))
                faults << last->objectName() + " -> " + w->objectName();
        }
        last = w;
    }
    return faults;
}
