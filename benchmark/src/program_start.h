#pragma once
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <memory>

#include "harness.h"

namespace bench {

// One of our programs started as a user starts it, a fresh process each
// time, on the X display with its window manager, until its window is on the
// screen.
//
// Qt's log of widget painting is switched on through QT_LOGGING_RULES
// (nothing in the program changes): its first "Flushing" line is written when
// the first painting of the window, which waits for the window to be mapped,
// goes to the screen. The time from starting the process to that line is the
// start-up. The logging costs every program alike.
//
// Each starts on a home and settings folder of its own. The process is
// killed once shown.
class ProgramStart {
public:
    ProgramStart(const QString& name, const QString& program);

    // The settings folder of the program's own home, for a benchmark to fill.
    QString settingsFolder() const { return home_ + ".config/kvero/"; }

    void start();
    // The peak of the resident memory of the shown program, in bytes.
    qint64 peakMemory() const;
    void stop();

    Timed timed() { return {{}, [this] { start(); }, [this] { stop(); }}; }

private:
    QString program_;
    QString home_;
    QProcessEnvironment environment_;
    std::unique_ptr<QProcess> process_;
};

}  // namespace bench
