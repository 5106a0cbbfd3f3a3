#include "carry_out_run.h"

#include <QFile>
#include <algorithm>
#include <malloc.h>
#include <utility>
#include <vector>

#include "failure_line.h"
#include "file_ops.h"
#include "run_journal.h"
#include "text_file.h"
#include "write_plan.h"

namespace kvero {

namespace {

RunOutcome RunInFolder(const RunRequest& request, const JobSteps& steps)
{
    RunOutcome outcome;
    RunPlan plan = request.plan();
    // A file an interrupted run left staged goes back before anything new
    // takes its name.
    if (!plan.files.isEmpty() || request.outputFile) {
        outcome.recovery = RecoverStagedFiles(plan.outputFolder);
        // The files brought back take names the plan did not know of.
        if (!outcome.recovery.isEmpty()) plan = request.plan();
    }

    std::optional<FileIdentity> heldName;
    if (request.outputFile && request.outputFile->holder) {
        const QString& name = request.outputFile->name;
        const QByteArray path = plan.outputFolder + QFile::encodeName(name);
        if (!SystemFileOps().exists(path) && WriteWholeFile(plan.outputFolder, name, *request.outputFile->holder))
            heldName = IdentityOf(path);
    }

    outcome.fileCount = plan.files.size();
    RunJournal journal(JournalPath(request.program), plan.sourceFolder, plan.outputFolder);
    // Only a run that writes an output file keeps every result: another
    // keeps its failures alone. Failures are told in plan order, written in
    // another.
    QList<TransferResult> results;
    std::vector<std::pair<qsizetype, QString>> failures;
    outcome.doneCount = WritePlanFiles(plan, journal, steps, [&](qsizetype i, TransferResult&& result) {
        if (!result.ok) failures.emplace_back(i, result.error);
        if (!request.outputFile) return;
        // Sized at the first result: the order's lookup of every name is let
        // go of before the results take their room.
        if (results.isEmpty()) results.resize(plan.files.size());
        results[i] = std::move(result);
    });
    outcome.stopped = outcome.doneCount < outcome.fileCount;
    if (request.outputFile && results.isEmpty()) results.resize(plan.files.size());
    std::sort(failures.begin(), failures.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [i, error] : failures) outcome.failures << FailureLine(plan.files[i].messageName(), error);

    if (request.outputFile) {
        const RunOutputFile& file = *request.outputFile;
        const QByteArray name = QFile::encodeName(file.name);
        const bool nameTaken = std::any_of(results.cbegin(), results.cend(),
                                           [&](const TransferResult& result) { return result.targetBytes == name; });
        OutputWrite written;
        if (nameTaken)
            written.error = QStringLiteral("имя %1 получил один из обработанных файлов").arg(file.name);
        else
            written = WriteOutputFile(plan.outputFolder, file.name, file.content(plan, results), journal, heldName);
        outcome.outputFile = written;
    }
    outcome.journalError = journal.error();
    return outcome;
}

}  // namespace

RunOutcome CarryOutRun(const RunRequest& request, const JobSteps& steps)
{
    RunOutcome outcome = RunInFolder(request, steps);
    // The plan and results of a large run went in many small blocks, now
    // freed; glibc keeps such memory from the system until told. Telling it
    // walks the whole heap (tens of milliseconds), which a small run's few
    // blocks are not worth.
    constexpr qsizetype kLargeRun = 100000;
    if (outcome.fileCount >= kLargeRun) ::malloc_trim(0);
    return outcome;
}

QString StoppedRunText(const RunOutcome& outcome)
{
    if (!outcome.stopped) return {};
    return QStringLiteral("Обработка прервана: обработано файлов %1 из %2. "
                          "Отменить сделанное можно клавишами Ctrl+Z.")
        .arg(outcome.doneCount)
        .arg(outcome.fileCount);
}

}  // namespace kvero
