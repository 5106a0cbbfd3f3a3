#include "write_plan.h"

#include <QFile>
#include <optional>
#include <utility>

#include "identities_ahead.h"
#include "write_order.h"

namespace kvero {

QList<TransferResult> WritePlan(const RunPlan& plan, RunJournal& journal,
                                const std::function<void(qsizetype)>& beforeFile)
{
    QList<TransferResult> results(plan.files.size());
    const std::vector<qsizetype> order = WriteOrder(plan);
    FileWriteOut writeOut(plan.outputFolder, plan.clashSeparator);
    const QByteArray& sourceFolder = plan.sourceFolder;
    const bool inPlace = plan.sourceFolder == plan.outputFolder;
    std::optional<IdentitiesAhead> ahead;
    if (inPlace) {
        std::vector<QByteArray> moved;
        moved.reserve(size_t(plan.files.size()));
        for (const qsizetype i : order) {
            const PlannedFile& file = plan.files[i];
            moved.push_back(file.refusal.isEmpty() && file.mode == TransferMode::Move ? file.rawName : QByteArray());
        }
        ahead.emplace(sourceFolder, std::move(moved));
    }
    for (qsizetype done = 0; done < qsizetype(order.size()); ++done) {
        const qsizetype i = order[size_t(done)];
        const PlannedFile& file = plan.files[i];
        beforeFile(done);
        TransferResult& result = results[i];
        if (!file.refusal.isEmpty()) {
            result.error = file.refusal;
        } else if (inPlace && file.mode == TransferMode::Move && QFile::encodeName(file.newName) == file.rawName) {
            // Keeps its name: nothing to write, and nothing to fail on a folder it cannot write to.
            result.ok = true;
            result.targetName = QFile::decodeName(file.rawName);
        } else {
            const QByteArray sourcePath = sourceFolder + file.rawName;
            const std::optional<FileIdentity> known = ahead ? ahead->readBefore(done) : std::nullopt;
            result = writeOut.transfer({sourcePath, file.newBaseName(), file.extension(), file.hasDot, file.mode});
            // A file that reached the output folder is journalled even when its
            // source could not be removed: taking it back is still wanted. One
            // that kept its name and folder has nothing to take back.
            const QByteArray targetName = QFile::encodeName(result.targetName);
            if (!targetName.isEmpty() && !(inPlace && targetName == file.rawName))
                journal.record(file.mode, sourcePath, targetName, known);
        }
    }
    return results;
}

}  // namespace kvero
