#pragma once
#include <QString>

// One selected file of a run, its name split for the operations.
struct RenameItem {
    int listPosition = 0;  // among all entries of the file list, from 0
    QString fileName;
    QString baseName;
    QString extension;     // lower-cased
    bool hasDot = false;   // a name without a dot has no extension
    QString artist;
    QString title;
};

// `fileName` as the list shows it.
RenameItem MakeRenameItem(int listPosition, const QString& fileName);
