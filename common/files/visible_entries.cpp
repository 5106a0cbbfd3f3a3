#include "visible_entries.h"

#include <dirent.h>
#include <sys/stat.h>

namespace kvero {

std::vector<QByteArray> VisibleEntries(const QByteArray& folder, mode_t kind)
{
    std::vector<QByteArray> names;
    DIR* dir = ::opendir(folder.constData());
    if (!dir) return names;
    const unsigned char type = kind == S_IFDIR ? DT_DIR : DT_REG;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        bool wanted = entry->d_type == type;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat st;
            wanted = ::fstatat(::dirfd(dir), entry->d_name, &st, 0) == 0 && (st.st_mode & S_IFMT) == kind;
        }
        if (wanted) names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    return names;
}

}  // namespace kvero
