// The case changer left alone in automatic mode, with an empty clipboard, on
// an X display of its own with its window manager: the processor time of all
// its threads while the other benchmarks run, and beside it the time of that
// display's X server and window manager.
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <algorithm>
#include <chrono>

#include "benches.h"
#include "harness.h"

namespace bench {

namespace {

const QString kWork = QStringLiteral("caseflip: 60 s in automatic mode, nothing copied");
constexpr int kSamples = 6;
constexpr auto kSample = std::chrono::seconds(10);

double DisplaySeconds()
{
    return ThreadProcessorSeconds(qEnvironmentVariableIntValue("KVERO_BENCH_IDLE_XSERVER_PID")) +
           ThreadProcessorSeconds(qEnvironmentVariableIntValue("KVERO_BENCH_IDLE_WM_PID"));
}

}  // namespace

IdleWatch::IdleWatch()
{
    const QString display = qEnvironmentVariable("KVERO_BENCH_IDLE_DISPLAY");
    if (display.isEmpty()) return;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display);
    environment.insert("QT_QPA_PLATFORM", "xcb");
    process_ = std::make_unique<QProcess>();
    process_->setProcessEnvironment(environment);
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_->start(KVERO_CASEFLIP, {});
    if (!process_->waitForStarted()) Fail("caseflip did not start");
    // What the start itself takes is not counted.
    QThread::sleep(3);
    const qint64 pid = process_->processId();
    // Sampled from a thread of its own: the other benchmarks keep the main one busy.
    sampler_ = std::thread([this, pid] {
        auto next = std::chrono::steady_clock::now();
        double own = ThreadProcessorSeconds(pid);
        double display = DisplaySeconds();
        for (int i = 0; i < kSamples; ++i) {
            next += kSample;
            std::this_thread::sleep_until(next);
            const double ownNow = ThreadProcessorSeconds(pid);
            const double displayNow = DisplaySeconds();
            const double seconds = std::chrono::duration<double>(kSample).count();
            ownShares_.push_back((ownNow - own) / seconds * 100);
            displayShares_.push_back((displayNow - display) / seconds * 100);
            own = ownNow;
            display = displayNow;
        }
    });
}

IdleWatch::~IdleWatch()
{
    if (sampler_.joinable()) sampler_.join();
    if (!process_) return;
    process_->kill();
    process_->waitForFinished();
}

void IdleWatch::finish()
{
    if (!process_) {
        Skipped(kWork, "no X display of its own (KVERO_BENCH_IDLE_DISPLAY)");
        return;
    }
    sampler_.join();
    Row(kWork, "% of one core, all threads", ownShares_, {0.3, true, " %"});
    std::vector<double> display = displayShares_;
    std::sort(display.begin(), display.end());
    Note(QStringLiteral("beside it, its X server + window manager: %1 % of one core (median of %2 periods of 10 s)")
             .arg(display[display.size() / 2], 0, 'f', 2)
             .arg(display.size()));
}

}  // namespace bench
