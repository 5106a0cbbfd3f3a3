#pragma once
#include <QObject>
#include <QPointer>
#include <atomic>
#include <functional>

#include "job_host.h"
#include "message_box.h"

class QPushButton;
class QThread;
class QTimer;
class QWidget;

namespace kvero {

class FileList;
class ProgressWindow;

// The runs of a program's main window, one at a time. A press of the
// Process button disables it and opens Form2; at the first tick of Timer1, a
// second later, the window gathers the run and it goes to a thread of its
// own while Form2, modal to the window, shows its steps and offers to stop
// it. At its end Form2 closes, the window tells how it went, the file list
// is read again and takes the focus, and the button is enabled. An undo goes
// the same way without the wait.
class RunController : public QObject {
    Q_OBJECT
public:
    // What the window does on its own thread once the job is over and Form2
    // closed: tell the outcome.
    using Ending = std::function<void()>;
    // A job, run on a thread of its own.
    using Job = std::function<Ending(const JobHost& host)>;

    struct Hooks {
        std::function<void()> atClick;  // takes at the press what the run needs
        std::function<Job()> atTick;    // gathers the run when the pass begins
    };

    RunController(QWidget* window, QPushButton* button, FileList* list, MessageIcon icon, Hooks hooks);
    ~RunController() override;

    // Runs `job` at once, as a run's pass, when no run is armed or under way.
    void runNow(Job job);
    bool idle() const;
    // For a job: runs `work` on the window's thread and returns when it ran;
    // false when the window closed meanwhile and `work` was not run.
    bool onWindowThread(const std::function<void()>& work);
    // The window closes: a run not yet begun is dropped, one under way stops
    // after the file in hand and is waited for; nothing more is told.
    void abandon();

private:
    void start();
    void pass();
    void openProgressWindow();
    void launch(Job job);
    void finish();
    void showProgress(qsizetype done, qsizetype total);

    QWidget* window_;
    QPushButton* button_;
    FileList* list_;
    MessageIcon icon_;
    Hooks hooks_;
    QTimer* timer1_;
    QPointer<ProgressWindow> form2_;
    QThread* worker_ = nullptr;
    bool armed_ = false;
    JobHost host_;
    Ending ending_;
    std::atomic<bool> stop_ = false;
    std::atomic<bool> abandoned_ = false;
    // The job's latest step, and whether a showing of one is on its way:
    // steps come far faster than the window shows them.
    std::atomic<qsizetype> done_ = -1;
    std::atomic<qsizetype> total_ = 0;
    std::atomic<bool> stepPosted_ = false;
};

}  // namespace kvero
