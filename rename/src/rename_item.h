#pragma once
#include <QString>

// One selected file of a run, its name split for the operations. Artist and
// title are split only by the operations that use them: a preview plans
// every selected name at each key stroke.
struct RenameItem {
    int listPosition = 0;  // among all entries of the file list, from 0
    QString baseName;
    QString extension;     // lower-cased
    bool hasDot = false;   // a name without a dot has no extension
};

// `fileName` as the list shows it.
RenameItem MakeRenameItem(int listPosition, const QString& fileName);
