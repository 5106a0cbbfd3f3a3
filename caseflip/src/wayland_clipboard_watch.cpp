#include "wayland_clipboard_watch.h"

#include <QProcess>
#include <csignal>
#include <sys/prctl.h>

WaylandClipboardWatch::WaylandClipboardWatch(QObject* parent)
    : QObject(parent), process_(new QProcess(this))
{
    process_->setStandardErrorFile(QProcess::nullDevice());
    // The watch ends with this program, however it ends.
    process_->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    connect(process_, &QProcess::readyReadStandardOutput, this, &WaylandClipboardWatch::ReadLines);
    connect(process_, &QProcess::finished, this, &WaylandClipboardWatch::End);
    connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            emit missing();
            End();
        }
    });
    // One line per new selection: its text in base64, so that line breaks in
    // the text cannot split it; a selection without text runs nothing.
    process_->start(QStringLiteral("wl-paste"),
                    {QStringLiteral("--no-newline"), QStringLiteral("--type"), QStringLiteral("text"),
                     QStringLiteral("--watch"), QStringLiteral("sh"), QStringLiteral("-c"),
                     QStringLiteral("base64 -w0; echo")});
}

WaylandClipboardWatch::~WaylandClipboardWatch()
{
    process_->disconnect(this);
    process_->kill();
    process_->waitForFinished(1000);
}

void WaylandClipboardWatch::ReadLines()
{
    pending_ += process_->readAllStandardOutput();
    for (qsizetype end = pending_.indexOf('\n'); end >= 0; end = pending_.indexOf('\n')) {
        text_ = QString::fromUtf8(QByteArray::fromBase64(pending_.left(end)));
        pending_.remove(0, end + 1);
        emit changed(text_);
    }
}

void WaylandClipboardWatch::End()
{
    if (!std::exchange(watching_, false))
        return;
    emit ended();
}
