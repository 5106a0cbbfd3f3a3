#pragma once
#include <QByteArray>
#include <QString>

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

enum class SettingsFileState {
    Read,     // all five fields read
    Missing,  // nothing at the path
    Damaged,  // a record of ours, but incomplete
    Foreign,  // a file of ours that holds no such record (binary, another text)
    Unusable, // a link, folder, FIFO, device, another user's file, or unreadable
};

struct RenamerSettingsRead {
    SettingsFileState state = SettingsFileState::Missing;
    RenamerSettings settings;  // what was read, the defaults for the rest
};

RenamerSettingsRead ReadRenamerSettings(const QString& path);

// Replaces the whole file, never through a link or into what is not a
// regular file of ours; false, with the reason in `error`, when it could not.
bool WriteRenamerSettings(const QString& path, const RenamerSettings& settings,
                          QString* error = nullptr);
