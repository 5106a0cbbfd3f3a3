#include "file_ops.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kvero {

namespace {

// Plain read/write copy from the current offsets, for file systems that
// cannot copy_file_range between these two files.
int CopyByReading(int in, int out)
{
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (got == 0) return 0;
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(out, buffer.data() + done, size_t(got - done));
            if (put < 0) {
                if (errno == EINTR) continue;
                return errno;
            }
            done += put;
        }
    }
}

// Whether `error` says that the file system has no such call, rather than
// that this rename failed.
bool Unsupported(int error) { return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == EPERM; }

// What a volume offers to rename without replacing, best first.
enum class NoReplaceWay { Flag, Link, Claim };

// The way that worked last on the volume of `folder`: a run renames many
// files on one volume, and on a FUSE volume each refused call costs a round
// trip to its driver. Any way never replaces; a stale answer only costs time.
// Until some volume refused the flag, no volume needs to be known, and a
// rename costs no look-up of its folder.
class NoReplaceWays {
public:
    NoReplaceWay of(int folder)
    {
        std::lock_guard lock(mutex_);
        if (way_ == NoReplaceWay::Flag) return way_;
        return DeviceOf(folder) == device_ ? way_ : NoReplaceWay::Flag;
    }
    void found(int folder, NoReplaceWay way)
    {
        const dev_t device = DeviceOf(folder);
        std::lock_guard lock(mutex_);
        device_ = device;
        way_ = way;
    }

private:
    static dev_t DeviceOf(int folder)
    {
        struct stat st;
        return ::fstat(folder, &st) == 0 ? st.st_dev : 0;
    }

    std::mutex mutex_;
    dev_t device_ = 0;
    NoReplaceWay way_ = NoReplaceWay::Flag;
};

NoReplaceWays& Ways()
{
    static NoReplaceWays ways;
    return ways;
}

int RenameNoReplaceAt(int fromFolder, const char* from, int toFolder, const char* to)
{
    const NoReplaceWay known = Ways().of(toFolder);
    if (known == NoReplaceWay::Flag) {
        if (::renameat2(fromFolder, from, toFolder, to, RENAME_NOREPLACE) == 0) return 0;
        if (errno != EINVAL && errno != ENOSYS) return errno;
        Ways().found(toFolder, NoReplaceWay::Link);
    }
    // Without RENAME_NOREPLACE: a hard link fails on an existing target.
    if (known != NoReplaceWay::Claim) {
        if (::linkat(fromFolder, from, toFolder, to, 0) == 0) {
            if (::unlinkat(fromFolder, from, 0) != 0) {
                const int error = errno;
                ::unlinkat(toFolder, to, 0);
                return error;
            }
            return 0;
        }
        if (!Unsupported(errno)) return errno;
        Ways().found(toFolder, NoReplaceWay::Claim);
    }
    // Without links either (FAT, exFAT, some network shares): the target name
    // is claimed with an empty file of our own, which fails on any existing
    // entry (on a case-insensitive volume also on the file's own name in
    // other letters), and the file then takes the place of that claim. Only
    // a program that itself replaces this claim in the moment between the
    // two calls could lose its file.
    const int claim = ::openat(toFolder, to, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (claim < 0) return errno;
    ::close(claim);
    if (::renameat(fromFolder, from, toFolder, to) != 0) {
        const int error = errno;
        ::unlinkat(toFolder, to, 0);
        return error;
    }
    return 0;
}

}  // namespace

bool FileOps::exists(const QByteArray& path)
{
    struct stat st;
    return ::lstat(path.constData(), &st) == 0;
}

int FileOps::renameNoReplace(const QByteArray& from, const QByteArray& to)
{
    return RenameNoReplaceAt(AT_FDCWD, from.constData(), AT_FDCWD, to.constData());
}

int FileOps::renameNoReplaceAt(int fromFolder, const QByteArray& fromName, int toFolder, const QByteArray& toName)
{
    return RenameNoReplaceAt(fromFolder, fromName.constData(), toFolder, toName.constData());
}

int FileOps::copyFile(const QByteArray& from, const QByteArray& to, bool sync)
{
    const int in = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return errno;
    struct stat st;
    if (::fstat(in, &st) != 0) {
        const int error = errno;
        ::close(in);
        return error;
    }
    const int out = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        return error;
    }
    int error = 0;
    // The kernel copies (or shares extents) without a trip through user space.
    for (;;) {
        const ssize_t done = ::copy_file_range(in, nullptr, out, nullptr, size_t(1) << 30, 0);
        if (done > 0) continue;
        if (done == 0) break;
        if (errno == EINTR) continue;
        if (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)
            error = CopyByReading(in, out);
        else
            error = errno;
        break;
    }
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    // A volume without permissions or file times (FAT through some drivers)
    // holds the content all the same.
    if (!error && ::fchmod(out, st.st_mode & 07777) != 0 && !Unsupported(errno)) error = errno;
    if (!error && ::futimens(out, times) != 0 && !Unsupported(errno)) error = errno;
    if (!error && sync && ::fsync(out) != 0) error = errno;
    if (::close(out) != 0 && !error) error = errno;
    ::close(in);
    if (error) ::unlink(to.constData());
    return error;
}

int FileOps::removeFile(const QByteArray& path)
{
    return ::unlink(path.constData()) == 0 ? 0 : errno;
}

int FileOps::makeFolder(const QByteArray& path) { return ::mkdir(path.constData(), 0700) == 0 ? 0 : errno; }

int FileOps::removeFolder(const QByteArray& path)
{
    return ::rmdir(path.constData()) == 0 ? 0 : errno;
}

int FileOps::openAt(int folder, const QByteArray& name, int flags, mode_t mode)
{
    const int fd = ::openat(folder, name.constData(), flags, mode);
    return fd >= 0 ? fd : -errno;
}

qsizetype FileOps::readSome(int fd, char* into, qsizetype size)
{
    for (;;) {
        const ssize_t got = ::read(fd, into, size_t(size));
        if (got >= 0) return got;
        if (errno != EINTR) return -errno;
    }
}

int FileOps::writeAll(int fd, QByteArrayView bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (wrote > 0) done += wrote;
        else if (wrote == 0) return EIO;
        else if (errno != EINTR) return errno;
    }
    return 0;
}

int FileOps::syncFile(int fd) { return ::fsync(fd) == 0 ? 0 : errno; }

int FileOps::closeFile(int fd) { return ::close(fd) == 0 ? 0 : errno; }

int FileOps::reserve(int fd, qint64 offset, qint64 length) { return ::posix_fallocate(fd, offset, length); }

int FileOps::cutFile(int fd, qint64 length) { return ::ftruncate(fd, length) == 0 ? 0 : errno; }

int FileOps::removeAt(int folder, const QByteArray& name)
{
    return ::unlinkat(folder, name.constData(), 0) == 0 ? 0 : errno;
}

int FileOps::makeFolderAt(int folder, const QByteArray& name, mode_t mode)
{
    return ::mkdirat(folder, name.constData(), mode) == 0 ? 0 : errno;
}

int FileOps::renameAt(int fromFolder, const QByteArray& fromName, int toFolder, const QByteArray& toName)
{
    return ::renameat(fromFolder, fromName.constData(), toFolder, toName.constData()) == 0 ? 0 : errno;
}

FileOps& SystemFileOps()
{
    static FileOps ops;
    return ops;
}

QString ErrorText(int error)
{
    switch (error) {
    case ENOENT: return QStringLiteral("файл или папка не найдены");
    case EACCES:
    case EPERM: return QStringLiteral("нет прав на запись");
    case ENOSPC: return QStringLiteral("на диске нет места");
    case EDQUOT: return QStringLiteral("превышена дисковая квота");
    case EROFS: return QStringLiteral("диск только для чтения");
    case ENAMETOOLONG: return QStringLiteral("слишком длинное имя");
    case EEXIST: return QStringLiteral("файл с таким именем уже есть");
    case EIO: return QStringLiteral("ошибка чтения или записи диска");
    case ENOTDIR: return QStringLiteral("папка не найдена");
    default: return QStringLiteral("ошибка файловой системы (%1)").arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

}  // namespace kvero
