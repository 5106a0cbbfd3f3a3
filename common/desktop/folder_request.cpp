/*
 * Turns paths and dropped URLs into a FolderRequest: each path goes through AbsolutePath and is
 * checked with stat, an existing folder standing for itself and a file split at its last slash.
 * The list functions gather results under the first folder, naming misses and strays for command
 * lines and refusing a mixed drop outright.
 */
#include "folder_request.h"

#include <sys/stat.h>

#include "absolute_path.h"

namespace kvero {

std::optional<FolderRequest> FolderRequestForPath(const QByteArray& path)
{
    if (path.isEmpty())
        return std::nullopt;
    const QByteArray clean = AbsolutePath(path);
    struct stat st;
    if (::stat(clean.constData(), &st) != 0)
        return std::nullopt;
    if (S_ISDIR(st.st_mode))
        return FolderRequest{clean, {}};
    const qsizetype slash = clean.lastIndexOf('/');
    // For /home/u/a.txt this gives folder /home/u and file a.txt; for /a.txt the slash is at 0, so
    // the folder is / rather than empty.
    return FolderRequest{slash == 0 ? QByteArray("/") : clean.first(slash), {clean.sliced(slash + 1)}};
}

PathsRequest FolderRequestForPaths(const QList<QByteArray>& paths)
{
    PathsRequest result;
    for (const QByteArray& path : paths) {
        const std::optional<FolderRequest> one = FolderRequestForPath(path);
        // A folder given first still gathers its later files: /d then /d/x gives /d with x
        // selected.
        if (!one)
            result.missing << path;
        else if (!result.request)
            result.request = one;
        else if (one->files.isEmpty() || one->folder != result.request->folder)
            result.elsewhere << path;
        else if (!result.request->files.contains(one->files.first()))
            result.request->files += one->files;
    }
    return result;
}

std::optional<FolderRequest> FolderRequestForUrls(const QList<QUrl>& urls)
{
    std::optional<FolderRequest> request;
    for (const QUrl& url : urls) {
        if (!url.isLocalFile())
            return std::nullopt;
        // The encoded path keeps bytes that are not UTF-8 as "%XX".
        const std::optional<FolderRequest> one =
            FolderRequestForPath(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
        if (!one)
            return std::nullopt;
        // A folder stands alone; files must share theirs.
        if (request && (one->files.isEmpty() || request->files.isEmpty() || one->folder != request->folder))
            return std::nullopt;
        if (request)
            request->files += one->files;
        else
            request = one;
    }
    return request;
}

}  // namespace kvero
