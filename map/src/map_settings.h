#pragma once
#include <QString>

// The five values that the main window remembers from start to close and
// keeps in map.log. Folders end with "/"; the texts carry CR LF line ends.
struct MapSettings {
    QString SourceFolder;
    QString OutputFolder;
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
// A damaged file gives what could be read, the rest from the defaults.
// `error` gets the reason when a needed write failed.
MapSettings LoadMapSettings(QString* error = nullptr);

// Replaces map.log with the five values; false and a reason when it could not.
bool SaveMapSettings(const MapSettings& settings, QString* error = nullptr);
