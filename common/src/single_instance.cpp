#include "single_instance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <memory>

namespace kvero {

bool AcquireSingleInstance(const QString& program)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    // Held, and so locked, until the process ends.
    static std::unique_ptr<QLockFile> lock;
    lock = std::make_unique<QLockFile>(folder + "/kvero-" + program + ".lock");
    lock->setStaleLockTime(0);
    return lock->tryLock(0);
}

}  // namespace kvero
