#pragma once
#include <QtGlobal>
#include <vector>

#include "run_plan.h"

namespace kvero {

// The order in which the files of `plan` are written out, as positions in
// plan.files. A rename in place whose new names all differ from each other
// and are free in the folder gives the same result in any order; such a run
// goes in the order of the files' inode numbers, which the file system
// renames fastest (on ext4 about a fifth faster than name order at 100,000
// files). Any other run goes in list order, since there one file's result can
// depend on another's; so does every run in a folder whose names may match
// regardless of letter case (NamesDifferByEveryByte), where two different new
// names can still be one.
std::vector<qsizetype> WriteOrder(const RunPlan& plan);

// Whether two names of the open folder `folder` are one name only when their
// bytes are equal: a file system known to keep letter case apart (ext2-4,
// Btrfs, F2FS, tmpfs, overlays of these), in a folder that does not fold it.
// False for FAT, exFAT, NTFS, XFS (which may ignore ASCII case for the whole
// file system), network and unknown file systems.
bool NamesDifferByEveryByte(int folder);

}  // namespace kvero
