#pragma once
#include <QByteArray>
#include <QString>
#include <sys/types.h>

// The file-system calls that change files (of the write-out, the output
// file, the trash and the journal), behind one interface so that tests can
// make any of them fail. Paths and names are local 8-bit; every call returns
// 0 or an errno value unless it says otherwise.
namespace kvero {

class FileOps {
public:
    virtual ~FileOps() = default;
    // lstat(): does anything (a dangling link included) exist at `path`?
    virtual bool exists(const QByteArray& path);
    // rename() that never replaces an existing target, on file systems with
    // and without RENAME_NOREPLACE and links.
    virtual int renameNoReplace(const QByteArray& from, const QByteArray& to);
    // The same for names in folders open as `fromFolder` and `toFolder`:
    // a run of many files walks no path for each.
    virtual int renameNoReplaceAt(int fromFolder, const QByteArray& fromName, int toFolder, const QByteArray& toName);
    // Copies content, permissions and modification time to a new file `to`
    // (which must not exist); `sync`: on disk before returning, for a copy
    // whose source is removed next.
    virtual int copyFile(const QByteArray& from, const QByteArray& to, bool sync);
    virtual int removeFile(const QByteArray& path);
    virtual int makeFolder(const QByteArray& path);           // mkdir, owner only
    virtual int removeFolder(const QByteArray& path);

    // The same on descriptors, for a file or a folder reached once.
    // openat(): a descriptor, or an errno value below 0.
    virtual int openAt(int folder, const QByteArray& name, int flags, mode_t mode = 0);
    // read(): the count of bytes read, 0 at the end, or an errno value below 0.
    virtual qsizetype readSome(int fd, char* into, qsizetype size);
    virtual int writeAll(int fd, QByteArrayView bytes);  // each byte or an error
    virtual int syncFile(int fd);                         // fsync
    virtual int closeFile(int fd);                        // closes it whatever it returns
    virtual int reserve(int fd, qint64 offset, qint64 length);  // posix_fallocate
    virtual int cutFile(int fd, qint64 length);                 // ftruncate
    virtual int removeAt(int folder, const QByteArray& name);   // unlinkat of a file
    virtual int makeFolderAt(int folder, const QByteArray& name, mode_t mode);
    // renameat(): replaces what has the name `toName`.
    virtual int renameAt(int fromFolder, const QByteArray& fromName, int toFolder, const QByteArray& toName);
};

FileOps& SystemFileOps();

// An errno value as a short reason in Russian.
QString ErrorText(int error);

}  // namespace kvero
