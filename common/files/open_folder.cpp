/*
 * Opens a folder as a descriptor kept from exec'd programs.
 */
#include "open_folder.h"

namespace kvero {

int OpenFolder(const QByteArray& folder, int flags)
{
    return ::open(folder.isEmpty() ? "." : folder.constData(), flags | O_DIRECTORY | O_CLOEXEC);
}

}  // namespace kvero
