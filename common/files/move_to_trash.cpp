#include "move_to_trash.h"

#include <QDateTime>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "file_ops.h"

// The desktop trash as freedesktop.org describes it, on paths as bytes: a
// folder whose name is not UTF-8 has files to trash too, and text paths
// cannot name them.
namespace kvero {

namespace {

class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd& operator=(Fd&& other) noexcept
    {
        std::swap(fd_, other.fd_);
        return *this;
    }
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_;
};

// A folder of this user, made when missing; never a link, never someone
// else's (a stick or a shared folder may hold one made to catch our files).
Fd OwnFolder(int parent, const char* name, mode_t mode)
{
    if (::mkdirat(parent, name, mode) != 0 && errno != EEXIST) return Fd();
    Fd folder(::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st;
    if (!folder || ::fstat(folder.get(), &st) != 0 || st.st_uid != ::geteuid()) return Fd();
    return folder;
}

// Every folder of an absolute path, made when missing.
bool MakePath(const QByteArray& path)
{
    for (qsizetype slash = path.indexOf('/', 1);; slash = path.indexOf('/', slash + 1)) {
        const QByteArray part = slash < 0 ? path : path.first(slash);
        if (::mkdir(part.constData(), 0700) != 0 && errno != EEXIST) return false;
        if (slash < 0) return true;
    }
}

QByteArray HomeTrash()
{
    QByteArray data = qgetenv("XDG_DATA_HOME");
    if (!data.startsWith('/')) data = qgetenv("HOME") + "/.local/share";
    return data + "/Trash";
}

// The top folder of the file system that holds `path`: its highest folder on
// the same device.
QByteArray TopFolder(const QByteArray& path, dev_t device)
{
    QByteArray top = path;
    while (top != "/") {
        const qsizetype slash = top.lastIndexOf('/');
        const QByteArray up = slash == 0 ? QByteArray("/") : top.first(slash);
        struct stat st;
        if (::stat(up.constData(), &st) != 0 || st.st_dev != device) break;
        top = up;
    }
    return top;
}

struct TrashFolder {
    QByteArray path;
    Fd fd;
    QByteArray shownPath;  // what the record says of the file's place
};

TrashFolder TrashFor(const QByteArray& path, dev_t device)
{
    TrashFolder trash;
    const QByteArray home = HomeTrash();
    struct stat st;
    if (MakePath(home) && ::stat(home.constData(), &st) == 0 && st.st_dev == device) {
        trash.fd = Fd(::open(home.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        trash.path = home;
        trash.shownPath = path;
        return trash;
    }
    // Another volume (a stick, a second disk): its own trash at its top.
    const QByteArray top = TopFolder(path, device);
    const Fd topFd(::open(top.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!topFd) return trash;
    const QByteArray uid = QByteArray::number(::geteuid());
    const QByteArray above = top == "/" ? QByteArray() : top;
    trash.shownPath = path.mid(above.size() + 1);
    // The shared ".Trash" counts only as the administrator made it: a real
    // folder with the sticky bit.
    const Fd shared(::openat(topFd.get(), ".Trash", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (shared && ::fstat(shared.get(), &st) == 0 && (st.st_mode & S_ISVTX)) {
        trash.fd = OwnFolder(shared.get(), uid.constData(), 0700);
        trash.path = above + "/.Trash/" + uid;
    }
    if (!trash.fd) {
        trash.fd = OwnFolder(topFd.get(), (".Trash-" + uid).constData(), 0700);
        trash.path = above + "/.Trash-" + uid;
    }
    return trash;
}

}  // namespace

std::optional<QByteArray> MoveToTrash(const QByteArray& path)
{
    struct stat st;
    const qsizetype slash = path.lastIndexOf('/');
    if (!path.startsWith('/') || slash + 1 >= path.size() || ::lstat(path.constData(), &st) != 0) return std::nullopt;
    const TrashFolder trash = TrashFor(path, st.st_dev);
    if (!trash.fd) return std::nullopt;
    const Fd files = OwnFolder(trash.fd.get(), "files", 0700);
    const Fd info = OwnFolder(trash.fd.get(), "info", 0700);
    if (!files || !info) return std::nullopt;

    // The record, made without replacing, reserves the name in the trash.
    const QByteArray name = path.mid(slash + 1);
    const QByteArray record = "[Trash Info]\nPath=" + trash.shownPath.toPercentEncoding("/") + "\nDeletionDate=" +
                              QDateTime::currentDateTime().toString(Qt::ISODate).toLatin1() + '\n';
    for (int n = 1; n < 10000; ++n) {
        const QByteArray inTrash = n == 1 ? name : name + '.' + QByteArray::number(n);
        const QByteArray recordName = inTrash + ".trashinfo";
        const Fd out(::openat(info.get(), recordName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              0600));
        if (!out) {
            if (errno == EEXIST) continue;
            return std::nullopt;
        }
        const bool written = ::write(out.get(), record.constData(), size_t(record.size())) == record.size() &&
                             ::fsync(out.get()) == 0;
        const int error = written ? SystemFileOps().renameNoReplaceAt(AT_FDCWD, path, files.get(), inTrash) : EIO;
        if (error == 0) return trash.path + "/files/" + inTrash;
        ::unlinkat(info.get(), recordName.constData(), 0);
        // A file of that name in the trash without its record: the next name.
        if (error != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace kvero
