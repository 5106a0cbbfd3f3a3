#pragma once
#include <QList>
#include <functional>

#include "run_journal.h"
#include "run_plan.h"

namespace kvero {

// Writes out the files of `plan` in WriteOrder through one FileWriteOut and
// keeps each placed file in `journal`. `beforeFile(done)` is called before
// each file with the count of files done, `afterFile(i, result)` after it
// with its place in plan.files and its result, so that a large run keeps of
// its results only what it needs. A refused file is not touched; its result
// carries the refusal.
void WritePlanFiles(const RunPlan& plan, RunJournal& journal, const std::function<void(qsizetype)>& beforeFile,
                    const std::function<void(qsizetype, TransferResult&&)>& afterFile);

// WritePlanFiles with every result kept, in plan order.
QList<TransferResult> WritePlan(const RunPlan& plan, RunJournal& journal,
                                const std::function<void(qsizetype)>& beforeFile);

}  // namespace kvero
