#pragma once
#include <QByteArray>
#include <QString>

#include "loaded_settings.h"

// The five values that the main window remembers from start to close and
// keeps in map.log. Folders are their paths' bytes and end with "/"; the
// texts carry CR LF line ends.
struct MapSettings {
    QByteArray SourceFolder;
    QByteArray OutputFolder;
    QString HeaderText;
    QString FooterText;
    QString OutputFileName;
};

// The default folder for both folders and the design texts of the three boxes.
MapSettings DefaultMapSettings();

QString MapSettingsPath();

// The settings of the start: map.log read over the defaults. A missing file
// gets the default record; a source folder that no longer exists puts both
// folders back to the default folder and the file is rewritten with them.
// A damaged file gives what could be read, the rest from the defaults; one
// that holds no such record (binary, another text) gives the defaults and is
// not rewritten. A map.log that is not a regular file of ours (Unusable) is
// not read and never written. `error` gets the reason when a needed write
// failed.
kvero::LoadedSettings<MapSettings> LoadMapSettings(QString* error = nullptr);

// Replaces map.log with the five values, never through a link or into what
// is not a regular file of ours; false and a reason when it could not.
bool SaveMapSettings(const MapSettings& settings, QString* error = nullptr);
