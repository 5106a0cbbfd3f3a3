// The case changer left alone in automatic mode, with an empty clipboard,
// for two minutes on each desktop while the other benchmarks run: on an X
// display of its own with its window manager, and in headless GNOME and KDE
// Wayland sessions. Each row counts what the program costs the desktop:
// its own processor time together with that of the X server and window
// manager, or of the compositor and Xwayland.
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <algorithm>
#include <chrono>

#include "benches.h"
#include "harness.h"

namespace bench {

namespace {

constexpr int kSamples = 12;
constexpr auto kSample = std::chrono::seconds(10);
const Target kTarget{1.0, true, QStringLiteral(" %")};

QString Work(const QString& desktop)
{
    return QStringLiteral("caseflip: 120 s in automatic mode on %1").arg(desktop);
}

double DisplaySeconds()
{
    return ThreadProcessorSeconds(qEnvironmentVariableIntValue("KVERO_BENCH_IDLE_XSERVER_PID")) +
           ThreadProcessorSeconds(qEnvironmentVariableIntValue("KVERO_BENCH_IDLE_WM_PID"));
}

// The part of its shares that is caseflip's own, as a note under a row.
void OwnShare(const QString& desktop, std::vector<double> own)
{
    std::sort(own.begin(), own.end());
    Note(QStringLiteral("%1: caseflip itself %2 % of one core (median of %3 periods of 10 s)")
             .arg(desktop)
             .arg(own[own.size() / 2], 0, 'f', 2)
             .arg(own.size()));
}

}  // namespace

IdleWatch::IdleWatch()
{
    // The Wayland sessions measure themselves (benchmark/idle/caseflip_idle_on_wayland.sh).
    for (const char* desktop : {"gnome", "kde"}) {
        auto session = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KVERO_SESSION_SECONDS"), QString::number(kSamples * kSample.count() + 90));
        session->setProcessEnvironment(environment);
        session->start(QStringLiteral(KVERO_SOURCE_DIR "/scripts/wayland-session.sh"),
                       {QString::fromLatin1(desktop),
                        QStringLiteral(KVERO_SOURCE_DIR "/benchmark/idle/caseflip_idle_on_wayland.sh"),
                        KVERO_CASEFLIP, QString::number(kSamples)});
        sessions_.push_back(std::move(session));
    }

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
        double all = own + DisplaySeconds();
        for (int i = 0; i < kSamples; ++i) {
            next += kSample;
            std::this_thread::sleep_until(next);
            const double ownNow = ThreadProcessorSeconds(pid);
            const double allNow = ownNow + DisplaySeconds();
            const double seconds = std::chrono::duration<double>(kSample).count();
            ownShares_.push_back((ownNow - own) / seconds * 100);
            allShares_.push_back((allNow - all) / seconds * 100);
            own = ownNow;
            all = allNow;
        }
    });
}

IdleWatch::~IdleWatch()
{
    if (sampler_.joinable()) sampler_.join();
    for (auto& session : sessions_) {
        session->kill();
        session->waitForFinished();
    }
    if (!process_) return;
    process_->kill();
    process_->waitForFinished();
}

void IdleWatch::finish()
{
    const QString x11 = QStringLiteral("X11");
    if (!process_) {
        Skipped(Work(x11), "no X display of its own (KVERO_BENCH_IDLE_DISPLAY)");
    } else {
        sampler_.join();
        Row(Work(x11), "+ X server + WM, one core", allShares_, kTarget);
        OwnShare(x11, ownShares_);
    }

    const QString names[] = {QStringLiteral("GNOME"), QStringLiteral("KDE")};
    for (int i = 0; i < 2; ++i) {
        QProcess& session = *sessions_[i];
        session.waitForFinished(int(kSamples * kSample / std::chrono::milliseconds(1)) + 120000);
        std::vector<double> all, own;
        const QList<QByteArray> lines = session.readAllStandardOutput().trimmed().split('\n');
        for (const QByteArray& line : lines) {
            const QList<QByteArray> shares = line.split(' ');
            bool allRead = false, ownRead = false;
            const double allShare = shares.value(0).toDouble(&allRead);
            const double ownShare = shares.value(1).toDouble(&ownRead);
            if (shares.size() == 2 && allRead && ownRead) {
                all.push_back(allShare);
                own.push_back(ownShare);
            }
        }
        if (session.exitCode() != 0 || all.size() != kSamples) {
            Skipped(Work(names[i]), QString::fromUtf8(lines.value(lines.size() - 1)));
            continue;
        }
        Row(Work(names[i]), "+ compositor + Xwayland", all, kTarget);
        OwnShare(names[i], own);
    }
}

}  // namespace bench
