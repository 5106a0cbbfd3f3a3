/*
 * Runs timed sides in rotating turns, turns their seconds into per-turn ratios and prints table
 * rows judged by quartiles, keeping the worst outcome in a file-wide status that ExitStatus
 * returns. Scratch folders sit under one root per program name, emptied on first use.
 * UsePrivateHome and ReuseFreedMemory prepare the environment and the allocator before anything is
 * measured. Process figures are read from the /proc files of a pid, and Fail ends the program at
 * once with kFailed. EndMessage watches the application's expose events to see when a message box
 * first appears after arm(), then records the elapsed time and closes the box.
 */
#include "harness.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <unistd.h>

namespace bench {

namespace {
// Worst outcome so far: 0, then kNoisy, then kMissed. kMissed is never lowered again, and kNoisy
// only replaces 0.
int status = 0;

QString ScratchRoot()
{
    // One per benchmark program, so that a helper process never clears the folders of another.
    return QDir::currentPath() + "/bench-scratch/" + QString::fromLocal8Bit(program_invocation_short_name) + '/';
}

double Quantile(const std::vector<double>& sorted, int quarter)
{
    // Takes the element at index (n-1)*quarter/4, rounded down. With 9 sorted values, quarter 1
    // gives index 2, quarter 2 gives index 4 (the median) and quarter 3 gives index 6. The vector
    // must be sorted and not empty.
    return sorted[(sorted.size() - 1) * quarter / 4];
}
}  // namespace

std::vector<std::vector<double>> TakeTurns(const std::vector<Timed>& sides, int rounds)
{
    // Order of one turn: set-up, sync, the timed run, then the untimed after step. A side's own
    // seconds function, when present, replaces the wall-clock figure.
    const auto once = [](const Timed& timed) {
        if (timed.setUp) timed.setUp();
        // What earlier runs left to write back is written now, not during this run.
        ::sync();
        QElapsedTimer clock;
        clock.start();
        timed.run();
        const double wall = double(clock.nsecsElapsed()) / 1e9;
        const double seconds = timed.seconds ? timed.seconds() : wall;
        if (timed.after) timed.after();
        return seconds;
    };
    // The warm-up results are thrown away.
    for (const Timed& side : sides) once(side);  // warm-up
    std::vector<std::vector<double>> seconds(sides.size());
    for (int turn = 0; turn < rounds; ++turn) {
        for (size_t i = 0; i < sides.size(); ++i) {
            // With two sides, turn 0 runs side 0 then side 1, and turn 1 runs side 1 then side 0.
            // Each result still goes into its own side's column.
            const size_t side = (i + size_t(turn)) % sides.size();
            seconds[side].push_back(once(sides[side]));
        }
    }
    std::printf("  (median s:");
    // Each side is copied, so sorting it for the median leaves the returned turns in order, which
    // Ratios needs to pair them.
    for (std::vector<double> side : seconds) {
        std::sort(side.begin(), side.end());
        std::printf(" %.4f", Quantile(side, 2));
    }
    std::printf(")\n");
    std::fflush(stdout);
    return seconds;
}

std::vector<double> Ratios(const std::vector<double>& a, const std::vector<double>& b)
{
    std::vector<double> ratios;
    // Turn i of a is paired with turn i of b. Turns beyond the shorter vector are dropped.
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) ratios.push_back(a[i] / b[i]);
    return ratios;
}

QString Target::text() const { return (strict ? "< " : "<= ") + QString::number(limit) + unit; }

void Row(const QString& work, const QString& against, std::vector<double> values, const Target& target)
{
    std::sort(values.begin(), values.end());
    const double low = Quantile(values, 1);
    const double high = Quantile(values, 3);
    const char* verdict = "met";
    // Against <= 1.5: quartiles 1.3-1.7 are noisy, a low quartile of 1.6 is a miss, and a high
    // quartile of 1.4 is met.
    if (!target.met(low)) {
        verdict = "MISS";
        status = kMissed;
    } else if (!target.met(high)) {
        verdict = "noisy";
        if (status == 0) status = kNoisy;
    }
    std::printf("| %-58s | %-26s | %7.2f | %6.2f-%-6.2f | %-9s | %-5s |\n", qPrintable(work), qPrintable(against),
                Quantile(values, 2), low, high, qPrintable(target.text()), verdict);
    std::fflush(stdout);
}

void Skipped(const QString& work, const QString& why)
{
    status = kMissed;
    std::printf("| %-58s | skipped: %s\n", qPrintable(work), qPrintable(why));
    std::fflush(stdout);
}

void Note(const QString& text)
{
    std::printf("  %s\n", qPrintable(text));
    std::fflush(stdout);
}

int ExitStatus() { return status; }

void AddStatus(int other)
{
    if (other == kMissed || (other == kNoisy && status == 0)) status = other;
}

void Shell(const QString& command)
{
    // execute gives sh's exit code, or a negative value when sh could not start or crashed. Any
    // non-zero value aborts.
    if (QProcess::execute("/bin/sh", {"-c", command}) != 0) Fail("failed: " + command);
}

void Fail(const QString& why)
{
    std::fprintf(stderr, "%s\n", qPrintable(why));
    std::exit(kFailed);
}

QString EmptiedFolder(const QString& folder)
{
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}

QString ScratchFolder(const QString& name)
{
    // Static, so the root is emptied only on the first call in this process. Later calls empty
    // just their own subfolder.
    static const QString root = EmptiedFolder(ScratchRoot());
    return EmptiedFolder(root + name + '/');
}

void UsePrivateHome()
{
    const QString home = ScratchFolder("home");
    const QString runtime = ScratchFolder("runtime");
    // Owner-only access, the mode an XDG runtime directory is expected to have.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("HOME", QFile::encodeName(home));
    // home ends with "/", so this gives ".../home/.config".
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + ".config"));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
}

void ReuseFreedMemory()
{
    constexpr int kLarge = 1 << 30;
    // 1 << 30 is 1 GiB. Blocks below that size come from the heap rather than mmap, and the heap
    // is trimmed only when that much is free at its top.
    mallopt(M_MMAP_THRESHOLD, kLarge);
    mallopt(M_TRIM_THRESHOLD, kLarge);
}

void RemoveScratch() { QDir(ScratchRoot()).removeRecursively(); }

double ProcessorSeconds(qint64 pid)
{
    // The process's own line sums all its threads, those that ended included.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) Fail(QStringLiteral("process %1 has ended").arg(pid));
    const QByteArray line = stat.readAll();
    // The fields after the command name in parentheses: state is the first, utime the 12th.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    // The last ')' is used because the command name may itself hold spaces or parentheses, and +2
    // skips ") ". Indices 11 and 12 are utime and stime in clock ticks, which sysconf turns into
    // seconds.
    return double(fields.value(11).toLongLong() + fields.value(12).toLongLong()) / double(::sysconf(_SC_CLK_TCK));
}

qint64 PeakMemory(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) Fail(QStringLiteral("process %1 has ended").arg(pid));
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The value is in kB, so "VmHWM:   12345 kB" gives 12345 * 1024 = 12,641,280 bytes.
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    }
    Fail("no VmHWM in /proc");
}

double ThreadProcessorSeconds(qint64 pid)
{
    const QString tasks = QStringLiteral("/proc/%1/task/").arg(pid);
    const QStringList threads = QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (threads.isEmpty()) Fail(QStringLiteral("process %1 has ended").arg(pid));
    qint64 nanoseconds = 0;
    for (const QString& thread : threads) {
        // The first field is the time on a processor, in nanoseconds.
        QFile schedstat(tasks + thread + QStringLiteral("/schedstat"));
        // A thread that ends between the listing and the open is skipped, not failed.
        if (schedstat.open(QIODevice::ReadOnly)) nanoseconds += schedstat.readAll().split(' ').value(0).toLongLong();
    }
    return double(nanoseconds) / 1e9;
}

double DisplayProcessorSeconds()
{
    const qint64 server = qEnvironmentVariableIntValue("KVERO_BENCH_XSERVER_PID");
    const qint64 manager = qEnvironmentVariableIntValue("KVERO_BENCH_WM_PID");
    // A missing or unreadable variable reads as 0, so this also catches unset ones.
    if (server <= 0 || manager <= 0) Fail("KVERO_BENCH_XSERVER_PID and KVERO_BENCH_WM_PID are not set: run ./bench");
    return ProcessorSeconds(server) + ProcessorSeconds(manager);
}

// Installed on the application, the filter sees the events of every window, including expose
// events of message boxes.
EndMessage::EndMessage() { qApp->installEventFilter(this); }

EndMessage::~EndMessage() { qApp->removeEventFilter(this); }

void EndMessage::arm()
{
    armed_ = true;
    clock_.start();
}

// Returns only after a box's queued call has cleared armed_.
void EndMessage::waitShown()
{
    while (armed_) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

bool EndMessage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Expose) return false;
    auto* window = qobject_cast<QWindow*>(watched);
    // Only an expose that leaves the window visible counts.
    if (!window || !window->isExposed()) return false;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        // The "seen" property keeps a box from being handled twice, since one window may get
        // several expose events.
        if (!box || box->windowHandle() != window || box->property("seen").toBool()) continue;
        box->setProperty("seen", true);
        // The box paints itself as soon as this event is handled.
        QTimer::singleShot(0, box, [this, box] {
            // A box seen while not armed still has its text kept and is closed, but it sets no
            // time.
            if (armed_) {
                seconds_ = double(clock_.nsecsElapsed()) / 1e9;
                armed_ = false;
                if (onShown) onShown();
            }
            texts_ << box->text();
            box->accept();
        });
    }
    // Returning false lets the expose reach the window, so the box is still painted.
    return false;
}

}  // namespace bench
