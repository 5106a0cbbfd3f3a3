#pragma once
#include <QStringList>

#include "file_ops.h"
#include "job_steps.h"
#include "run_journal.h"

namespace kvero {

struct UndoOutcome {
    int takenBack = 0;
    QStringList left;  // one line per file left where it is: the name and why
    bool stopped = false;  // told to stop before the last file
};

// Takes back the files of `journal`, the last placed first: a moved or
// renamed file goes back to its old name and folder, never over another
// file (across file systems through the same staged, recorded write-out as a
// run, so that a kill leaves no file half written under any name); a copy
// goes to the desktop trash; a file the run wrote (a list, a page) goes to
// the trash too, or, when it replaced one, that one comes back from the
// trash in its place. Only a file that is still the one the run placed
// is touched; every other one is left alone and named. A file that a killed
// undo already took back counts as taken back. Each file taken back is
// marked in `marks`. `steps` hears of each file before it is tried; told to
// stop, the undo leaves the files still to come untouched.
UndoOutcome UndoRun(const JournalRead& journal, UndoneMarks& marks, const JobSteps& steps = {},
                    FileOps& ops = SystemFileOps());

}  // namespace kvero
