/*
 * Builds the folder paths that the programs start from and keep their settings in, each ending
 * with one slash.
 */
#include "folder_paths.h"

#include <QDir>
#include <QStandardPaths>

namespace kvero {

QString AppendFolderSeparator(const QString& path)
{
    QString folder = path + u'/';
    // Example: "/" becomes "//" and is cut back to "/".
    if (folder.endsWith(QStringLiteral("//"))) folder.chop(1);
    return folder;
}

QString DefaultFolder()
{
    return AppendFolderSeparator(QDir::homePath());
}

QString SettingsFolder()
{
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/kvero/";
    QDir().mkpath(folder);
    return folder;
}

}  // namespace kvero
