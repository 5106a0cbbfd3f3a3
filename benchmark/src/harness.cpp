#include "harness.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <unistd.h>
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
    // What earlier runs left to write back is written now, not during this run.
    ::sync();
    QElapsedTimer clock;
    clock.start();
    timed.run();
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    if (timed.after) timed.after();
    return seconds;
}

QtMessageHandler nextHandler = nullptr;

void DropRaiseWarning(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text != QLatin1String("This plugin does not support raise()")) nextHandler(type, context, text);
}

QString ScratchRoot()
{
    // One per benchmark program, so that a helper process never clears the folders of another.
    return QDir::currentPath() + "/bench-scratch/" + QString::fromLocal8Bit(program_invocation_short_name) + '/';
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
    std::printf("  (%.4f s against %.4f s)\n", Median(a), Median(b));
    std::fflush(stdout);
    return {Median(a), Median(b)};
}

void Shell(const QString& command)
{
    if (QProcess::execute("/bin/sh", {"-c", command}) != 0) Fail("failed: " + command);
}

void Fail(const QString& why)
{
    std::fprintf(stderr, "%s\n", qPrintable(why));
    std::exit(kFailed);
}

QString ScratchFolder(const QString& name)
{
    static const QString root = [] {
        const QString path = ScratchRoot();
        QDir(path).removeRecursively();
        QDir().mkpath(path);
        return path;
    }();
    const QString folder = root + name + '/';
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}

void UsePrivateHome()
{
    const QString home = ScratchFolder("home");
    const QString runtime = ScratchFolder("runtime");
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + ".config"));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
}

void QuietRaiseWarnings() { nextHandler = qInstallMessageHandler(DropRaiseWarning); }

void ReuseFreedMemory()
{
    constexpr int kLarge = 1 << 30;
    mallopt(M_MMAP_THRESHOLD, kLarge);
    mallopt(M_TRIM_THRESHOLD, kLarge);
}

void RemoveScratch() { QDir(ScratchRoot()).removeRecursively(); }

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

void Skipped(const QString& work, const QString& why)
{
    ++misses;
    std::printf("| %-58s | skipped: %s\n", qPrintable(work), qPrintable(why));
    std::fflush(stdout);
}

void CountMisses(int count) { misses += count; }

int Misses() { return misses; }

}  // namespace bench
