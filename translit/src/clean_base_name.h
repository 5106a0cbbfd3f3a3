#pragma once
#include <QString>

// Strips leading digits, hyphens, underscores and spaces, then trailing
// underscores, spaces and hyphens (one pass each, in this order), and
// collapses doubled underscores and doubled spaces.
QString CleanBaseName(const QString& baseName);
