#pragma once
#include <QByteArray>
#include <QString>

// One selected file of a run, its name split for the operations.
struct RenameItem {
    int listPosition = 0;  // among all entries of the file list, from 0
    QString fileName;
    QString messageName;    // the name as a failure message gives it
    QByteArray sourcePath;  // the real bytes of the folder and the file name
    QString baseName;
    QString extension;     // lower-cased
    bool hasDot = false;   // a name without a dot has no extension
    QString artist;
    QString title;
};

// `fileName` as the list shows it, `rawName` its bytes on disk.
RenameItem MakeRenameItem(int listPosition, const QString& fileName, const QByteArray& rawName,
                          const QString& sourceFolder);
