#include "harness.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace bench {

namespace {
int misses = 0;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Seconds(const Timed& timed)
{
    if (timed.setUp) timed.setUp();
    QElapsedTimer clock;
    clock.start();
    timed.run();
    return double(clock.nsecsElapsed()) / 1e9;
}
}  // namespace

std::pair<double, double> MedianSeconds(const Timed& ours, const Timed& reference, int rounds)
{
    std::vector<double> a, b;
    // Alternating who goes first cancels what one run leaves the next (page
    // cache, write-back, warm code).
    for (int i = 0; i < rounds; ++i) {
        if (i % 2 == 0) {
            a.push_back(Seconds(ours));
            b.push_back(Seconds(reference));
        } else {
            b.push_back(Seconds(reference));
            a.push_back(Seconds(ours));
        }
    }
    std::printf("  (%.3f s against %.3f s)\n", Median(a), Median(b));
    return {Median(a), Median(b)};
}

void Shell(const QString& command)
{
    if (QProcess::execute("/bin/sh", {"-c", command}) != 0) {
        std::fprintf(stderr, "failed: %s\n", qPrintable(command));
        std::exit(2);
    }
}

QString ScratchFolder(const QString& name)
{
    static const QString root = [] {
        const QString path = QDir::currentPath() + "/bench-scratch/";
        QDir(path).removeRecursively();
        QDir().mkpath(path);
        return path;
    }();
    const QString folder = root + name + '/';
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}

void Row(const QString& work, const QString& against, double ratio, const QString& target, bool met)
{
    if (!met) ++misses;
    std::printf("| %-58s | %-26s | %7.2f | %-18s | %-4s |\n", qPrintable(work), qPrintable(against), ratio,
                qPrintable(target), met ? "met" : "MISS");
    std::fflush(stdout);
}

void Note(const QString& text)
{
    std::printf("  %s\n", qPrintable(text));
    std::fflush(stdout);
}

int Misses() { return misses; }

}  // namespace bench
