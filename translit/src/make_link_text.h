#pragma once
#include <QString>

// The visible text of a link: the cleaned base name in lower case with its
// first letter in upper case. In front of that letter only punctuation is
// kept; digits and other signs there are dropped.
QString MakeLinkText(const QString& cleanedBaseName);
