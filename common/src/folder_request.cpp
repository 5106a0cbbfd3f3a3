/*
 * Turns paths and dropped URLs into a folder to open plus the files to select in it. Missing paths
 * give nothing, and so do drops that do not fit one folder.
 */
#include "folder_request.h"

#include <QDir>
#include <QFileInfo>

namespace kvero {

std::optional<FolderRequest> FolderRequestForPath(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    // A relative path is resolved against the working folder.
    const QFileInfo info(QDir::cleanPath(path));
    if (info.isDir())
        return FolderRequest{info.absoluteFilePath(), {}};
    if (info.exists())
        return FolderRequest{info.absolutePath(), {info.fileName()}};
    return std::nullopt;
}

std::optional<FolderRequest> FolderRequestForUrls(const QList<QUrl>& urls)
{
    std::optional<FolderRequest> request;
    for (const QUrl& url : urls) {
        if (!url.isLocalFile())
            return std::nullopt;
        const std::optional<FolderRequest> one = FolderRequestForPath(url.toLocalFile());
        if (!one)
            return std::nullopt;
        // A folder stands alone; files must share theirs.
        if (request && (one->files.isEmpty() || request->files.isEmpty() || one->folder != request->folder))
            return std::nullopt;
        // Files of one folder gather in drop order: /a/x then /a/y give folder /a with x and y.
        if (request)
            request->files += one->files;
        else
            request = one;
    }
    return request;
}

}  // namespace kvero
