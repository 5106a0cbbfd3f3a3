#include "single_instance.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kvero {

// An flock() on a file of the runtime folder: the system drops it when the
// process ends however it ends, so no lock outlives its copy, and taking it
// writes nothing to disk.
bool AcquireSingleInstance(const QString& program)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    const QByteArray path =
        QFile::encodeName(folder + "/kvero-" + program + "-" + QString::number(::getuid()) + ".lock");
    // Held open, and so locked, until the process ends.
    static int fd = -1;
    if (fd >= 0) ::close(fd);
    fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // A lock file that cannot be opened says nothing about another copy:
    // better two copies than a program that never starts.
    if (fd < 0) return true;
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

}  // namespace kvero
