#pragma once
#include <QElapsedTimer>
#include <QWidget>

class QProgressBar;
class QPushButton;
class QTimer;

namespace kvero {

// Form2: the small tool window that a run shows while it works through the
// selected files, with the bar over its whole width and "Отмена" under it.
// Opened fresh for every run and destroyed when it closes.
class ProgressWindow : public QWidget {
    Q_OBJECT
public:
    explicit ProgressWindow(QWidget* owner = nullptr);

    // Before each file: bar maximum, bar value and the count still to come.
    // Shown at most 25 times a second: every title change costs the X server
    // and the window manager far more than a file's work. A showing has the
    // latest values; the last file's state is always shown at once, and
    // values held back are shown at the next showing.
    void setProgress(int maximum, int value, int remaining);

    // While a job is under way, "Отмена", Esc and the close box ask it to
    // stop (stopRequested) and leave the window open; the job's end closes
    // it with close() after holdOpen(false).
    void holdOpen(bool held) { held_ = held; }

    QProgressBar* bar() const { return bar_; }
    QPushButton* cancelButton() const { return cancel_; }

    static QString openingCaption();
    // The window's width: the longest caption fits its title bar.
    static int captionWidth();
    static QString runningCaption(int remaining);

signals:
    void stopRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showProgress();
    void requestStop();

    bool held_ = false;
    QProgressBar* bar_;
    QPushButton* cancel_;
    QTimer* heldBack_;
    QElapsedTimer sinceShown_;
    int maximum_ = 0;
    int value_ = 0;
    int remaining_ = 0;
};

}  // namespace kvero
