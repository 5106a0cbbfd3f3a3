#pragma once
#include <QString>

// How the text of the insert-or-replace operation enters a base name; the
// values are the indexes of the Option1 buttons.
enum class InsertKind { Replace = 0, InsertAtStart = 1, InsertAtEnd = 2 };

// The new base name: every occurrence of `searchText` replaced by
// `insertText` (left to right, no overlap, letter case counts), or
// `insertText` put in front of or behind the base name. An empty search text
// changes nothing.
QString ApplyInsertReplace(const QString& baseName, InsertKind kind, const QString& searchText,
                           const QString& insertText);
