#include "write_order.h"

#include <QByteArrayView>
#include <QFile>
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

// A name's use in the run: the old name of a file, the new name of one, or
// both. Names are kept as 64-bit hashes, not as bytes (at 100,000 files the
// bytes would cost more than the order saves): two names that share a hash
// can only make a run keep list order, which is always right.
struct NameUse {
    qsizetype source = -1;  // the file that bears it now
    qsizetype target = -1;  // the file that is to get it
};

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

    QHash<quint64, NameUse> names;
    names.reserve(2 * count);
    for (qsizetype i = 0; i < count; ++i) {
        const PlannedFile& file = plan.files[i];
        if (!file.refusal.isEmpty()) continue;  // not touched
        if (file.mode != TransferMode::Move) return order;
        names[NameHash(file.rawName)].source = i;
    }
    for (qsizetype i = 0; i < count; ++i) {
        const PlannedFile& file = plan.files[i];
        if (!file.refusal.isEmpty()) continue;
        const QByteArray target = QFile::encodeName(file.newName);
        NameUse& use = names[NameHash(target)];
        // Two files after one name, or a file after another's old name: the
        // order decides who gets what.
        if (use.target >= 0 || (use.source >= 0 && (use.source != i || target != file.rawName))) return order;
        use.target = i;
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
        const auto use = names.constFind(NameHash(QByteArrayView(entry->d_name)));
        if (use == names.cend()) continue;
        // A new name taken by anything but the file itself gets a clash
        // number, and clash numbers depend on the order.
        if (use->source < 0) {
            targetTaken = true;
            break;
        }
        inodes[static_cast<size_t>(use->source)] = entry->d_ino;
    }
    ::closedir(dir);
    if (targetTaken) return order;
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return inodes[static_cast<size_t>(a)] < inodes[static_cast<size_t>(b)];
    });
    return order;
}

}  // namespace kvero
