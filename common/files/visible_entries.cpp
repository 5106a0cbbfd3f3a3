/*
 * Lists a folder's non-hidden entries of one kind. It asks the file system about links and untyped
 * entries, and drops any name read twice.
 */
#include "visible_entries.h"

#include <dirent.h>
#include <sys/stat.h>

namespace kvero {

PackedNames VisibleEntries(const QByteArray& folder, mode_t kind)
{
    PackedNames names;
    DIR* dir = ::opendir(folder.constData());
    if (!dir) return names;
    const unsigned char type = kind == S_IFDIR ? DT_DIR : DT_REG;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        bool wanted = entry->d_type == type;
        // A link or an entry of unknown type is judged by fstatat, which follows the link; an
        // entry that cannot be stat'ed, such as a broken link, is left out.
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat st;
            wanted = ::fstatat(::dirfd(dir), entry->d_name, &st, 0) == 0 && (st.st_mode & S_IFMT) == kind;
        }
        // A folder that changes while it is read may give a name twice.
        const QByteArrayView name(entry->d_name);
        if (wanted && !names.contains(name)) names.add(name);
    }
    ::closedir(dir);
    names.squeeze();
    return names;
}

}  // namespace kvero
