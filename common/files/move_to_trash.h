#pragma once
#include <QByteArray>
#include <optional>

#include "file_ops.h"

namespace kvero {

// Moves the file at `path` to the desktop trash, with its record there;
// gives its path in the trash, or nothing when it could not be moved.
std::optional<QByteArray> MoveToTrash(const QByteArray& path, FileOps& ops = SystemFileOps());

}  // namespace kvero
