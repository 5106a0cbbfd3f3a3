#pragma once
// Files whose names are bytes in any encoding, as old disks and archives
// leave them; Qt's own file classes cannot name them all.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTest>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <unistd.h>

// A new file at `path` holding `content`.
inline void WriteRawFile(const QByteArray& path, const QByteArray& content)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    QVERIFY2(fd >= 0, path.constData());
    QCOMPARE(::write(fd, content.constData(), size_t(content.size())), ssize_t(content.size()));
    ::close(fd);
}

// name bytes -> content of every entry of `folder` (up to 64 KiB; a folder reads as "unreadable").
inline QMap<QByteArray, QByteArray> RawContents(const QByteArray& folder)
{
    QMap<QByteArray, QByteArray> contents;
    DIR* dir = ::opendir(folder.constData());
    while (const dirent* entry = dir ? ::readdir(dir) : nullptr) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..") continue;
        const int fd = ::open((folder + name).constData(), O_RDONLY);
        QByteArray data(1 << 16, '\0');
        const ssize_t got = fd >= 0 ? ::read(fd, data.data(), size_t(data.size())) : -1;
        if (fd >= 0) ::close(fd);
        contents.insert(name, got >= 0 ? data.left(got) : QByteArray("unreadable"));
    }
    if (dir) ::closedir(dir);
    return contents;
}

// A temporary folder, ending with "/", removed by bytes at the end.
class RawTemporaryFolder {
public:
    RawTemporaryFolder() : path_(QFile::encodeName(QDir::tempPath()) + "/kvero-raw-XXXXXX")
    {
        if (::mkdtemp(path_.data())) path_ += '/';
        else path_.clear();
    }
    ~RawTemporaryFolder()
    {
        if (!path_.isEmpty())
            ::nftw(path_.constData(), [](const char* p, const struct stat*, int, FTW*) { return ::remove(p); }, 16,
                   FTW_DEPTH | FTW_PHYS);
    }
    RawTemporaryFolder(const RawTemporaryFolder&) = delete;
    RawTemporaryFolder& operator=(const RawTemporaryFolder&) = delete;

    const QByteArray& bytes() const { return path_; }
    QString path() const { return QString::fromUtf8(path_); }

private:
    QByteArray path_;
};
