#pragma once
#include <QByteArray>
#include <QString>
#include <optional>
#include <sys/stat.h>

#include "file_ops.h"
#include "journal_entries.h"

namespace kvero {

FileIdentity IdentityOf(const struct stat& st);
// Whether the file now known as `now` can be proven to be the one recorded as
// `then`: the same inode, size and time; on a volume that numbers inodes
// anew at each mount (`stableInodes` false: FAT, exFAT, FUSE drivers) or was
// mounted under another device number, the same size and the same time
// within FAT's 2 seconds, at the path the run gave it.
bool SameFile(const FileIdentity& then, const FileIdentity& now, bool stableInodes = true);
// lstat() of `path`; nothing when there is no such entry.
std::optional<FileIdentity> IdentityOf(const QByteArray& path);

// The journal of `program`'s last run: $XDG_STATE_HOME/kvero/<program>.journal
// ($XDG_STATE_HOME: ~/.local/state when unset).
QString JournalPath(const QString& program);

// The journal of one run, written as the run goes: each placed file is one
// line, handed to the system at once, so that a run that is killed half way
// leaves the record of what it did up to there. The lines go into a shared
// mapping of the file, which the system keeps when the process dies, at the
// cost of a copy instead of a system call per file; the file is reserved
// ahead in blocks (so no write can fail for want of space) and cut to its
// lines at the end. The first record replaces the journal of the previous
// run.
class RunJournal {
public:
    RunJournal(const QString& path, const QByteArray& sourceFolder, const QByteArray& outputFolder,
               FileOps& ops = SystemFileOps());
    ~RunJournal();
    RunJournal(const RunJournal&) = delete;
    RunJournal& operator=(const RunJournal&) = delete;

    // After the file `oldName` of the source folder was placed in the output
    // folder as `newName`; its identity is looked up unless it is `known`.
    void record(TransferMode mode, QByteArrayView oldName, const QByteArray& newName,
                std::optional<FileIdentity> known = std::nullopt);
    // After the run wrote the file `newName` of the output folder, as
    // `written`, in place of the file now `replaced` in the trash, if any.
    void recordWritten(const QByteArray& newName, const FileIdentity& written,
                       const std::optional<TrashedFile>& replaced);
    // Why the journal could not be written, in Russian; empty while all went well.
    QString error() const { return error_; }

private:
    bool open();
    bool append(const QByteArray& line);
    bool reserveNextBlock();

    QString path_;
    FileOps& ops_;
    QByteArray sourceFolder_;
    QByteArray outputFolder_;
    int fd_ = -1;
    int outputFd_ = -1;   // the output folder, where placed files are looked up by name
    QByteArray sourceField_;  // the two folders as a line gives them
    QByteArray outputField_;
    QByteArray line_;  // the line being written
    char* block_ = nullptr;  // the mapped block being filled
    qint64 blockStart_ = 0;  // its offset in the file
    qint64 length_ = 0;      // of the lines written
    QString error_;
};

struct JournalRead {
    enum class State { Missing, Read, Unreadable };
    State state = State::Missing;
    QByteArray sourceFolder;
    QByteArray outputFolder;
    JournalEntries entries;       // in run order, those not undone yet
    qint64 length = 0;            // bytes of the journal's whole lines
};

// Notes in a journal, as each file is taken back, that its entry is undone:
// an undo that is killed or fails half way leaves the journal of what is
// still to be taken back.
class UndoneMarks {
public:
    UndoneMarks(const QString& path, const JournalRead& read, FileOps& ops = SystemFileOps());
    ~UndoneMarks();
    UndoneMarks(const UndoneMarks&) = delete;
    UndoneMarks& operator=(const UndoneMarks&) = delete;

    void mark(const JournalEntry& entry);

private:
    FileOps& ops_;
    int fd_ = -1;
};

// Reads a journal, a block at a time. One that is not ours (not a regular
// file of this user, damaged, or naming a path outside its run's two
// folders), or that cannot be read to its end, is Unreadable.
JournalRead ReadJournal(const QString& path, FileOps& ops = SystemFileOps());

}  // namespace kvero
