#pragma once
#include <QByteArray>
#include <QStringList>

// The quoted-field text format of the settings files (rename.log, map.log,
// translit.log). Every field stands between double quotes; a double quote
// inside a value is written doubled. Fields are separated by "," (record
// form) or by CR LF (line form); the file ends with CR LF. Text is UTF-8.
namespace kvero {

QByteArray WriteSettingsRecord(const QStringList& fields);
QByteArray WriteSettingsLines(const QStringList& fields);

struct SettingsRead {
    QStringList fields;   // what could be read, in order
    bool complete = false; // `expected` fields were read, each one well formed
};

// Reads at most `expected` fields of either form. Never reads past the end;
// a missing closing quote, binary bytes or an empty input give complete=false.
SettingsRead ReadSettingsRecord(const QByteArray& data, int expected);

}  // namespace kvero
