/*
 * Tries the names a search gives in turn: each is checked for a file already there, offered to the
 * caller's hook, then moved to without replacing. The result is how the search ended, with the
 * last name tried.
 */
#include "place_under_free_name.h"

namespace kvero {

Placement PlaceUnderFreeName(FileOps& ops, int fromFolder, const QByteArray& fromName, int toFolder,
                             const QByteArray& toPath, const NameBytes& target, const NameSearch& search,
                             int firstClash, const std::function<bool(const QByteArray&)>& beforeTry)
{
    Placement placed;
    static_cast<FoundName&>(placed) = FindFreeName(search, target, firstClash, [&](QByteArrayView bytes, int) {
        placed.name = bytes.toByteArray();
        if (ops.exists(toPath + placed.name)) return EEXIST;
        if (beforeTry && !beforeTry(placed.name)) return EIO;
        return ops.renameNoReplaceAt(fromFolder, fromName, toFolder, placed.name);
    });
    // A refused placement reports no name.
    if (!placed.refusal.isEmpty()) placed.name.clear();
    return placed;
}

}  // namespace kvero
