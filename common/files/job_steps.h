#pragma once
#include <QtGlobal>
#include <functional>

namespace kvero {

// What a long job (a run, an undo) tells of its way and asks on it: before
// each file the count done and of all, and whether the user asked it to
// stop. A job that is told to stop does so between two files, so that each
// file is either done and recorded or untouched. Either may be empty.
struct JobSteps {
    std::function<void(qsizetype done, qsizetype total)> progress;
    std::function<bool()> stopRequested;

    void report(qsizetype done, qsizetype total) const
    {
        if (progress) progress(done, total);
    }
    bool stopped() const { return stopRequested && stopRequested(); }
};

}  // namespace kvero
