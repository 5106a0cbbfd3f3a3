/*
 * Builds an absolute path from its text alone. A relative path is prefixed with the current
 * folder. The path is then rebuilt from its non-empty names: "." is dropped and ".." removes the
 * name before it.
 */
#include "absolute_path.h"

#include <QByteArrayList>
#include <climits>
#include <unistd.h>

namespace kvero {

QByteArray AbsolutePath(const QByteArray& path)
{
    QByteArray whole = path;
    if (!whole.startsWith('/')) {
        char cwd[PATH_MAX];
        // If getcwd fails, "/" is used as the base instead.
        whole = (::getcwd(cwd, sizeof cwd) ? QByteArray(cwd) : QByteArray("/")) + '/' + whole;
    }
    QByteArrayList names;
    for (const QByteArray& name : whole.split('/')) {
        if (name.isEmpty() || name == ".")
            continue;
        if (name == "..") {
            // A ".." at the root is dropped, so "/../a" gives "/a"; no names left gives "/".
            if (!names.isEmpty()) names.removeLast();
        } else {
            names << name;
        }
    }
    return '/' + names.join('/');
}

}  // namespace kvero
