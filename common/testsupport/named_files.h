#pragma once
#include <QDir>
#include <QFile>
#include <QtTest>

// Files in `folder` (made when missing) whose content is their own name, so
// that a file can be followed through renames and moves.
inline void MakeFiles(const QString& folder, const QStringList& names)
{
    QDir().mkpath(folder);
    for (const QString& name : names) {
        QFile file(folder + name);
        QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(folder + name));
        file.write(name.toUtf8());
    }
}
