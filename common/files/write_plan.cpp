#include "write_plan.h"

#include <optional>

#include "identities_ahead.h"
#include "volume_rules.h"
#include "write_order.h"

namespace kvero {

qsizetype WritePlanFiles(const RunPlan& plan, RunJournal& journal, const JobSteps& steps,
                         const std::function<void(qsizetype, TransferResult&&)>& afterFile)
{
    std::vector<qsizetype> ownOrder;
    if (qsizetype(plan.writeOrder.size()) != plan.files.size()) ownOrder = WriteOrder(plan);
    const std::vector<qsizetype>& order = ownOrder.empty() ? plan.writeOrder : ownOrder;
    FileWriteOut writeOut(plan.outputFolder, plan.clashFormat);
    const QByteArray& sourceFolder = plan.sourceFolder;
    const bool inPlace = plan.sourceFolder == plan.outputFolder;
    std::optional<IdentitiesAhead> ahead;
    // Read ahead only where a rename keeps a file's identity: a FAT driver
    // dates a renamed file anew, and the journal must hold what is there after.
    if (inPlace && KeepsInodeNumbers(sourceFolder)) {
        ahead.emplace(sourceFolder, qsizetype(order.size()), [&files = plan.files, &order](qsizetype done) {
            const qsizetype i = order[size_t(done)];
            if (files.refused(i) || files.mode(i) != TransferMode::Move) return QByteArrayView();
            return files.rawName(i);
        });
    }
    // Each file's fields are read one by one: a whole PlannedFile would
    // decode and copy what the write-out does not ask for.
    const PlannedFiles& files = plan.files;
    PlannedFiles::NameBuffer buffer;
    const qsizetype total = qsizetype(order.size());
    for (qsizetype done = 0; done < total; ++done) {
        // Only between two files: the one in hand is placed and journalled first.
        if (steps.stopped()) return done;
        const qsizetype i = order[size_t(done)];
        const TransferMode mode = files.mode(i);
        const QByteArrayView rawName = files.rawName(i);
        steps.report(done, total);
        TransferResult result;
        if (files.refused(i)) {
            result.error = files[i].refusal;
        } else if (inPlace && mode == TransferMode::Move && files.keepsName(i)) {
            // Keeps its name: nothing to write, and nothing to fail on a folder it cannot write to.
            result.ok = true;
            result.targetBytes = rawName.toByteArray();
        } else {
            const QByteArray sourcePath = QByteArray(sourceFolder).append(rawName);
            const std::optional<FileIdentity> known = ahead ? ahead->readBefore(done) : std::nullopt;
            const PlannedFiles::NameBytesParts newName = files.newNameParts(i, buffer);
            result = writeOut.transfer({sourcePath, newName.baseName, newName.extension, newName.hasDot, mode, {}});
            // A file that reached the output folder is journalled even when its
            // source could not be removed: taking it back is still wanted. One
            // that kept its name and folder has nothing to take back.
            const QByteArray& targetName = result.targetBytes;
            if (!targetName.isEmpty() && !(inPlace && targetName == rawName))
                journal.record(mode, rawName, targetName, known);
        }
        afterFile(i, std::move(result));
    }
    return total;
}

QList<TransferResult> WritePlan(const RunPlan& plan, RunJournal& journal,
                                const std::function<void(qsizetype)>& beforeFile)
{
    // Sized at the first result: the order's lookup of every name is let go
    // of before the results take their room.
    QList<TransferResult> results;
    const JobSteps steps{[&beforeFile](qsizetype done, qsizetype) { beforeFile(done); }, {}};
    WritePlanFiles(plan, journal, steps, [&](qsizetype i, TransferResult&& result) {
        if (results.isEmpty()) results.resize(plan.files.size());
        results[i] = std::move(result);
    });
    return results;
}

}  // namespace kvero
