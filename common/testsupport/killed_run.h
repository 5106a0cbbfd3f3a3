#pragma once
#include <QDir>
#include <QFile>
#include <QtTest>
#include <sys/stat.h>

#include "staging_record.h"

// Leaves in `folder` what a run killed with `files` in its staging folder
// leaves: the private record (under $XDG_STATE_HOME) and the staging folder
// `stagingName` holding the files, each with its name as its content, of a
// run that numbers taken names in `format`.
inline void LeaveKilledRun(const QString& folder, const QString& stagingName, const QStringList& files,
                           kvero::ClashFormat format = kvero::ClashFormat::Spaced)
{
    kvero::StagingRecord record;
    QCOMPARE(record.create(QFile::encodeName(folder), QFile::encodeName(stagingName), format), 0);
    QVERIFY(QDir().mkdir(folder + stagingName));
    struct stat st;
    QCOMPARE(::stat(QFile::encodeName(folder + stagingName).constData(), &st), 0);
    QVERIFY(record.noteFolder(st.st_dev, st.st_ino));
    for (const QString& name : files) {
        QFile file(folder + stagingName + '/' + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(name.toUtf8());
    }
}
