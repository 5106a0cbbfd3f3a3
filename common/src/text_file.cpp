#include "text_file.h"

#include <QFile>
#include <QSaveFile>

namespace kvero {

std::optional<QByteArray> ReadWholeFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray data = file.readAll();
    if (file.error() != QFile::NoError) return std::nullopt;
    return data;
}

bool WriteWholeFile(const QString& path, const QByteArray& data, QString* error)
{
    QSaveFile file(path);
    const bool ok = file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit();
    if (!ok && error) *error = QStringLiteral("не удалось записать файл %1: %2").arg(path, file.errorString());
    return ok;
}

}  // namespace kvero
