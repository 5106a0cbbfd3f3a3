#pragma once
#include <QByteArray>
#include <QString>

namespace kvero {

// Folder paths are the bytes the system gives, whatever encoding the names
// on them are in; they are decoded only to be shown (DecodeFolderPath).

// Appends one "/" to a chosen folder; a doubled "//" at the end loses one.
QByteArray AppendFolderSeparator(const QByteArray& path);

// The default folder of every program: the home folder with one "/" at the end.
QByteArray DefaultFolder();

// The per-user folder of the settings files, ending with "/"
// ($XDG_CONFIG_HOME/kvero/). Created when missing; the creation may fail,
// which the callers find out when they write.
QString SettingsFolder();

}  // namespace kvero
