#pragma once
#include <QByteArray>
#include <QString>

// The few file-system calls of the write-out, behind one interface so that
// tests can make any of them fail. Paths are local 8-bit paths; every call
// returns 0 or an errno value.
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
};

FileOps& SystemFileOps();

// An errno value as a short reason in Russian.
QString ErrorText(int error);

}  // namespace kvero
