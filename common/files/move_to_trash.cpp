#include "move_to_trash.h"

#include <QDateTime>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "file_descriptor.h"

// The desktop trash as freedesktop.org describes it, on paths as bytes: a
// folder whose name is not UTF-8 has files to trash too, and text paths
// cannot name them.
namespace kvero {

namespace {

// A folder of this user, made when missing; never a link, never someone
// else's (a stick or a shared folder may hold one made to catch our files).
FileDescriptor OwnFolder(int parent, const QByteArray& name, mode_t mode, FileOps& ops)
{
    if (const int error = ops.makeFolderAt(parent, name, mode); error && error != EEXIST) return FileDescriptor();
    FileDescriptor folder(ops.openAt(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st;
    if (!folder || ::fstat(folder.get(), &st) != 0 || st.st_uid != ::geteuid()) return FileDescriptor();
    return folder;
}

// Every folder of an absolute path, made when missing.
bool MakePath(const QByteArray& path, FileOps& ops)
{
    for (qsizetype slash = path.indexOf('/', 1);; slash = path.indexOf('/', slash + 1)) {
        const QByteArray part = slash < 0 ? path : path.first(slash);
        if (const int error = ops.makeFolder(part); error && error != EEXIST) return false;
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

// The device of `path`, or of its nearest folder that exists.
dev_t DeviceOf(QByteArray path)
{
    struct stat st;
    while (::stat(path.isEmpty() ? "/" : path.constData(), &st) != 0) {
        if (path.isEmpty()) return 0;
        path.truncate(std::max(qsizetype(0), path.lastIndexOf('/')));
    }
    return st.st_dev;
}

struct TrashFolder {
    QByteArray path;
    FileDescriptor fd;
    QByteArray shownPath;  // what the record says of the file's place
};

TrashFolder TrashFor(const QByteArray& path, dev_t device, FileOps& ops)
{
    TrashFolder trash;
    const QByteArray home = HomeTrash();
    const bool made = MakePath(home, ops);
    // A file of the home trash's volume goes there or nowhere: that volume's
    // top is no place for it, where the user would not look for it.
    if (DeviceOf(home) == device) {
        if (made) trash.fd = FileDescriptor(ops.openAt(AT_FDCWD, home, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        trash.path = home;
        trash.shownPath = path;
        return trash;
    }
    struct stat st;
    // Another volume (a stick, a second disk): its own trash at its top.
    const QByteArray top = TopFolder(path, device);
    const FileDescriptor topFd(::open(top.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!topFd) return trash;
    const QByteArray uid = QByteArray::number(::geteuid());
    const QByteArray above = top == "/" ? QByteArray() : top;
    trash.shownPath = path.mid(above.size() + 1);
    // The shared ".Trash" counts only as the administrator made it: a real
    // folder with the sticky bit.
    const FileDescriptor shared(::openat(topFd.get(), ".Trash", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (shared && ::fstat(shared.get(), &st) == 0 && (st.st_mode & S_ISVTX)) {
        trash.fd = OwnFolder(shared.get(), uid, 0700, ops);
        trash.path = above + "/.Trash/" + uid;
    }
    if (!trash.fd) {
        trash.fd = OwnFolder(topFd.get(), ".Trash-" + uid, 0700, ops);
        trash.path = above + "/.Trash-" + uid;
    }
    return trash;
}

}  // namespace

std::optional<QByteArray> MoveToTrash(const QByteArray& path, FileOps& ops)
{
    struct stat st;
    const qsizetype slash = path.lastIndexOf('/');
    if (!path.startsWith('/') || slash + 1 >= path.size() || ::lstat(path.constData(), &st) != 0) return std::nullopt;
    const TrashFolder trash = TrashFor(path, st.st_dev, ops);
    if (!trash.fd) return std::nullopt;
    const FileDescriptor files = OwnFolder(trash.fd.get(), "files", 0700, ops);
    const FileDescriptor info = OwnFolder(trash.fd.get(), "info", 0700, ops);
    if (!files || !info) return std::nullopt;

    // The record, made without replacing, reserves the name in the trash.
    const QByteArray name = path.mid(slash + 1);
    const QByteArray record = "[Trash Info]\nPath=" + trash.shownPath.toPercentEncoding("/") + "\nDeletionDate=" +
                              QDateTime::currentDateTime().toString(Qt::ISODate).toLatin1() + '\n';
    for (int n = 1; n < 10000; ++n) {
        const QByteArray inTrash = n == 1 ? name : name + '.' + QByteArray::number(n);
        const QByteArray recordName = inTrash + ".trashinfo";
        const int out = ops.openAt(info.get(), recordName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (out == -EEXIST) continue;
        if (out < 0) return std::nullopt;
        int error = ops.writeAll(out, record);
        if (!error) error = ops.syncFile(out);
        if (const int closed = ops.closeFile(out); !error) error = closed;
        if (!error) error = ops.renameNoReplaceAt(AT_FDCWD, path, files.get(), inTrash);
        if (error == 0) return trash.path + "/files/" + inTrash;
        ops.removeAt(info.get(), recordName);
        // A file of that name in the trash without its record: the next name.
        if (error != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace kvero
