#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>

namespace testsupport {

// The whole content of the file at `path`; empty when it cannot be read.
inline QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The same as UTF-8 text, as the files a test made with names for content.
inline QString ReadText(const QString& path) { return QString::fromUtf8(ReadFile(path)); }

}  // namespace testsupport
