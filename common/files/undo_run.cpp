#include "undo_run.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <optional>

#include "move_to_trash.h"
#include "restore_from_trash.h"
#include "failure_line.h"
#include "file_write_out.h"
#include "volume_rules.h"

namespace kvero {

namespace {

QString Reason(int error)
{
    return error == EEXIST ? QStringLiteral("прежнее имя уже занято другим файлом") : ErrorText(error);
}

// A moved file that is back at its old path already: an undo killed after it.
bool IsBack(const JournalEntry& entry)
{
    const std::optional<FileIdentity> old = IdentityOf(entry.oldPath);
    return entry.mode == TransferMode::Move && old && SameFile(entry.identity, *old, KeepsInodeNumbers(entry.oldPath));
}

// A file renamed in its folder only in letter case, on a volume that takes
// such names for one. Told by the names alone: a lookup of the old name
// would be kept by FUSE drivers as the file itself.
bool OnlyLetterCaseBack(const JournalEntry& entry)
{
    const qsizetype slash = entry.oldPath.lastIndexOf('/') + 1;
    if (entry.mode != TransferMode::Move || entry.newPath.first(std::min(slash, entry.newPath.size())) != entry.oldPath.first(slash))
        return false;
    const VolumeRules rules = VolumeRulesOf(entry.oldPath.first(slash));
    return rules.foldsCase && NameKey(rules, entry.oldPath.mid(slash)) == NameKey(rules, entry.newPath.mid(slash));
}

// A file the run wrote goes to the trash, or gives way to the one it
// replaced, back from the trash; only while it is the one the run wrote.
// Returns why it was left, empty when it was taken back.
QString TakeBackWritten(const JournalEntry& entry, FileOps& ops)
{
    const std::optional<FileIdentity> now = IdentityOf(entry.newPath);
    const bool stable = KeepsInodeNumbers(entry.newPath);
    if (!entry.replaced) {
        if (!now) return QStringLiteral("файла больше нет");
        if (!SameFile(entry.identity, *now, stable)) return QStringLiteral("файл изменён после обработки");
        if (!MoveToTrash(entry.newPath, ops)) return QStringLiteral("не удалось переместить файл в корзину");
        return {};
    }
    const TrashedFile& old = *entry.replaced;
    if (!IdentityOf(old.path)) {
        // Back already, by an undo that was killed after it.
        if (now && SameFile(old.identity, *now, stable)) return {};
        return QStringLiteral("прежнего файла больше нет в корзине (%1)").arg(QFile::decodeName(old.path));
    }
    const QString kept = QStringLiteral("; прежний файл оставлен в корзине: %1").arg(QFile::decodeName(old.path));
    if (now && !SameFile(entry.identity, *now, stable)) return QStringLiteral("файл изменён после обработки") + kept;
    // Over the written file, or into its place when that is gone.
    if (const int error = RestoreFromTrash(old.path, entry.newPath, now.has_value(), ops))
        return ErrorText(error) + kept;
    return {};
}

}  // namespace

UndoOutcome UndoRun(const JournalRead& journal, UndoneMarks& marks, const JobSteps& steps, FileOps& ops)
{
    UndoOutcome outcome;
    std::optional<FileWriteOut> back;  // into the source folder, for moves across file systems
    const qsizetype total = journal.entries.size();
    for (qsizetype done = 0; done < total; ++done) {
        if (steps.stopped()) {
            outcome.stopped = true;
            break;
        }
        steps.report(done, total);
        const JournalEntry entry = journal.entries[total - 1 - done];
        const QString name = QFileInfo(QFile::decodeName(entry.newPath)).fileName();
        const std::optional<FileIdentity> now = IdentityOf(entry.newPath);
        QString reason;
        if (entry.kind == JournalEntry::Kind::Written) {
            reason = TakeBackWritten(entry, ops);
        } else if (!now) {
            if (!IsBack(entry)) reason = QStringLiteral("файла больше нет");
        } else if (!SameFile(entry.identity, *now, KeepsInodeNumbers(entry.newPath))) {
            reason = QStringLiteral("файл изменён после обработки");
        } else if (entry.mode == TransferMode::Copy) {
            if (!MoveToTrash(entry.newPath, ops))
                reason = QStringLiteral("не удалось переместить копию в корзину");
        } else if (const int error = OnlyLetterCaseBack(entry) ? EXDEV : ops.renameNoReplace(entry.newPath, entry.oldPath);
                   error == EXDEV) {
            // Across file systems, or a change of letter case that a volume
            // ignoring it only takes in two steps: the write-out's staged way.
            const QByteArray oldName = entry.oldPath.mid(entry.oldPath.lastIndexOf('/') + 1);
            // An exact name never gets a clash number: the format is not used.
            if (!back) back.emplace(entry.oldPath.first(entry.oldPath.size() - oldName.size()), ClashFormat::Spaced, ops);
            TransferRequest request;
            request.sourcePath = entry.newPath;
            request.exactName = oldName;
            const TransferResult result = back->transfer(request);
            if (!result.ok) reason = result.errorNumber == EEXIST ? Reason(EEXIST) : result.error;
        } else if (error) {
            reason = Reason(error);
        }
        if (reason.isEmpty()) {
            ++outcome.takenBack;
            marks.mark(entry);
        } else {
            outcome.left << FailureLine(name, reason);
        }
    }
    return outcome;
}

}  // namespace kvero
