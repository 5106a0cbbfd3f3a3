#pragma once
#include <QString>

#include <future>
#include <optional>
#include <vector>

#include "file_name_parts.h"
#include "new_name.h"
#include "packed_names.h"
#include "planned_files.h"

namespace kvero {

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
    ClashFormat clashFormat = ClashFormat::Spaced;  // the program's
    PlannedFiles files;
    // The order the files are written out in (WriteOrder) when it was worked
    // out ahead of the run; empty: it is worked out as the run starts.
    std::vector<qsizetype> writeOrder;

    // A file that keeps its name and folder.
    bool unchanged(const PlannedFile& file) const;
    bool unchanged(qsizetype i) const;  // the i-th of files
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
