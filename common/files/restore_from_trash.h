#pragma once
#include <QByteArray>

#include "file_ops.h"

namespace kvero {

// Puts the file `inTrash` (in the "files" folder of a desktop trash) back at
// `path` and drops its record in the trash. `path` must be free, unless
// `overPlaced`: then the file there (one the caller has proven to be its
// own) is replaced in one step. Returns 0 or an errno value.
int RestoreFromTrash(const QByteArray& inTrash, const QByteArray& path, bool overPlaced,
                     FileOps& ops = SystemFileOps());

}  // namespace kvero
