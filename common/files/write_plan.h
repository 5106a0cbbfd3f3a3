#pragma once
#include <QList>
#include <functional>

#include "run_journal.h"
#include "run_plan.h"

namespace kvero {

// Writes out the files of `plan` in WriteOrder through one FileWriteOut and
// keeps each placed file in `journal`; the results are in plan order.
// `beforeFile(done)` is called before each file with the count of files done.
// A refused file is not touched; its result carries the refusal.
QList<TransferResult> WritePlan(const RunPlan& plan, RunJournal& journal,
                                const std::function<void(qsizetype)>& beforeFile);

}  // namespace kvero
