#pragma once
#include <QString>

// A dictionary text as it is kept and saved: ending with exactly one CR LF.
// Surplus empty lines at the end are dropped; an empty text becomes CR LF.
QString NormaliseDictionaryText(const QString& text);
