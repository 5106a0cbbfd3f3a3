#pragma once
#include <QByteArray>
#include <QStringList>

namespace kvero {

// What the recovery of interrupted runs did.
struct StagedRecovery {
    QStringList returned;    // whole files now in the output folder, by name
    QStringList incomplete;  // pieces of copies whose source is gone, kept under a name that says so
    QStringList unfinished;  // moves that could not be finished: "placed file - source" lines
    QStringList left;        // files that stayed in a staging folder, by path
    QStringList foreign;     // staging folders no run of this user recorded, left untouched
    bool isEmpty() const;
    void add(const StagedRecovery& other);
};

// Finishes the interrupted runs of this user that its private records name,
// in `outputFolder` (all of them when empty): whole staged files are moved
// into their output folder (with a clash number where the name is taken,
// in the format the record names: the interrupted program's own) and an
// interrupted move across file systems is finished once the placed copy is
// proven to hold the same bytes as its source; an incomplete copy is thrown
// away while its source exists, and kept under the name "<name>.неполный"
// where it does not. Nothing outside a record's staging, output and source
// folders is touched; a staging folder that is not the recorded one of this
// user is left as it is and named.
StagedRecovery RecoverStagedFiles(const QByteArray& outputFolder = {});

}  // namespace kvero
