#include "run_plan.h"

#include <QFile>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

#include "clash_numbers.h"
#include "file_name_for_message.h"
#include "volume_rules.h"


namespace kvero {

PlannedFile PlanFile(int listPosition, const QString& oldName, QByteArray rawName,
                     const FileNameParts& newName, TransferMode mode, std::optional<TextEncoding> oldNameEncoding)
{
    PlannedFile file;
    file.listPosition = listPosition;
    file.rawName = std::move(rawName);
    file.oldNameEncoding = oldNameEncoding;
    if (!oldNameEncoding || DecodeText(file.rawName, *oldNameEncoding) != oldName) file.shownName = oldName;
    if (!oldNameEncoding) file.refusal = kUnknownEncodingRefusal;
    file.newName = JoinFileName(newName.baseName, newName.extension, newName.hasDot);
    file.baseNameLength = newName.baseName.size();
    file.hasDot = newName.hasDot;
    file.mode = mode;
    return file;
}

QString PlannedFile::oldName() const
{
    return shownName.isNull() && oldNameEncoding ? DecodeText(rawName, *oldNameEncoding) : shownName;
}

QString PlannedFile::messageName() const { return FileNameForMessage(oldName(), rawName); }

QString PlannedFile::newNameWith(const QString& clashSuffix) const
{
    if (clashSuffix.isEmpty()) return newName;
    QString name = newName;
    return name.insert(baseNameLength, clashSuffix);
}

bool RunPlan::unchanged(const PlannedFile& file) const
{
    return file.refusal.isEmpty() && file.mode == TransferMode::Move && sourceFolder == outputFolder &&
           QFile::encodeName(file.targetName) == file.rawName;
}

QSet<QString> TakenNames(const QByteArray& folder)
{
    // Names alone, straight from readdir: a preview of a large folder is
    // planned anew at every key stroke.
    QSet<QString> names;
    DIR* dir = ::opendir(folder.constData());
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
    const QByteArray& output = plan.outputFolder;
    const VolumeRules rules = VolumeRulesOf(output);
    if (rules.foldsCase) {
        QSet<QString> keys;
        for (const QString& name : std::as_const(taken)) keys.insert(NameKey(rules, name));
        taken = std::move(keys);
    }
    // The run cannot write into a folder the user may not change: every file
    // that would change fails there, and the preview says so beforehand.
    const QString unwritable = ::faccessat(AT_FDCWD, output.constData(), W_OK, AT_EACCESS) == 0
                                   ? QString()
                                   : QStringLiteral("нельзя писать в выходную папку: %1").arg(ErrorText(errno));
    ClashNumbers clashes;
    for (PlannedFile& file : plan.files) {
        file.targetName.clear();
        file.clashNumber = 0;
        if (!file.refusal.isEmpty()) continue;
        const QString ownName = NameKey(rules, QFile::decodeName(file.rawName));
        const QString& firstName = file.newName;
        const QString firstKey = NameKey(rules, firstName);
        if (inPlace && file.mode == TransferMode::Move) taken.remove(ownName);
        for (int clash = clashes.firstTry(firstKey, file.rawName == QFile::encodeName(firstName));; ++clash) {
            const QString name = file.newNameWith(ClashSuffix(plan.clashSeparator, clash));
            file.refusal = NewNameRefusal(name);
            if (file.refusal.isEmpty()) file.refusal = VolumeRefusal(rules, name);
            if (file.refusal.isEmpty() && !unwritable.isEmpty() && !(inPlace && QFile::encodeName(name) == file.rawName))
                file.refusal = unwritable;
            if (!file.refusal.isEmpty()) {
                if (inPlace && file.mode == TransferMode::Move) taken.insert(ownName);  // it stays
                break;
            }
            const QString key = NameKey(rules, name);
            if (taken.contains(key)) continue;
            taken.insert(key);
            file.targetName = name;
            file.clashNumber = clash;
            clashes.given(firstKey, clash);
            break;
        }
    }
}

}  // namespace kvero
