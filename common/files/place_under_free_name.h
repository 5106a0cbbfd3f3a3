#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

#include "file_ops.h"
#include "new_name.h"

namespace kvero {

// How a placement ended: as its search did, and under which name.
struct Placement : FoundName {
    QByteArray name;  // placed under, or the last one tried; empty after a refusal
};

// Moves `fromName` of the folder open as `fromFolder` into `toFolder` (whose
// path is `toPath`) under the first free name of `target` that `search`
// gives from the clash number `firstClash` on. A name taken between its
// test and the move is skipped, since the move never replaces a file.
// `beforeTry` is called with each name before it is tried; false from it
// stops with EIO.
Placement PlaceUnderFreeName(FileOps& ops, int fromFolder, const QByteArray& fromName, int toFolder,
                             const QByteArray& toPath, const NameBytes& target, const NameSearch& search,
                             int firstClash, const std::function<bool(const QByteArray&)>& beforeTry = {});

}  // namespace kvero
