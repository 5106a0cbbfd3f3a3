#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

namespace kvero {

// The whole file, or nothing when it cannot be read or is not a regular
// file (a FIFO or a device is never waited on).
std::optional<QByteArray> ReadWholeFile(const QString& path);
// The same for a path given by its real bytes, whatever their encoding.
std::optional<QByteArray> ReadWholeFile(const QByteArray& path);
// The first `limit` bytes of such a file, or all of it when it is shorter;
// `whole` tells which.
std::optional<QByteArray> ReadFileStart(const QByteArray& path, qsizetype limit, bool& whole);

// A file the program keeps for itself (its settings), read only when it is
// a regular file of this user: never through a symbolic link, never a
// folder, FIFO or device, never blocking.
enum class OwnFileState { Missing, Unusable, Read };
struct OwnFile {
    OwnFileState state = OwnFileState::Missing;
    QByteArray data;
};
OwnFile ReadOwnFile(const QString& path);

// Replaces the whole file atomically: readers see the old file or the new one,
// never a part. Returns false and a reason in Russian when it could not.
bool WriteWholeFile(const QString& path, const QByteArray& data, QString* error = nullptr);

// The same for the file `name` in the folder of these path bytes, whatever
// their encoding; the reason names the folder as it is shown.
bool WriteWholeFile(const QByteArray& folder, const QString& name, const QByteArray& data, QString* error = nullptr);

// WriteWholeFile for a file of ReadOwnFile's kind: refuses to replace what
// is a symbolic link, not a regular file, or another user's file.
bool WriteOwnFile(const QString& path, const QByteArray& data, QString* error = nullptr);

}  // namespace kvero
