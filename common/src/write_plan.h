#pragma once
#include <QList>
#include <functional>

#include "run_journal.h"
#include "run_plan.h"

namespace kvero {

// Writes out the files of `plan` in order through one FileWriteOut and keeps
// each placed file in `journal`. `beforeFile(i)` is called before the i-th
// file. A refused file is not touched; its result carries the refusal.
QList<TransferResult> WritePlan(const RunPlan& plan, RunJournal& journal,
                                const std::function<void(qsizetype)>& beforeFile);

}  // namespace kvero
