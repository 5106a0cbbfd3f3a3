#pragma once
#include <QByteArrayView>
#include <QFile>
#include <QString>

#include <optional>

#include "file_ops.h"
#include "new_name.h"
#include "staging_record.h"
#include "volume_rules.h"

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
// private state folder (StagingRecord) names it and the run's clash format;
// each copy's source, each move across file systems and the output name it
// is being placed under are noted there before the step, so that a run
// killed at any moment can be finished by the next start, and recovery
// never acts on what another user could have planted. A copy is written
// into the staging folder's ".incomplete" part and moved beside the staged
// files only after its last byte (and, when its source is removed next,
// after a sync).
//
// A name already taken in the output folder gets a clash number in the
// program's `clashFormat`, n = 1, 2, ..., above any number already given to
// the same name in this run. A name the output folder's volume cannot hold
// is refused. A failed file stays at its source, and the result says why.
// New names are always written in UTF-8.
class FileWriteOut {
public:
    FileWriteOut(const QByteArray& outputFolder, ClashFormat clashFormat, FileOps& ops = SystemFileOps());
    ~FileWriteOut();  // removes the staging folder
    FileWriteOut(const FileWriteOut&) = delete;
    FileWriteOut& operator=(const FileWriteOut&) = delete;

    TransferResult transfer(const TransferRequest& request);

private:
    int prepareStaging();
    void removeStaging();

    QByteArray outputPath_;
    ClashFormat clashFormat_;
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

}  // namespace kvero
