#include "can_list_folder.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace kvero {

bool CanListFolder(const QString& folder)
{
    // Asked of the kernel for the effective user: reading the names needs the
    // read right, reading their details the search right.
    return !folder.isEmpty() && QFileInfo(folder).isDir()
        && ::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), R_OK | X_OK, AT_EACCESS) == 0;
}

}  // namespace kvero
