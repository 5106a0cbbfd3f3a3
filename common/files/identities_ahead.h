#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <atomic>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "run_journal.h"

namespace kvero {

// The identities of files that a run renames, read on a second thread ahead
// of the renames. On a volume that keeps inode numbers a rename keeps a
// file's identity, so what was read before the rename is what the journal
// needs after it, and the run makes one system call per file instead of
// two. The reader keeps at most kAhead identities beyond the file the run is
// at, in a ring, so that a run of many files does not hold one for each.
class IdentitiesAhead {
public:
    // The `count` files named by `name(i)` in run order, in `folder`; an
    // empty name is skipped. `name` is called on the reading thread, and its
    // bytes are to stay while the reader runs.
    IdentitiesAhead(const QByteArray& folder, qsizetype count, std::function<QByteArrayView(qsizetype)> name);
    ~IdentitiesAhead();  // stops the reading
    IdentitiesAhead(const IdentitiesAhead&) = delete;
    IdentitiesAhead& operator=(const IdentitiesAhead&) = delete;

    // The identity of the i-th file, when it was read before this call;
    // called before the file is renamed, it is the renamed file's. Called
    // with i rising: the files before i are not asked for again.
    std::optional<FileIdentity> readBefore(qsizetype i);

private:
    static constexpr qsizetype kAhead = 4096;

    std::function<QByteArrayView(qsizetype)> name_;
    qsizetype count_ = 0;
    std::vector<std::optional<FileIdentity>> identities_;  // file i at i % kAhead
    std::atomic<qsizetype> done_{0};   // the files read
    std::atomic<qsizetype> asked_{0};  // the file the run is at
    int folder_ = -1;
    std::jthread reader_;
};

}  // namespace kvero
