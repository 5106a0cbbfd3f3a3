#pragma once
#include <QByteArray>
#include <QList>
#include <QUrl>
#include <optional>

namespace kvero {

// A folder to open from outside the window (command line, another start of
// the program, a drop) and the files of it to select. Both are bytes, as
// the system gives them.
struct FolderRequest {
    QByteArray folder;        // an existing folder, without the final "/" (as the folder picker gives it)
    QList<QByteArray> files;  // names of files in it; may be empty
};

// An existing folder gives itself; an existing file gives its folder and its
// name. A path that does not exist gives nothing.
std::optional<FolderRequest> FolderRequestForPath(const QByteArray& path);

// The paths of one command line: the folder of the first path that exists,
// with the files of it among the paths. What is left out is named.
struct PathsRequest {
    std::optional<FolderRequest> request;
    QList<QByteArray> missing;    // paths that do not exist
    QList<QByteArray> elsewhere;  // paths that are not files of the request's folder
};
PathsRequest FolderRequestForPaths(const QList<QByteArray>& paths);

// Dropped items: one folder, or files that all lie in one folder. Anything
// else (several folders, files of different folders, remote or missing
// items) gives nothing.
std::optional<FolderRequest> FolderRequestForUrls(const QList<QUrl>& urls);

}  // namespace kvero
