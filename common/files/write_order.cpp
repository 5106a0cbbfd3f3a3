#include "write_order.h"

#include <QByteArrayView>
#include <QHash>
#include <algorithm>
#include <dirent.h>
#include <limits>
#include <linux/fs.h>
#include <linux/magic.h>
#include <numeric>
#include <sys/ioctl.h>
#include <sys/vfs.h>
#include <utility>

namespace kvero {

namespace {

// The old name of a file in the run. Names are kept as 64-bit hashes, not
// as bytes (at 100,000 files the bytes would cost more than the order
// saves), in arrays sorted by hash rather than a hash table, which would
// take twice the room: two names that share a hash can only make a run keep
// list order, which is always right. Packed: 12 bytes a file, not 16.
#pragma pack(push, 4)
struct OldName {
    quint64 hash;
    quint32 file;
};
#pragma pack(pop)

bool HashBefore(const OldName& a, const OldName& b) { return a.hash < b.hash; }

// The old names of `names` that have the hash `hash`.
auto WithHash(const std::vector<OldName>& names, quint64 hash)
{
    return std::equal_range(names.begin(), names.end(), OldName{hash, 0}, HashBefore);
}

quint64 NameHash(QByteArrayView name) { return qHash(name, 0); }

}  // namespace

bool NamesDifferByEveryByte(int folder)
{
    struct statfs fs;
    if (::fstatfs(folder, &fs) != 0) return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    // Not XFS: one made to ignore the case of ASCII letters sets no flag.
    case EXT4_SUPER_MAGIC:  // ext2 and ext3 too
    case BTRFS_SUPER_MAGIC:
    case F2FS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case OVERLAYFS_SUPER_MAGIC:
        break;
    default:
        return false;
    }
    // ext4, f2fs and tmpfs can fold letter case folder by folder.
    int flags = 0;
    return ::ioctl(folder, FS_IOC_GETFLAGS, &flags) == 0 && !(flags & FS_CASEFOLD_FL);
}

std::vector<qsizetype> WriteOrder(const RunPlan& plan)
{
    const qsizetype count = plan.files.size();
    const auto listOrder = [count] {
        std::vector<qsizetype> order(static_cast<size_t>(count), 0);
        std::iota(order.begin(), order.end(), 0);
        return order;
    };
    if (plan.sourceFolder != plan.outputFolder || count < 2 || count > qsizetype(std::numeric_limits<quint32>::max()))
        return listOrder();

    std::vector<OldName> sources;
    std::vector<quint64> targets;  // the new names' hashes
    sources.reserve(size_t(count));
    targets.reserve(size_t(count));
    PlannedFiles::NameBuffer buffer;
    for (qsizetype i = 0; i < count; ++i) {
        if (plan.files.refused(i)) continue;  // not touched
        if (plan.files.mode(i) != TransferMode::Move) return listOrder();
        sources.push_back({NameHash(plan.files.rawName(i)), quint32(i)});
        targets.push_back(NameHash(plan.files.newNameBytes(i, buffer)));
    }
    std::sort(sources.begin(), sources.end(), HashBefore);
    std::sort(targets.begin(), targets.end());
    for (size_t t = 0; t < targets.size(); ++t) {
        // Two files after one name, or a file after another's old name: the
        // order decides who gets what. With no two new names alike, an old
        // name that is a new name is the file's own only when it keeps it.
        if (t > 0 && targets[t - 1] == targets[t]) return listOrder();
        const auto [begin, end] = WithHash(sources, targets[t]);
        for (auto source = begin; source != end; ++source)
            if (!plan.files.keepsName(source->file)) return listOrder();
    }

    DIR* dir = ::opendir(plan.outputFolder.constData());
    if (!dir) return listOrder();
    if (!NamesDifferByEveryByte(::dirfd(dir))) {
        ::closedir(dir);
        return listOrder();
    }
    std::vector<quint64> inodes(static_cast<size_t>(count), 0);
    bool targetTaken = false;
    while (const dirent* entry = ::readdir(dir)) {
        const quint64 hash = NameHash(QByteArrayView(entry->d_name));
        const auto [begin, end] = WithHash(sources, hash);
        // A new name taken by anything but the file itself gets a clash
        // number, and clash numbers depend on the order.
        if (begin == end) {
            if (std::binary_search(targets.begin(), targets.end(), hash)) {
                targetTaken = true;
                break;
            }
            continue;
        }
        for (auto source = begin; source != end; ++source) inodes[source->file] = entry->d_ino;
    }
    ::closedir(dir);
    if (targetTaken) return listOrder();
    // The names are let go of before the order takes its room.
    sources = std::vector<OldName>();
    targets = std::vector<quint64>();
    std::vector<qsizetype> order = listOrder();
    std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return std::pair(inodes[size_t(a)], a) < std::pair(inodes[size_t(b)], b);
    });
    return order;
}

}  // namespace kvero
