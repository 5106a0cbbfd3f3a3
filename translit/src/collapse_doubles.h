#pragma once
#include <QString>

// Replaces every run of `c` by a single `c` (the same as replacing the first
// doubled `c` until none is left).
QString CollapseDoubles(const QString& text, QChar c);
