#pragma once
#include <QByteArray>
#include <QString>

#include "loaded_settings.h"

// The one record of rename.log: the two folders (their bytes, each ending
// with "/") and the three dictionaries (lines ended by CR LF).
struct RenamerSettings {
    QByteArray sourceFolder;
    QByteArray outputFolder;
    QString artistDictionary;
    QString songDictionary;
    QString translatorDictionary;
};

// Both folders at the default folder, the dictionaries with their start-up words.
RenamerSettings DefaultRenamerSettings();

// rename.log in the settings folder.
QString RenamerSettingsPath();

// The file at `path` read over the defaults: Read when all five fields were
// read, Damaged for a record of ours that is incomplete.
kvero::LoadedSettings<RenamerSettings> ReadRenamerSettings(const QString& path);

// Replaces the whole file, never through a link or into what is not a
// regular file of ours; false, with the reason in `error`, when it could not.
bool WriteRenamerSettings(const QString& path, const RenamerSettings& settings,
                          QString* error = nullptr);
