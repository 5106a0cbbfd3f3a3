#include "run_plan.h"

#include <QFile>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

#include "new_name.h"
#include "volume_rules.h"


namespace kvero {

PlannedFile PlanFile(int listPosition, const QString& oldName, QByteArray rawName,
                     const FileNameParts& newName, TransferMode mode, std::optional<TextEncoding> oldNameEncoding)
{
    PlannedFile file;
    file.listPosition = listPosition;
    file.rawName = std::move(rawName);
    file.oldNameEncoding = oldNameEncoding;
    if (!oldNameEncoding || !DecodesTo(file.rawName, *oldNameEncoding, oldName)) file.shownName = oldName;
    if (!oldNameEncoding) file.refusal = kUnknownEncodingRefusal;
    file.newName = JoinFileName(newName.baseName, newName.extension, newName.hasDot);
    file.baseNameLength = newName.baseName.size();
    file.hasDot = newName.hasDot;
    file.mode = mode;
    return file;
}

bool RunPlan::unchanged(const PlannedFile& file) const
{
    return file.refusal.isEmpty() && file.mode == TransferMode::Move && sourceFolder == outputFolder &&
           QFile::encodeName(file.targetName) == file.rawName;
}

bool RunPlan::unchanged(qsizetype i) const
{
    if (files.refused(i) || files.mode(i) != TransferMode::Move || sourceFolder != outputFolder) return false;
    return files.targetIsNewName(i) ? files.keepsName(i) : unchanged(files.at(i));
}

PackedNames TakenNames(const QByteArray& folder)
{
    // Bytes alone, straight from readdir: a preview of a large folder is
    // planned anew at every key stroke.
    PackedNames names;
    DIR* dir = ::opendir(folder.constData());
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArrayView name(entry->d_name);
        if (name != "." && name != "..") names.addNew(name);
    }
    ::closedir(dir);
    return names;
}

std::future<PackedNames> TakenNamesAhead(const QByteArray& folder)
{
    // Read in place when no thread can be started.
    return std::async(std::launch::async | std::launch::deferred, TakenNames, folder);
}

void AssignTargetNames(RunPlan& plan, PackedNames taken)
{
    const bool inPlace = plan.sourceFolder == plan.outputFolder;
    const QByteArray& output = plan.outputFolder;
    const VolumeRules rules = VolumeRulesOf(output);
    // A name's key without a copy of its bytes where they are the key.
    const auto keyOf = [&rules](QByteArrayView bytes) {
        return NameKey(rules, QByteArray::fromRawData(bytes.data(), bytes.size()));
    };
    if (rules.foldsCase) {
        PackedNames keys;
        for (const PackedNames::Id id : taken.ids()) keys.addNew(keyOf(taken.bytes(id)));
        taken = std::move(keys);
    }
    // The run cannot write into a folder the user may not change: every file
    // that would change fails there, and the preview says so beforehand.
    const QString unwritable = ::faccessat(AT_FDCWD, output.constData(), W_OK, AT_EACCESS) == 0
                                   ? QString()
                                   : QStringLiteral("нельзя писать в выходную папку: %1").arg(ErrorText(errno));
    ClashNumbers clashes;
    const NameSearch search{plan.clashFormat, &rules, true, false};
    PlannedFiles& files = plan.files;
    PlannedFiles::NameBuffer buffer;
    for (qsizetype i = 0; i < files.size(); ++i) {
        files.clearTarget(i);
        if (files.refused(i)) continue;
        const QByteArrayView rawName = files.rawName(i);
        // A file moved within its folder gives its old name up, and takes it
        // back when it stays.
        std::optional<QByteArray> ownKey;
        if (inPlace && files.mode(i) == TransferMode::Move) {
            ownKey = keyOf(rawName);
            taken.remove(*ownKey);
        }
        // Names are tried as bytes, and made as text only with a clash
        // number: a preview plans every selected file at each key stroke.
        const PlannedFiles::NameBytesParts parts = files.newNameParts(i, buffer);
        const QByteArrayView firstBytes(buffer.constData(), buffer.size());
        const QByteArray firstKey = keyOf(firstBytes);
        const FoundName found = FindFreeName(
            search, {parts.baseName, parts.extension, parts.hasDot}, clashes.firstTry(firstKey, rawName == firstBytes),
            [&](QByteArrayView bytes, int clash) {
                if (!unwritable.isEmpty() && !(inPlace && bytes == rawName)) return EACCES;
                return taken.addNew(clash == 0 ? firstKey : keyOf(bytes)) ? 0 : EEXIST;
            });
        if (found.error) {
            files.setRefusal(i, found.refusal.isEmpty() ? unwritable : found.refusal);
            if (ownKey) taken.addNew(*ownKey);  // it stays
            continue;
        }
        files.setTarget(i, found.clash,
                        found.clash == 0 ? QString() : files.at(i).newNameWith(ClashSuffix(plan.clashFormat, found.clash)));
        clashes.given(firstKey, found.clash);
    }
}

}  // namespace kvero
