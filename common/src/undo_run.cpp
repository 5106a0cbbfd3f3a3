#include "undo_run.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>

namespace kvero {

namespace {

// Puts the file at `from` back at `to`; across file systems as a copy made
// safe on disk before the placed file is removed.
int MoveBack(FileOps& ops, const QByteArray& from, const QByteArray& to)
{
    const int error = ops.renameNoReplace(from, to);
    if (error != EXDEV) return error;
    if (const int copyError = ops.copyFile(from, to, true)) return copyError;
    return ops.removeFile(from);
}

QString Reason(int error)
{
    return error == EEXIST ? QStringLiteral("прежнее имя уже занято другим файлом") : ErrorText(error);
}

}  // namespace

UndoOutcome UndoRun(const JournalRead& journal, FileOps& ops)
{
    UndoOutcome outcome;
    for (auto entry = journal.entries.crbegin(); entry != journal.entries.crend(); ++entry) {
        const QString name = QFileInfo(QFile::decodeName(entry->newPath)).fileName();
        const std::optional<FileIdentity> now = IdentityOf(entry->newPath);
        QString reason;
        if (!now) {
            reason = QStringLiteral("файла больше нет");
        } else if (*now != entry->identity) {
            reason = QStringLiteral("файл изменён после обработки");
        } else if (entry->mode == TransferMode::Copy) {
            // Qt makes the Trash folder, but not a missing data folder to hold it.
            QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
            if (!QFile::moveToTrash(QFile::decodeName(entry->newPath)))
                reason = QStringLiteral("не удалось переместить копию в корзину");
        } else if (const int error = MoveBack(ops, entry->newPath, entry->oldPath)) {
            reason = Reason(error);
        }
        if (reason.isEmpty())
            ++outcome.takenBack;
        else
            outcome.left << FailureLine(name, reason);
    }
    return outcome;
}

}  // namespace kvero
