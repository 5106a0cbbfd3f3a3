/*
 * Builds folder paths as raw bytes: a chosen folder ending in one slash, the home folder from
 * $HOME (or Qt's decoded home path when unset), and the per-user settings folder, created on each
 * call.
 */
#include "folder_paths.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace kvero {

QByteArray AppendFolderSeparator(const QByteArray& path)
{
    QByteArray folder = path + '/';
    // A path already ending in "/" gets just one: "a/" becomes "a//", then "a/"; "/" stays "/".
    if (folder.endsWith("//")) folder.chop(1);
    return folder;
}

QByteArray DefaultFolder()
{
    // $HOME's bytes as they are: QDir::homePath() decodes them.
    const QByteArray home = qgetenv("HOME");
    return AppendFolderSeparator(home.isEmpty() ? QFile::encodeName(QDir::homePath()) : home);
}

QString SettingsFolder()
{
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/kvero/";
    // The result of mkpath is not checked; the path is returned either way.
    QDir().mkpath(folder);
    return folder;
}

}  // namespace kvero
