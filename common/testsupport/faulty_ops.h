/*
 * Wraps each FileOps call so that a test can make one numbered call fail, or end the process at
 * it, while every other call goes through to the real operation. Every override first calls
 * fail(), which counts the call, so the numbering runs across all kinds of operation in the order
 * the code under test makes them. After the run, `calls` and reached() show how far it got.
 */
#pragma once
#include <unistd.h>

#include "file_ops.h"

// Fails the call numbered `failAt` (counting every call from 1) with
// `error`; with kKilled ends the process there instead (status kKilled), as
// a kill between the step before and that one does.
class FaultyOps : public kvero::FileOps {
public:
    static constexpr int kKilled = 137;
    FaultyOps(int failAt, int error) : failAt_(failAt), error_(error) {}
    // Counts every overridden call so far, the ones after the failing call included.
    int calls = 0;
    // exists returns a bool, so an injected failure reads as a missing path rather than as an
    // error.
    bool exists(const QByteArray& path) override { return fail() ? false : FileOps::exists(path); }
    int renameNoReplace(const QByteArray& from, const QByteArray& to) override
    {
        return fail() ? error_ : FileOps::renameNoReplace(from, to);
    }
    int renameNoReplaceAt(int fromFolder, const QByteArray& from, int toFolder, const QByteArray& to) override
    {
        return fail() ? error_ : FileOps::renameNoReplaceAt(fromFolder, from, toFolder, to);
    }
    int copyFile(const QByteArray& from, const QByteArray& to, bool sync) override
    {
        return fail() ? error_ : FileOps::copyFile(from, to, sync);
    }
    int removeFile(const QByteArray& path) override { return fail() ? error_ : FileOps::removeFile(path); }
    int makeFolder(const QByteArray& path) override { return fail() ? error_ : FileOps::makeFolder(path); }
    int removeFolder(const QByteArray& path) override { return fail() ? error_ : FileOps::removeFolder(path); }
    int openAt(int folder, const QByteArray& name, int flags, mode_t mode) override
    {
        // The error comes back negated here and in readSome, unlike the calls that return an error
        // number as it is.
        return fail() ? -error_ : FileOps::openAt(folder, name, flags, mode);
    }
    qsizetype readSome(int fd, char* into, qsizetype size) override
    {
        return fail() ? -error_ : FileOps::readSome(fd, into, size);
    }
    int writeAll(int fd, QByteArrayView bytes) override { return fail() ? error_ : FileOps::writeAll(fd, bytes); }
    int syncFile(int fd) override { return fail() ? error_ : FileOps::syncFile(fd); }
    int closeFile(int fd) override
    {
        // The real close still runs on an injected failure, so the descriptor is released; only
        // the result is replaced.
        const bool failed = fail();
        const int error = FileOps::closeFile(fd);
        return failed ? error_ : error;
    }
    int reserve(int fd, qint64 offset, qint64 length) override
    {
        return fail() ? error_ : FileOps::reserve(fd, offset, length);
    }
    int cutFile(int fd, qint64 length) override { return fail() ? error_ : FileOps::cutFile(fd, length); }
    int removeAt(int folder, const QByteArray& name) override { return fail() ? error_ : FileOps::removeAt(folder, name); }
    int makeFolderAt(int folder, const QByteArray& name, mode_t mode) override
    {
        return fail() ? error_ : FileOps::makeFolderAt(folder, name, mode);
    }
    int renameAt(int fromFolder, const QByteArray& from, int toFolder, const QByteArray& to) override
    {
        return fail() ? error_ : FileOps::renameAt(fromFolder, from, toFolder, to);
    }
    // Whether the call numbered `failAt` was reached.
    bool reached() const { return calls >= failAt_; }

private:
    bool fail()
    {
        // Counts before comparing, so the first call is number 1: with failAt 3, the third call
        // fails and `calls` is then 3. A failAt of 0 or below never fires.
        if (++calls != failAt_) return false;
        // _exit skips destructors and exit handlers, so the files are left as a killed process
        // leaves them.
        if (error_ == kKilled) ::_exit(kKilled);
        return true;
    }
    int failAt_;
    int error_;
};
