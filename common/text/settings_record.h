#pragma once
#include <QByteArray>
#include <QStringList>

// The quoted-field text format of the settings files (rename.log, map.log,
// translit.log). Every field stands between double quotes; a double quote
// inside a value is written doubled. Fields are separated by "," (record
// form) or by CR LF (line form); the file ends with CR LF. Text is UTF-8;
// a folder is written as the bytes of its path, which are UTF-8 too unless a
// folder on it is named in another encoding, so that such a path reads back
// exactly.
namespace kvero {

QByteArray WriteSettingsRecord(const QByteArrayList& fields);
QByteArray WriteSettingsLines(const QByteArrayList& fields);
// The same for fields that are all text.
QByteArray WriteSettingsRecord(const QStringList& fields);
QByteArray WriteSettingsLines(const QStringList& fields);

struct SettingsRead {
    QByteArrayList bytes; // what could be read, in order, as it stands in the file
    QStringList fields;   // the same as UTF-8 text
    QList<bool> quoted;   // per field: it stood between quotes
    bool complete = false; // `expected` fields were read, each one well formed
    bool trailing = false; // more than blanks and line ends behind the last field
};

// Reads at most `expected` fields of either form. Never reads past the end;
// a missing closing quote, binary bytes or an empty input give complete=false.
SettingsRead ReadSettingsRecord(const QByteArray& data, int expected);

// Whether what was read has the shape of a record that this suite writes:
// at least one field, and each field read of the kind `kinds` gives at its
// place: 'f' a folder (quoted, "/" at both ends, any bytes but NUL), and
// otherwise valid UTF-8 of the kind: 't' a text
// (quoted), 'n' a whole number (quoted or not), '?' anything; a complete record has
// nothing behind it. Another file's text or binary bytes fail at once; a
// record of ours that was cut short keeps its shape.
bool HasSettingsShape(const SettingsRead& read, const char* kinds);

// The one message of a start whose settings file is not used (a link, a
// folder, a FIFO, a device, another user's file, or unreadable): it names
// the file, and says that the defaults are used and the file is left alone.
QString UnusableSettingsText(const QString& path);

}  // namespace kvero
