#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

#include "file_ops.h"
#include "message_box.h"

namespace kvero {

enum class TransferMode { Copy, Move };

struct TransferRequest {
    QByteArray sourcePath;  // the file's real path bytes, whatever their encoding
    QString newBaseName;
    QString extension;
    bool hasDot = true;     // false: the target gets no "." and no extension
    TransferMode mode = TransferMode::Move;
};

struct TransferResult {
    bool ok = false;
    QString targetName;  // the file name written in the output folder
    int clashNumber = 0;
    QString error;       // why the file was not processed, in Russian
};

// The write-out of one run into one output folder. Files are staged in a
// private folder of the run inside the hidden ".kvero-staging" of the output
// folder, so that a file moved in place never clashes with its own old name
// and no target ever exists half written. The run's folder is locked (flock)
// for the life of the write-out, so a later run can tell a folder in use from
// one left by a killed process, whatever process now has its id.
//
// A copy is written into the run folder's ".incomplete" part and moved
// beside the staged files only after its last byte (and, when its source is
// removed next, after a sync). Each copy's source path is recorded there
// (for copies from the folder of the run's first copy, once for the run)
// until the copy is placed and, for a move, until its source is removed; a
// move across file systems also records the output name it is placed under,
// so that a run killed at any moment can be finished by the next one.
//
// A name already taken in the output folder gets a clash number:
// base + clashSeparator + n + "." + extension, n = 1, 2, ..., above any
// number already given to the same name in this run. A failed file stays at
// its source, and the result says why. New names are always written in UTF-8.
class FileWriteOut {
public:
    FileWriteOut(const QByteArray& outputFolder, const QString& clashSeparator,
                 FileOps& ops = SystemFileOps());
    ~FileWriteOut();  // removes the staging folder
    FileWriteOut(const FileWriteOut&) = delete;
    FileWriteOut& operator=(const FileWriteOut&) = delete;

    TransferResult transfer(const TransferRequest& request);

private:
    int prepareStaging();
    void removeStaging();
    void removeRecord(const QByteArray& record);  // of one file; nothing for an empty path

    QByteArray outputPath_;  // the output folder's bytes
    QString clashSeparator_;
    FileOps& ops_;
    QByteArray staging_;  // empty until the first transfer
    int stagingLock_ = -1;
    QByteArray copyFolder_;  // the source folder the run's copy record names; empty until made
    // The folders of the moves made in one rename, open once for the run.
    int outputFd_ = -1;
    QByteArray sourceFolder_;
    int sourceFd_ = -1;
    QHash<QString, int> nextClash_;  // per first-choice name that clashed: where its next clash search starts
};

// What the recovery of an interrupted run did.
struct StagedRecovery {
    QStringList returned;    // whole files now in the output folder, by name
    QStringList incomplete;  // pieces of copies whose source is gone, kept under a name that says so
    QStringList unfinished;  // moves that could not be finished: "placed file - source" lines
    QStringList left;        // files that stayed in a staging folder, by path
    bool isEmpty() const;
};

// Staging folders in `outputFolder` left by a run that is no longer under way
// are emptied: whole files are moved into the output folder (with a " n" clash
// number where the name is taken) and an interrupted move across file systems
// is finished; an incomplete copy is thrown away while its source exists, and
// kept under the name "<name>.неполный" where it does not.
StagedRecovery RecoverStagedFiles(const QByteArray& outputFolder);

// The message that tells the user what a recovery did (long lists cut, whole
// in the details); empty when there was nothing to recover or only pieces to
// throw away.
ListingMessage RecoveryReport(const StagedRecovery& recovery);

// Why the output folder cannot hold `name` as one file, in Russian; empty
// when it can. The write-out refuses such a name and leaves the file alone.
QString NewNameRefusal(const QString& name);

// The message line of a failed file: the name and the reason.
QString FailureLine(const QString& fileName, const QString& reason);

}  // namespace kvero
