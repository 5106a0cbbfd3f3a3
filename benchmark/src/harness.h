#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// Side-by-side timing: a piece of our work and its reference run in turns,
// several times, each after an untimed set-up, and the medians are compared.
// A ratio measured this way holds on a noisy machine.
namespace bench {

struct Timed {
    std::function<void()> setUp;  // untimed; may be empty
    std::function<void()> run;
};

// Median seconds of each, in turns: [ours, reference].
std::pair<double, double> MedianSeconds(const Timed& ours, const Timed& reference, int rounds);

// Runs a shell command, for references such as `cp` or `ls`; aborts on failure.
void Shell(const QString& command);

// A fresh, empty folder below the benchmark's scratch folder, ending with "/".
QString ScratchFolder(const QString& name);

// One row of the printed table.
void Row(const QString& work, const QString& against, double ratio, const QString& target, bool met);
void Note(const QString& text);
int Misses();

}  // namespace bench
