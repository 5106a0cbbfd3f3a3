#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <optional>

#include "new_name.h"

namespace kvero {

// The part of a staging folder that holds copies under way. A source name
// that equals it cannot be staged (the rename refuses), which fails that
// file and loses nothing.
inline const QByteArray kIncompleteFolder = QByteArrayLiteral(".incomplete");

// The private record of one run's staging folder, in the user's state folder
// (PrivateStateFolder() + "staging/"). It is written before the staging
// folder is used and names it, its output folder, the run's clash format
// (so that recovery numbers names as the program would), and for each staged file
// where it came from: recovery acts only on what such a record says, so a
// folder that someone else planted, or made to look like ours, is never read
// or changed. Each note is one write to the kernel, so a killed process
// leaves all of them; a record stays locked (flock) while its run lives.
class StagingRecord {
public:
    StagingRecord() = default;
    ~StagingRecord();  // unlocks; the record stays unless remove() was called
    StagingRecord(const StagingRecord&) = delete;
    StagingRecord& operator=(const StagingRecord&) = delete;

    // Makes a new record for a staging folder `stagingName` (a plain name)
    // to be made in `outputFolder` (ending with "/") by a run that numbers
    // taken names in `clashFormat`; 0 or an errno value.
    int create(const QByteArray& outputFolder, const QByteArray& stagingName, ClashFormat clashFormat);
    // After the staging folder was made: its identity.
    bool noteFolder(quint64 device, quint64 inode);
    // Before a staged file `name` is made from `source` (a copy, or a move
    // across file systems), or placed in the output folder as `placedName`.
    bool noteCopy(const QByteArray& name, const QByteArray& source);
    bool noteMove(const QByteArray& name, const QByteArray& source);
    bool notePlaced(const QByteArray& name, const QByteArray& placedName);
    // The file staged as `name` needs nothing more; the name may be staged again.
    bool noteDone(const QByteArray& name);
    // The run left nothing behind.
    void remove();
    // Takes over a record that IdleStagingRecords() locked, to note what
    // recovery does.
    void adopt(int fd, const QByteArray& path);

private:
    bool note(const QByteArray& line);

    QByteArray path_;
    int fd_ = -1;
};

// A staging record as recovery reads it.
struct StagingRecordRead {
    QByteArray path;          // of the record itself
    int fd = -1;              // open and locked for the caller
    QByteArray outputFolder;  // ending with "/"
    QByteArray stagingName;
    // Records made before the format was noted are the renamer's.
    ClashFormat clashFormat = ClashFormat::Spaced;
    bool identified = false;  // the staging folder was made and its identity noted
    quint64 device = 0;
    quint64 inode = 0;
    struct Staged {
        QByteArray source;  // empty for a file moved within its file system
        bool move = false;
        QByteArray placedName;
    };
    QHash<QByteArray, Staged> files;  // by staged name; the last notes of each
};

// The folder that holds the records, ending with "/"; empty when the user's
// state folder is not usable.
QByteArray StagingRecordFolder();

// The records of runs that no process is running now, each open and locked
// for the caller (its `fd`, for StagingRecord::adopt); records of
// `outputFolder` only when it is not empty. Damaged records are left alone.
QList<StagingRecordRead> IdleStagingRecords(const QByteArray& outputFolder);

}  // namespace kvero
