/*
 * Plans a run over the selected files. Each file's old and new names are recorded, then each file
 * is given a target name that avoids every name already in the output folder or given to an
 * earlier file. Clashes are numbered with the plan's separator.
 */
#include "run_plan.h"

#include <QFile>
#include <QHash>
#include <algorithm>

#include "file_name_for_message.h"
#include <dirent.h>


namespace kvero {

PlannedFile PlanFile(int listPosition, const QString& oldName, const QByteArray& rawName,
                     const FileNameParts& newName, TransferMode mode, std::optional<TextEncoding> oldNameEncoding)
{
    PlannedFile file;
    file.listPosition = listPosition;
    file.oldName = oldName;
    file.rawName = rawName;
    file.oldNameEncoding = oldNameEncoding;
    // A name in an unknown encoding is refused from the start, and AssignTargetNames skips it.
    if (!oldNameEncoding) file.refusal = kUnknownEncodingRefusal;
    file.newBaseName = newName.baseName;
    file.extension = newName.extension;
    file.hasDot = newName.hasDot;
    file.mode = mode;
    return file;
}

QString PlannedFile::messageName() const { return FileNameForMessage(oldName, rawName); }

bool RunPlan::unchanged(const PlannedFile& file) const
{
    // True only for an accepted move within one folder whose target's bytes equal the old name, so
    // the file needs no rename.
    return file.refusal.isEmpty() && file.mode == TransferMode::Move && sourceFolder == outputFolder &&
           QFile::encodeName(file.targetName) == file.rawName;
}

QSet<QString> TakenNames(const QString& folder)
{
    // Names alone, straight from readdir: a preview of a large folder is
    // planned anew at every key stroke.
    QSet<QString> names;
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..") names.insert(QFile::decodeName(name));
    }
    ::closedir(dir);
    return names;
}

void AssignTargetNames(RunPlan& plan, QSet<QString> taken)
{
    const bool inPlace = plan.sourceFolder == plan.outputFolder;
    QHash<QString, int> nextClash;  // per first-choice name, as the write-out keeps it
    for (PlannedFile& file : plan.files) {
        file.targetName.clear();
        file.clashNumber = 0;
        if (!file.refusal.isEmpty()) continue;
        const QString ownName = QFile::decodeName(file.rawName);
        const QString firstName = JoinFileName(file.newBaseName, file.extension, file.hasDot);
        int& next = nextClash[firstName];
        // Moving in place frees the file's own name, so this file or a later one may take it.
        if (inPlace && file.mode == TransferMode::Move) taken.remove(ownName);
        // A file already named its first choice tries it bare; the others start at that name's
        // next clash number. Example: two files want "x.txt" and it exists; they get 1, then 2,
        // and the second never retries 0 or 1.
        for (int clash = file.rawName == QFile::encodeName(firstName) ? 0 : next;; ++clash) {
            const QString suffix = clash == 0 ? QString() : plan.clashSeparator + QString::number(clash);
            const QString name = JoinFileName(file.newBaseName, file.extension, file.hasDot, suffix);
            // On refusal an in-place mover takes back its own name, since it stays under it.
            if (file.refusal = NewNameRefusal(name); !file.refusal.isEmpty()) {
                if (inPlace && file.mode == TransferMode::Move) taken.insert(ownName);  // it stays
                break;
            }
            if (taken.contains(name)) continue;
            taken.insert(name);
            file.targetName = name;
            file.clashNumber = clash;
            next = std::max(next, clash + 1);
            break;
        }
    }
}

}  // namespace kvero
