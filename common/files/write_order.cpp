#include "write_order.h"

#include <QByteArrayView>
#include <QHash>
#include <algorithm>
#include <dirent.h>
#include <linux/fs.h>
#include <linux/magic.h>
#include <numeric>
#include <sys/ioctl.h>
#include <sys/vfs.h>

namespace kvero {

namespace {

// A name of a file in the run, its old name or its new one. Names are kept
// as 64-bit hashes, not as bytes (at 100,000 files the bytes would cost more
// than the order saves), in arrays sorted by hash rather than a hash table,
// which would take twice the room: two names that share a hash can only make
// a run keep list order, which is always right.
struct FileName {
    quint64 hash;
    qsizetype file;
};

bool HashBefore(const FileName& a, const FileName& b) { return a.hash < b.hash; }

// The names of `names` that have the hash `hash`.
auto WithHash(const std::vector<FileName>& names, quint64 hash)
{
    return std::equal_range(names.begin(), names.end(), FileName{hash, 0}, HashBefore);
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
    std::vector<qsizetype> order(static_cast<size_t>(count), 0);
    std::iota(order.begin(), order.end(), 0);
    if (plan.sourceFolder != plan.outputFolder || count < 2) return order;

    std::vector<FileName> sources;
    std::vector<FileName> targets;
    sources.reserve(size_t(count));
    targets.reserve(size_t(count));
    for (qsizetype i = 0; i < count; ++i) {
        if (plan.files.refused(i)) continue;  // not touched
        if (plan.files.mode(i) != TransferMode::Move) return order;
        sources.push_back({NameHash(plan.files.rawName(i)), i});
        targets.push_back({NameHash(plan.files.newNameBytes(i)), i});
    }
    std::sort(sources.begin(), sources.end(), HashBefore);
    std::sort(targets.begin(), targets.end(), HashBefore);
    for (size_t t = 0; t < targets.size(); ++t) {
        // Two files after one name, or a file after another's old name: the
        // order decides who gets what.
        if (t > 0 && targets[t - 1].hash == targets[t].hash) return order;
        const qsizetype file = targets[t].file;
        const auto [begin, end] = WithHash(sources, targets[t].hash);
        for (auto source = begin; source != end; ++source)
            if (source->file != file || plan.files.newNameBytes(file) != plan.files.rawName(file)) return order;
    }

    std::vector<quint64> inodes(static_cast<size_t>(count), 0);
    DIR* dir = ::opendir(plan.outputFolder.constData());
    if (!dir) return order;
    if (!NamesDifferByEveryByte(::dirfd(dir))) {
        ::closedir(dir);
        return order;
    }
    bool targetTaken = false;
    while (const dirent* entry = ::readdir(dir)) {
        const quint64 hash = NameHash(QByteArrayView(entry->d_name));
        const auto [begin, end] = WithHash(sources, hash);
        // A new name taken by anything but the file itself gets a clash
        // number, and clash numbers depend on the order.
        if (begin == end) {
            if (std::binary_search(targets.begin(), targets.end(), FileName{hash, 0}, HashBefore)) {
                targetTaken = true;
                break;
            }
            continue;
        }
        for (auto source = begin; source != end; ++source) inodes[static_cast<size_t>(source->file)] = entry->d_ino;
    }
    ::closedir(dir);
    if (targetTaken) return order;
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return inodes[static_cast<size_t>(a)] < inodes[static_cast<size_t>(b)];
    });
    return order;
}

}  // namespace kvero
