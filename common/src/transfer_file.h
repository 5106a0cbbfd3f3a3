#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

#include "file_ops.h"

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
// and no target ever exists half written. A name already taken in the output
// folder gets a clash number: base + clashSeparator + n + "." + extension,
// n = 1, 2, ..., above any number already given to the same name in this run.
// A failed file stays at its source, and the result says why. New names
// are always written in UTF-8.
class FileWriteOut {
public:
    FileWriteOut(const QString& outputFolder, const QString& clashSeparator,
                 FileOps& ops = SystemFileOps());
    ~FileWriteOut();  // removes the staging folder
    FileWriteOut(const FileWriteOut&) = delete;
    FileWriteOut& operator=(const FileWriteOut&) = delete;

    TransferResult transfer(const TransferRequest& request);

private:
    int prepareStaging();

    QString outputFolder_;
    QString clashSeparator_;
    FileOps& ops_;
    QByteArray staging_;  // empty until the first transfer
    QHash<QString, int> nextClash_;  // per first-choice name: where its next clash search starts
};

// Files left in staging folders of an interrupted run in `outputFolder` are
// moved into it (with a " n" clash number where the name is taken); returns
// their new names, and in `failed` the ones that could not be moved.
QStringList RecoverStagedFiles(const QString& outputFolder, QStringList* failed = nullptr);

// Why the output folder cannot hold `name` as one file, in Russian; empty
// when it can. The write-out refuses such a name and leaves the file alone.
QString NewNameRefusal(const QString& name);

// The message line of a failed file: the name and the reason.
QString FailureLine(const QString& fileName, const QString& reason);

}  // namespace kvero
