// The case changer left alone in automatic mode on an X display with an
// empty clipboard: the processor time it takes while the other benchmarks run.
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <unistd.h>

#include "benches.h"
#include "harness.h"

namespace bench {

namespace {

const QString kWork = QStringLiteral("caseflip: 60 s in automatic mode, nothing copied");
constexpr qint64 kWatchMs = 60000;

// User and system time of a process so far, in seconds.
double ProcessorSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) Fail("caseflip has ended");
    const QByteArray line = stat.readAll();
    // The fields after the command name in parentheses: state is the first, utime the 12th.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return double(fields.value(11).toLongLong() + fields.value(12).toLongLong()) / double(::sysconf(_SC_CLK_TCK));
}

}  // namespace

IdleWatch::IdleWatch()
{
    const QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty()) return;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    process_ = std::make_unique<QProcess>();
    process_->setProcessEnvironment(environment);
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_->start(KVERO_CASEFLIP, {});
    if (!process_->waitForStarted()) Fail("caseflip did not start");
    // What the start itself takes is not counted.
    QThread::sleep(3);
    startSeconds_ = ProcessorSeconds(process_->processId());
    clock_.start();
}

IdleWatch::~IdleWatch()
{
    if (!process_) return;
    process_->kill();
    process_->waitForFinished();
}

void IdleWatch::finish()
{
    if (!process_) {
        Skipped(kWork, "no X display");
        return;
    }
    if (const qint64 left = kWatchMs - clock_.elapsed(); left > 0) QThread::msleep(left);
    const double share = (ProcessorSeconds(process_->processId()) - startSeconds_) / (double(clock_.elapsed()) / 1000);
    Row(kWork, "% of one core", share * 100, "< 0.5", share * 100 < 0.5);
}

}  // namespace bench
