#include "move_to_trash.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace kvero {

std::optional<QByteArray> MoveToTrash(const QByteArray& path)
{
    // Qt makes the Trash folder, but not a missing data folder to hold it.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    QString inTrash;
    if (!QFile::moveToTrash(QFile::decodeName(path), &inTrash)) return std::nullopt;
    return QFile::encodeName(inTrash);
}

}  // namespace kvero
