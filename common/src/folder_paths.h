#pragma once
#include <QString>

namespace kvero {

// Appends one "/" to a chosen folder; a doubled "//" at the end loses one.
QString AppendFolderSeparator(const QString& path);

// The default folder of every program: the home folder with one "/" at the end.
QString DefaultFolder();

// The per-user folder of the settings files, ending with "/"
// ($XDG_CONFIG_HOME/kvero/). Created when missing; the creation may fail,
// which the callers find out when they write.
QString SettingsFolder();

}  // namespace kvero
