#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "job_steps.h"
#include "run_plan.h"
#include "file_write_out.h"
#include "recover_staged_files.h"
#include "write_output_file.h"

namespace kvero {

// A file a run writes into its output folder after the planned files: a
// list of them, a page.
struct RunOutputFile {
    QString name;
    // Its bytes, from the plan that ran and the result of each of its files.
    std::function<QByteArray(const RunPlan&, const QList<TransferResult>&)> content;
    // When given, a new file of these bytes holds the name from before the
    // first planned file is written, so that none of them takes it.
    std::optional<QByteArray> holder;
};

// What a run is asked to do.
struct RunRequest {
    QString program;  // whose journal records the run
    // The plan; asked for again when the recovery of earlier runs changed
    // the output folder.
    std::function<RunPlan()> plan;
    std::optional<RunOutputFile> outputFile;
};

// What a run did.
struct RunOutcome {
    StagedRecovery recovery;  // what the recovery of earlier runs did
    qsizetype fileCount = 0;  // the planned files
    bool stopped = false;     // told to stop before the last planned file
    qsizetype doneCount = 0;  // the planned files written out (or refused) before it stopped
    QStringList failures;     // a FailureLine for each planned file not processed, in plan order
    QString journalError;     // why the journal could not be written; empty when it was
    std::optional<OutputWrite> outputFile;  // how the output file was written, when one was asked for
};

// Carries out one run in its plan's output folder: the interrupted runs
// there are finished first (when this one writes anything there), then the
// planned files are written out and the output file written, each placed
// file recorded in the program's journal so that an undo can take it back.
// The steps are told before each planned file; told to stop, the run leaves
// the rest untouched and writes its output file of the files done.
RunOutcome CarryOutRun(const RunRequest& request, const JobSteps& steps = {});

// The first line of a run's end message when it was told to stop: how many
// of its files were done, and that an undo takes them back; empty otherwise.
QString StoppedRunText(const RunOutcome& outcome);

}  // namespace kvero
