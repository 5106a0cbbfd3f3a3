#include "restore_from_trash.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace kvero {

int RestoreFromTrash(const QByteArray& inTrash, const QByteArray& path, bool overPlaced, FileOps& ops)
{
    const int error = overPlaced ? (std::rename(inTrash.constData(), path.constData()) == 0 ? 0 : errno)
                                 : ops.renameNoReplace(inTrash, path);
    if (error) return error;
    // <trash>/files/NAME has its record in <trash>/info/NAME.trashinfo.
    const qsizetype files = inTrash.lastIndexOf("/files/");
    const QByteArray info =
        inTrash.first(files) + "/info/" + inTrash.mid(files + 7) + ".trashinfo";
    ::unlink(info.constData());
    return 0;
}

}  // namespace kvero
