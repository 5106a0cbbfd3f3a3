#include "single_instance.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvero {

namespace {

// A folder, not a link, of this user that no one else may enter.
bool IsPrivateFolder(const QByteArray& folder)
{
    struct stat st;
    return ::lstat(folder.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 077) == 0;
}

// The user's runtime folder; without one, a folder of the user's own
// (created 0700) in the cache folder. Never a shared folder such as /tmp,
// where another user could hold the lock or plant a link in its place.
QByteArray LockFolder()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && IsPrivateFolder(runtime)) return runtime;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty()) return {};
    QDir().mkpath(cache);
    const QByteArray own = QFile::encodeName(cache + "/kvero-locks");
    ::mkdir(own.constData(), 0700);
    return IsPrivateFolder(own) ? own : QByteArray();
}

}  // namespace

// An flock() on a file of the user's own folder: the system drops it when
// the process ends however it ends, so no lock outlives its copy, and taking
// it writes nothing to disk.
bool AcquireSingleInstance(const QString& program)
{
    // Held open, and so locked, until the process ends.
    static int fd = -1;
    if (fd >= 0) ::close(fd);
    fd = -1;
    // A lock file that cannot be had says nothing about another copy:
    // better two copies than a program that never starts.
    const QByteArray folder = LockFolder();
    if (folder.isEmpty()) return true;
    const QByteArray path =
        folder + '/' + QFile::encodeName("kvero-" + program + "-" + QString::number(::getuid()) + ".lock");
    fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return true;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        ::close(fd);
        fd = -1;
        return true;
    }
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

}  // namespace kvero
