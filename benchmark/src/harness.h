#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// Side-by-side timing: a piece of our work and its references run in turns,
// each after an untimed set-up, and every turn gives one ratio. A row shows
// the median ratio and the spread between the quartiles; a ratio measured
// this way holds on a noisy machine, and a spread too wide to judge is said
// to be so instead of passing or failing.
namespace bench {

struct Timed {
    std::function<void()> setUp;  // untimed; may be empty
    std::function<void()> run;
    // Untimed, after each run: checks the work (aborting when it went wrong) and
    // tidies up; may be empty.
    std::function<void()> after = {};
    // The seconds of a run when the run measures them itself (for example up
    // to a window on the screen); empty: the wall-clock time of run().
    std::function<double()> seconds = {};
};

// One untimed warm-up turn of every side, then `rounds` timed turns, the
// order of the sides rotated from turn to turn (which cancels what one run
// leaves the next: page cache, write-back, warm code). Returns the seconds
// of every turn, side by side.
std::vector<std::vector<double>> TakeTurns(const std::vector<Timed>& sides, int rounds);

// Turn by turn: a[i] / b[i].
std::vector<double> Ratios(const std::vector<double>& a, const std::vector<double>& b);

// "<= limit" or, strict, "< limit".
struct Target {
    double limit;
    bool strict = false;
    QString unit = QStringLiteral("x");
    bool met(double value) const { return strict ? value < limit : value <= limit; }
    QString text() const;
};

// One row of the table from the values of the turns: met when the upper
// quartile meets the target, missed when the lower quartile misses it,
// "noisy" otherwise.
void Row(const QString& work, const QString& against, std::vector<double> values, const Target& target);
// A row that could not be measured counts as a missed target.
void Skipped(const QString& work, const QString& why);
void Note(const QString& text);

// The exit status of a table: 0 all met, kMissed, or kNoisy when nothing was
// missed but some row could not be judged.
constexpr int kMissed = 1;
constexpr int kNoisy = 2;
int ExitStatus();
void AddStatus(int status);  // of a helper process's table

// Runs a shell command, for references such as `cp`; aborts on failure.
void Shell(const QString& command);

// Points HOME, XDG_CONFIG_HOME and XDG_RUNTIME_DIR, for this process and the
// programs it starts, into the scratch folder: no setting of the user's is
// read or written.
void UsePrivateHome();

// Large blocks are taken from and given back to the heap instead of being
// mapped afresh: otherwise a text above the allocator's mapping threshold
// pays for faulting in every page of every run and one below it does not,
// and the time of a run would measure the kernel rather than the pass.
void ReuseFreedMemory();

// `folder`, emptied (made when missing).
QString EmptiedFolder(const QString& folder);
// A fresh, empty folder below this process's scratch folder, ending with "/".
QString ScratchFolder(const QString& name);
// Removes this process's scratch folder with all that the benchmarks left in it.
void RemoveScratch();

// Aborts the benchmark with the exit status kFailed: a figure of work that
// went wrong would mean nothing.
constexpr int kFailed = 100;
[[noreturn]] void Fail(const QString& why);

// User and system time so far of a process, all its threads, in seconds.
double ProcessorSeconds(qint64 pid);
// The peak of a process's resident memory so far, in bytes.
qint64 PeakMemory(qint64 pid);
// The same to the nanosecond, for a process that uses a few milliseconds a
// second (clock ticks of 10 ms would round it off): the threads alive now.
double ThreadProcessorSeconds(qint64 pid);
// The X server and window manager of DISPLAY, as ./bench names them in
// KVERO_BENCH_XSERVER_PID and KVERO_BENCH_WM_PID: their processor time so far.
double DisplayProcessorSeconds();

// Waits for the end message of a run: from arm() on, the first message box
// that the X server has mapped on the screen is taken as the end of the run,
// its text kept and the box closed as a user's click on OK would.
class EndMessage : public QObject {
public:
    EndMessage();
    ~EndMessage() override;
    void arm();                        // starts the clock
    void waitShown();                  // runs the event loop until a box was seen
    double secondsToShown() const { return seconds_; }
    const QStringList& texts() const { return texts_; }
    void clearTexts() { texts_.clear(); }
    std::function<void()> onShown;  // called the moment a box is seen; may be empty

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QElapsedTimer clock_;
    bool armed_ = false;
    double seconds_ = 0;
    QStringList texts_;
};

}  // namespace bench
