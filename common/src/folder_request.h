#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace kvero {

// A folder to open from outside the window (command line, another start of
// the program, a drop) and the files of it to select.
struct FolderRequest {
    QString folder;     // an existing folder, without the final "/" (as the folder picker gives it)
    QStringList files;  // names of files in it; may be empty
};

// An existing folder gives itself; an existing file gives its folder and its
// name. A path that does not exist gives nothing.
std::optional<FolderRequest> FolderRequestForPath(const QString& path);

// Dropped items: one folder, or files that all lie in one folder. Anything
// else (several folders, files of different folders, remote or missing
// items) gives nothing.
std::optional<FolderRequest> FolderRequestForUrls(const QList<QUrl>& urls);

}  // namespace kvero
