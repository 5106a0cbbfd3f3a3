#pragma once
#include <QString>

#include "file_name_parts.h"

namespace kvero {

// The parts of a file name with its extension replaced by `newExtension`
// exactly as typed: letter case, blanks and dots included. The base name
// stays, and the result always has its dot, also when `newExtension` is
// empty or the old name had none.
FileNameParts ReplaceExtension(const FileNameParts& parts, const QString& newExtension);

}  // namespace kvero
