#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

namespace kvero {

// The whole file, or nothing when it cannot be read.
std::optional<QByteArray> ReadWholeFile(const QString& path);
// The same for a path given by its real bytes, whatever their encoding.
std::optional<QByteArray> ReadWholeFile(const QByteArray& path);

// Replaces the whole file atomically: readers see the old file or the new one,
// never a part. Returns false and a reason in Russian when it could not.
bool WriteWholeFile(const QString& path, const QByteArray& data, QString* error = nullptr);

}  // namespace kvero
