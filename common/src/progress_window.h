#pragma once
#include <QElapsedTimer>
#include <QWidget>

class QProgressBar;

namespace kvero {

// Form2: the small tool window that a run shows while it works through the
// selected files. Opened fresh for every run and destroyed when it closes.
class ProgressWindow : public QWidget {
    Q_OBJECT
public:
    explicit ProgressWindow(QWidget* owner = nullptr);

    // Before each file: bar maximum, bar value and the count still to come.
    // Painted at once, since the run does not return to the event loop, but
    // at most once per screen frame; the last file's state is always painted.
    void setProgress(int maximum, int value, int remaining);

    QProgressBar* bar() const { return bar_; }

    static QString openingCaption();
    // The window's width: the longest caption fits its title bar.
    static int captionWidth();
    static QString runningCaption(int remaining);

private:
    QProgressBar* bar_;
    QElapsedTimer sincePaint_;
};

}  // namespace kvero
