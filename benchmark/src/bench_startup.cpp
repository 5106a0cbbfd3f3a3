// Start-up of each program until its window is shown.
//
// Each program is started as a process of its own, as a user starts it, on
// the offscreen platform, with Qt's log of widget painting switched on through
// QT_LOGGING_RULES (nothing in the program changes). The log's first
// "Flushing" line is written when the first painting of the window goes to
// the screen: the time from starting the process to that line is the
// start-up. A minimal Qt Widgets program, a window with one line of text, is
// started and timed the same way; the logging costs both alike.
//
// Each starts on a home and settings folder of its own, which the first,
// untimed start fills, as a user's are filled. The process is killed once
// shown.
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <memory>

#include "benches.h"
#include "harness.h"

namespace bench {

namespace {

class StartUp {
public:
    StartUp(const QString& name, const QString& program) : program_(program)
    {
        const QString home = ScratchFolder("start-" + name);
        const QString runtime = ScratchFolder("start-" + name + "-runtime");
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment_ = QProcessEnvironment::systemEnvironment();
        environment_.insert("HOME", home);
        environment_.insert("XDG_CONFIG_HOME", home + ".config");
        environment_.insert("XDG_RUNTIME_DIR", runtime);
        environment_.insert("QT_QPA_PLATFORM", "offscreen");
        environment_.insert("QT_LOGGING_RULES", "qt.widgets.painting=true");
    }

    void start()
    {
        process_ = std::make_unique<QProcess>();
        process_->setProcessEnvironment(environment_);
        process_->setProcessChannelMode(QProcess::MergedChannels);
        process_->start(program_, {});
        QByteArray log;
        while (!log.contains("Flushing")) {
            if (!process_->waitForReadyRead(20000)) Fail(program_ + " showed no window");
            log += process_->readAll();
        }
    }

    void stop()
    {
        process_->kill();
        process_->waitForFinished();
        process_.reset();
    }

    Timed timed() { return {{}, [this] { start(); }, [this] { stop(); }}; }

private:
    QString program_;
    QProcessEnvironment environment_;
    std::unique_ptr<QProcess> process_;
};

}  // namespace

void BenchStartUp()
{
    StartUp reference("minimal", KVERO_MINIMAL_WINDOW);
    const std::pair<const char*, const char*> programs[] = {
        {"rename", KVERO_RENAME}, {"translit", KVERO_TRANSLIT}, {"map", KVERO_MAP},
        {"mailshade", KVERO_MAILSHADE}, {"caseflip", KVERO_CASEFLIP}};
    for (const auto& [name, path] : programs) {
        StartUp program(name, path);
        // The first start writes the settings file; it is not what is measured.
        program.start();
        program.stop();
        const auto [ours, minimal] = MedianSeconds(program.timed(), reference.timed(), 9);
        Row(QStringLiteral("start-up of %1 until its window is shown").arg(name), "minimal Qt Widgets window",
            ours / minimal, "<= 1.5x", ours / minimal <= 1.5);
    }
}

}  // namespace bench
