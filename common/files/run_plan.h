#pragma once
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

#include "file_name_parts.h"
#include "text_encoding.h"
#include "transfer_file.h"

namespace kvero {

// What a run will do with one selected file.
struct PlannedFile {
    int listPosition = 0;  // among all entries of the file list, from 0
    QString oldName;
    QString newBaseName;
    QString extension;
    bool hasDot = true;
    TransferMode mode = TransferMode::Move;
    QString targetName;  // the name it gets in the output folder; empty when refused
    int clashNumber = 0;
    QString refusal;     // why it will not be written, in Russian
    QByteArray rawName;  // the old name's real bytes
    // UTF-8 or the old code page the old name was read in; nothing: not known.
    std::optional<TextEncoding> oldNameEncoding = TextEncoding::Utf8;

    QString messageName() const;  // the old name as a message gives it
};

// A file of a plan, before it gets its target name. A name in a code page
// that is not known is never rewritten from a guess: the file is refused.
PlannedFile PlanFile(int listPosition, const QString& oldName, const QByteArray& rawName,
                     const FileNameParts& newName, TransferMode mode,
                     std::optional<TextEncoding> oldNameEncoding = TextEncoding::Utf8);

// Why a file whose name is in a code page that is not known is left alone.
inline const QString kUnknownEncodingRefusal = QStringLiteral("имя в неизвестной кодировке");

// The files of one run in run order, and where they go.
struct RunPlan {
    QByteArray sourceFolder;  // both the folder's bytes, ending with "/"
    QByteArray outputFolder;
    QString clashSeparator;
    QList<PlannedFile> files;

    // A file that keeps its name and folder.
    bool unchanged(const PlannedFile& file) const;
};

// Every name in `folder` that the write-out counts as taken: files, folders,
// links and hidden entries alike.
QSet<QString> TakenNames(const QByteArray& folder);

// Gives each file of `plan` the target name and clash number that the
// write-out will give it, in run order, from the names `taken` in the output
// folder before the run (as QFile::decodeName gives them): a file moved
// within its own folder gives up its old name before it takes a new one,
// every placed file takes its name, and the clash search of a name starts
// past the numbers the run gave it before (at the name itself for a file
// that already bears it).
void AssignTargetNames(RunPlan& plan, QSet<QString> taken);

}  // namespace kvero
