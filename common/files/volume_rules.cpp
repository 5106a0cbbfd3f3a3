#include "volume_rules.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <linux/magic.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace kvero {

namespace {

constexpr auto kExfatMagic = 0x2011BAB0;
constexpr auto kCifsMagic = 0xFF534D42;
constexpr auto kSmb2Magic = 0xFE534D42;
constexpr auto kFuseMagic = 0x65735546;
constexpr auto kNtfsMagic = 0x5346544e;

// Linux's own file systems, which keep any name of bytes and letter case apart.
bool IsPosixFileSystem(long type)
{
    switch (static_cast<unsigned long>(type)) {
    case EXT4_SUPER_MAGIC:
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case F2FS_SUPER_MAGIC:
    case OVERLAYFS_SUPER_MAGIC:
    case REISERFS_SUPER_MAGIC:
    case 0x3153464a:  // jfs
    case NFS_SUPER_MAGIC:
    case 0x2fc12fc1:  // zfs
    case 0x73717368:  // squashfs
    case 0xca451a4e:  // bcachefs
        return true;
    default: return false;
    }
}

// An ext4 or f2fs folder with the case-folding flag.
bool FoldsCaseByFlag(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    const bool folds = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_CASEFOLD_FL);
    ::close(fd);
    return folds;
}

// Asks the file system itself, in a private folder of its own in `folder`.
VolumeRules TestedRules(const QByteArray& folder)
{
    VolumeRules rules;
    QByteArray probe = folder + ".kvero-probe-XXXXXX";
    if (!::mkdtemp(probe.data())) return rules;
    const int dir = ::open(probe.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    auto make = [&](const char* name) {
        const int fd = ::openat(dir, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) ::close(fd);
        return fd >= 0;
    };
    if (dir >= 0 && make("a")) {
        struct stat st;
        rules.foldsCase = ::fstatat(dir, "A", &st, AT_SYMLINK_NOFOLLOW) == 0;
        rules.windowsNames = !make("a:b");
        rules.asciiOnly = !make("\xD1\x91");  // "ё"
        for (const char* name : {"a", "a:b", "\xD1\x91"}) ::unlinkat(dir, name, 0);
    }
    if (dir >= 0) ::close(dir);
    ::rmdir(probe.constData());
    return rules;
}

// Rules of a volume whose type does not tell them.
VolumeRules ProbedRules(const QByteArray& folder, unsigned long type)
{
    if (type == MSDOS_SUPER_MAGIC) return {QStringLiteral("FAT"), true, true, true};
    if (type == kExfatMagic) return {QStringLiteral("exFAT"), true, true, true};
    if (type == kCifsMagic || type == kSmb2Magic) return {QStringLiteral("SMB"), true, true, false};
    VolumeRules rules = TestedRules(folder);
    // FAT and exFAT behind FUSE count names in UTF-16 as the kernel's drivers do.
    rules.utf16Limit = type == kFuseMagic && rules.windowsNames;
    return rules;
}

}  // namespace

VolumeRules VolumeRulesOf(const QByteArray& folder)
{
    struct statfs fs;
    struct statx st;
    if (::statfs(folder.constData(), &fs) != 0 ||
        ::statx(AT_FDCWD, folder.constData(), 0, STATX_MNT_ID, &st) != 0 || !(st.stx_mask & STATX_MNT_ID))
        return {};
    if (IsPosixFileSystem(fs.f_type) || static_cast<unsigned long>(fs.f_type) == kNtfsMagic) {
        VolumeRules rules;
        rules.foldsCase = FoldsCaseByFlag(folder);  // per folder on these
        return rules;
    }
    // Per mount: another stick in the same port is mounted anew (mount
    // numbers are given again after an unmount; its size tells it apart).
    static QMutex mutex;
    static QHash<QByteArray, VolumeRules> known;
    QMutexLocker lock(&mutex);
    QByteArray key;
    for (const quint64 part : {quint64(st.stx_mnt_id), quint64(st.stx_dev_major), quint64(st.stx_dev_minor),
                               quint64(fs.f_type), quint64(fs.f_blocks), quint64(fs.f_bsize), quint64(fs.f_files)})
        key += QByteArray::number(part) + ' ';
    const auto found = known.constFind(key);
    if (found != known.cend()) return *found;
    return *known.insert(key, ProbedRules(folder, static_cast<unsigned long>(fs.f_type)));
}

bool KeepsInodeNumbers(const QByteArray& path)
{
    struct statfs fs;
    return ::statfs(path.constData(), &fs) == 0 &&
           (IsPosixFileSystem(fs.f_type) || static_cast<unsigned long>(fs.f_type) == kNtfsMagic);
}

QByteArray NameKey(const VolumeRules& rules, const QByteArray& name)
{
    return rules.foldsCase ? QFile::encodeName(QFile::decodeName(name).toCaseFolded()) : name;
}

}  // namespace kvero
