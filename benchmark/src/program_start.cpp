#include "program_start.h"

#include <QFile>

namespace bench {

ProgramStart::ProgramStart(const QString& name, const QString& program)
    : program_(program), home_(ScratchFolder("start-" + name))
{
    const QString runtime = ScratchFolder("start-" + name + "-runtime");
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment_ = QProcessEnvironment::systemEnvironment();
    environment_.insert("HOME", home_);
    environment_.insert("XDG_CONFIG_HOME", home_ + ".config");
    environment_.insert("XDG_RUNTIME_DIR", runtime);
    environment_.insert("QT_QPA_PLATFORM", "xcb");
    environment_.insert("QT_LOGGING_RULES", "qt.widgets.painting=true");
}

void ProgramStart::start()
{
    process_ = std::make_unique<QProcess>();
    process_->setProcessEnvironment(environment_);
    process_->setProcessChannelMode(QProcess::MergedChannels);
    process_->start(program_, {});
    QByteArray log;
    while (!log.contains("Flushing")) {
        if (!process_->waitForReadyRead(60000)) Fail(program_ + " showed no window");
        log += process_->readAll();
    }
}

qint64 ProgramStart::peakMemory() const { return PeakMemory(process_->processId()); }

void ProgramStart::stop()
{
    process_->kill();
    process_->waitForFinished();
    process_.reset();
}

}  // namespace bench
