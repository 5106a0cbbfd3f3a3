#pragma once
#include <QByteArray>
#include <sys/types.h>

#include "packed_names.h"

namespace kvero {

// The names of the entries of `folder` of the kind `kind` (S_IFREG, S_IFDIR),
// a link counted as what it leads to, as bytes, in the order the folder gives
// them; hidden ones (a leading ".") are left out. Nothing when the folder
// cannot be read.
PackedNames VisibleEntries(const QByteArray& folder, mode_t kind);

}  // namespace kvero
