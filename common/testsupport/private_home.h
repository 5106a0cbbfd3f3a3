#pragma once
#include <QDir>
#include <QFile>
#include <QtTest>

namespace testsupport {

// Points the home folder and the XDG settings, state and data folders of
// this process into `root` (its folders "home", made here, "config",
// "state" and "data"), so that a test reads and writes no real user's files.
inline void UsePrivateHome(const QString& root)
{
    const QDir dir(root);
    QVERIFY(dir.mkpath("home"));
    qputenv("HOME", QFile::encodeName(dir.filePath("home")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath("config")));
    qputenv("XDG_STATE_HOME", QFile::encodeName(dir.filePath("state")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath("data")));
}

}  // namespace testsupport
