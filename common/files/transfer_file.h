#pragma once
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <QStringList>

#include <optional>

#include "clash_numbers.h"
#include "file_ops.h"
#include "staging_record.h"
#include "volume_rules.h"
#include "listing_message.h"

namespace kvero {

enum class TransferMode { Copy, Move };

struct TransferRequest {
    QByteArray sourcePath;  // the file's real path bytes, whatever their encoding
    // The new name's bytes, read during the transfer alone.
    QByteArrayView newBaseName;
    QByteArrayView extension;
    bool hasDot = true;     // false: the target gets no "." and no extension
    TransferMode mode = TransferMode::Move;
    // When not empty: exactly this name's bytes, never a clash number, and
    // the new name parts are not used.
    QByteArray exactName = {};  // so that g++ 14 lets a request leave it out
};

struct TransferResult {
    bool ok = false;
    QByteArray targetBytes;  // of the name the file got in the output folder; empty when it got none
    int clashNumber = 0;
    QString error;       // why the file was not processed, in Russian
    int errorNumber = 0; // the errno value behind `error`, where there is one

    // The name the file got, as text: a run asks for it of few files.
    QString targetName() const { return QFile::decodeName(targetBytes); }
};

// The write-out of one run into one output folder. Files are staged in a
// private folder of the run, ".kvero-staging-<random>" in the output folder,
// so that a file moved in place never clashes with its own old name (nor, on
// a volume that ignores letter case, with itself) and no target ever exists
// half written. Before the staging folder is made, a record in the user's
// private state folder (StagingRecord) names it; each copy's source, each
// move across file systems and the output name it is being placed under are
// noted there before the step, so that a run killed at any moment can be
// finished by the next start, and recovery never acts on what another user
// could have planted. A copy is written into the staging folder's
// ".incomplete" part and moved beside the staged files only after its last
// byte (and, when its source is removed next, after a sync).
//
// A name already taken in the output folder gets a clash number:
// base + clashSeparator + n + "." + extension, n = 1, 2, ..., above any
// number already given to the same name in this run. A name the output
// folder's volume cannot hold is refused. A failed file stays at its source,
// and the result says why. New names are always written in UTF-8.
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

    QByteArray outputPath_;
    QString clashSeparator_;
    FileOps& ops_;
    std::optional<VolumeRules> rules_;  // looked up at the first new name
    QByteArray staging_;  // the staging folder's path; empty until the first staged transfer
    StagingRecord record_;
    // The folders of the moves made in one rename, open once for the run.
    int outputFd_ = -1;
    int stagingFd_ = -1;
    QByteArray sourceFolder_;
    int sourceFd_ = -1;
    ClashNumbers clashes_;  // where the clash search of each name starts
};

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
// into their output folder (with a " n" clash number where the name is
// taken) and an interrupted move across file systems is finished once the
// placed copy is proven to hold the same bytes as its source; an incomplete
// copy is thrown away while its source exists, and kept under the name
// "<name>.неполный" where it does not. Nothing outside a record's staging,
// output and source folders is touched; a staging folder that is not the
// recorded one of this user is left as it is and named.
StagedRecovery RecoverStagedFiles(const QByteArray& outputFolder = {});

// The message that tells the user what a recovery did (long lists cut, whole
// in the details); empty when there was nothing to recover or only pieces to
// throw away.
ListingMessage RecoveryReport(const StagedRecovery& recovery);

// Why the output folder cannot hold the name of the bytes `local` as one
// file, in Russian; empty when it can. The write-out refuses such a name and
// leaves the file alone.
QString NewNameRefusal(QByteArrayView local);

// The message line of a failed file: the name and the reason.
QString FailureLine(const QString& fileName, const QString& reason);

}  // namespace kvero
