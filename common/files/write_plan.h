#pragma once
#include <QList>
#include <functional>

#include "job_steps.h"
#include "run_journal.h"
#include "run_plan.h"

namespace kvero {

// Writes out the files of `plan` in WriteOrder through one FileWriteOut and
// keeps each placed file in `journal`. Before each file the steps are told
// the count of files done and asked whether to stop; `afterFile(i, result)`
// is called after it with its place in plan.files and its result, so that a
// large run keeps of its results only what it needs. A refused file is not
// touched; its result carries the refusal. Returns the count of files done:
// fewer than planned when told to stop, each of the rest untouched.
qsizetype WritePlanFiles(const RunPlan& plan, RunJournal& journal, const JobSteps& steps,
                         const std::function<void(qsizetype, TransferResult&&)>& afterFile);

// WritePlanFiles with every result kept, in plan order, `beforeFile(done)`
// called before each file.
QList<TransferResult> WritePlan(const RunPlan& plan, RunJournal& journal,
                                const std::function<void(qsizetype)>& beforeFile);

}  // namespace kvero
