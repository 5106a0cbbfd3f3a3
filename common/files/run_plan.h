#pragma once
#include <QList>
#include <QString>

#include <future>
#include <optional>

#include "file_name_parts.h"
#include "packed_names.h"
#include "text_encoding.h"
#include "transfer_file.h"

namespace kvero {

// What a run will do with one selected file. A run of a large folder holds
// many of these at once, so each keeps its names once: the old name as its
// bytes alone (the shown text only where decoding the bytes does not give
// it), the new name as one text.
struct PlannedFile {
    int listPosition = 0;  // among all entries of the file list, from 0
    TransferMode mode = TransferMode::Move;
    bool hasDot = true;
    int clashNumber = 0;
    QString newName;     // the first-choice new name: base name, "." when hasDot, extension
    qsizetype baseNameLength = 0;  // of newName
    QString targetName;  // the name it gets in the output folder; empty when refused
    QString refusal;     // why it will not be written, in Russian
    QByteArray rawName;  // the old name's real bytes
    // UTF-8 or the old code page the old name was read in; nothing: not known.
    std::optional<TextEncoding> oldNameEncoding = TextEncoding::Utf8;
    QString shownName;   // the old name as shown, where decoding rawName does not give it

    QString oldName() const;      // as the list shows it
    QString messageName() const;  // the old name as a message gives it
    QString newBaseName() const { return newName.first(baseNameLength); }
    QString extension() const { return hasDot ? newName.sliced(baseNameLength + 1) : QString(); }
    // The new name with a clash number's suffix before the extension.
    QString newNameWith(const QString& clashSuffix) const;
};

// A file of a plan, before it gets its target name. A name in a code page
// that is not known is never rewritten from a guess: the file is refused.
PlannedFile PlanFile(int listPosition, const QString& oldName, QByteArray rawName,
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

// Every name in `folder` that the write-out counts as taken, as its bytes:
// files, folders, links and hidden entries alike.
PackedNames TakenNames(const QByteArray& folder);

// TakenNames read on a thread of its own, so that a large folder is read
// while the new names of its files are worked out.
std::future<PackedNames> TakenNamesAhead(const QByteArray& folder);

// Gives each file of `plan` the target name and clash number that the
// write-out will give it, in run order, from the names `taken` in the output
// folder before the run: a file moved within its own folder gives up its old
// name before it takes a new one, every placed file takes its name, and the
// clash search of a name starts past the numbers the run gave it before (at
// the name itself for a file that already bears it).
void AssignTargetNames(RunPlan& plan, PackedNames taken);

}  // namespace kvero
