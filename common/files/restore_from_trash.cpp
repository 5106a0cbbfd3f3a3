/*
 * Renames a trashed file back to its path, replacing only when overPlaced, then drops its trash
 * record; the result of removing the record is ignored.
 */
#include "restore_from_trash.h"

#include <fcntl.h>

namespace kvero {

int RestoreFromTrash(const QByteArray& inTrash, const QByteArray& path, bool overPlaced, FileOps& ops)
{
    const int error = overPlaced ? ops.renameAt(AT_FDCWD, inTrash, AT_FDCWD, path) : ops.renameNoReplace(inTrash, path);
    if (error) return error;
    // <trash>/files/NAME has its record in <trash>/info/NAME.trashinfo.
    const qsizetype files = inTrash.lastIndexOf("/files/");
    // For example, /t/files/a.txt gives /t/info/a.txt.trashinfo; 7 is the length of "/files/".
    const QByteArray info =
        inTrash.first(files) + "/info/" + inTrash.mid(files + 7) + ".trashinfo";
    ops.removeAt(AT_FDCWD, info);
    return 0;
}

}  // namespace kvero
