#pragma once
#include <QString>
#include <functional>
#include <utility>

// Side-by-side timing: a piece of our work and its reference run in turns,
// several times, each after an untimed set-up, and the medians are compared.
// A ratio measured this way holds on a noisy machine.
namespace bench {

struct Timed {
    std::function<void()> setUp;  // untimed; may be empty
    std::function<void()> run;
    // Untimed, after each run: checks the work (aborting when it went wrong) and
    // tidies up; may be empty.
    std::function<void()> after = {};
};

// Median seconds of each, in turns: [ours, reference].
std::pair<double, double> MedianSeconds(const Timed& ours, const Timed& reference, int rounds);

// Runs a shell command, for references such as `cp` or `ls`; aborts on failure.
void Shell(const QString& command);

// Points HOME, XDG_CONFIG_HOME and XDG_RUNTIME_DIR, for this process and the
// programs it starts, into the scratch folder: no setting of the user's is
// read or written.
void UsePrivateHome();

// Drops the offscreen platform's warning that it cannot raise a window,
// printed at every progress window; other messages pass.
void QuietRaiseWarnings();

// Large blocks are taken from and given back to the heap instead of being
// mapped afresh: otherwise a text above the allocator's mapping threshold
// pays for faulting in every page of every run and one below it does not,
// and the time of a run would measure the kernel rather than the pass.
void ReuseFreedMemory();

// A fresh, empty folder below this process's scratch folder, ending with "/".
QString ScratchFolder(const QString& name);
// Removes this process's scratch folder with all that the benchmarks left in it.
void RemoveScratch();

// Aborts the benchmark with the exit status kFailed: a figure of work that
// went wrong would mean nothing.
constexpr int kFailed = 100;
[[noreturn]] void Fail(const QString& why);

// One row of the printed table.
void Row(const QString& work, const QString& against, double ratio, const QString& target, bool met);
// A row that could not be measured counts as a missed target.
void Skipped(const QString& work, const QString& why);
void Note(const QString& text);
void CountMisses(int count);  // missed by a helper process
int Misses();

}  // namespace bench
