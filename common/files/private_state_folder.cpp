/*
 * Works out the suite's state folder and makes it private, refusing one that is a link, not a
 * folder, or another user's.
 */
#include "private_state_folder.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

namespace kvero {

QByteArray PrivateStateFolderPath()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // An unset or relative value falls back to the home default.
    if (!QDir::isAbsolutePath(state)) state = QDir::homePath() + QStringLiteral("/.local/state");
    return QFile::encodeName(state) + "/kvero/";
}

QByteArray PrivateStateFolder()
{
    const QByteArray folder = PrivateStateFolderPath().chopped(1);
    QDir().mkpath(QFile::decodeName(folder.first(folder.lastIndexOf('/'))));
    ::mkdir(folder.constData(), 0700);
    struct stat st;
    // lstat: a symbolic link put in its place is refused, not followed.
    if (::lstat(folder.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return {};
    if ((st.st_mode & 077) != 0 && ::chmod(folder.constData(), 0700) != 0) return {};
    return folder + '/';
}

}  // namespace kvero
