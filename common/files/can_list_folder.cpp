#include "can_list_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvero {

bool CanListFolder(const QByteArray& folder)
{
    // Asked of the kernel for the effective user: reading the names needs the
    // read right, reading their details the search right.
    struct stat st;
    return !folder.isEmpty() && ::stat(folder.constData(), &st) == 0 && S_ISDIR(st.st_mode)
        && ::faccessat(AT_FDCWD, folder.constData(), R_OK | X_OK, AT_EACCESS) == 0;
}

}  // namespace kvero
