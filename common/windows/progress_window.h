#pragma once
#include <QElapsedTimer>
#include <QWidget>

class QProgressBar;
class QTimer;

namespace kvero {

// Form2: the small tool window that a run shows while it works through the
// selected files. Opened fresh for every run and destroyed when it closes.
class ProgressWindow : public QWidget {
    Q_OBJECT
public:
    explicit ProgressWindow(QWidget* owner = nullptr);

    // Before each file: bar maximum, bar value and the count still to come.
    // Shown at once, since the run does not return to the event loop, but at
    // most once per screen frame: every title change costs the X server and
    // the window manager far more than a file's work. A frame shows the
    // latest values; the last file's state is always shown, and values held
    // back are shown as soon as the event loop runs again.
    void setProgress(int maximum, int value, int remaining);

    QProgressBar* bar() const { return bar_; }

    static QString openingCaption();
    // The window's width: the longest caption fits its title bar.
    static int captionWidth();
    static QString runningCaption(int remaining);

private:
    void showProgress();

    QProgressBar* bar_;
    QTimer* heldBack_;
    QElapsedTimer sinceShown_;
    int maximum_ = 0;
    int value_ = 0;
    int remaining_ = 0;
};

}  // namespace kvero
