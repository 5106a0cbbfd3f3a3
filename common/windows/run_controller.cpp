#include "run_controller.h"

#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <future>
#include <memory>
#include <utility>

#include "confirm_box.h"
#include "file_list.h"
#include "progress_window.h"

namespace kvero {

RunController::RunController(QWidget* window, QPushButton* button, FileList* list, MessageIcon icon, Hooks hooks)
    : QObject(window), window_(window), button_(button), list_(list), icon_(icon), hooks_(std::move(hooks)),
      timer1_(new QTimer(this))
{
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(1000);
    // A coarse timer may fire up to 5 % late: the wait is meant to be a second.
    timer1_->setTimerType(Qt::PreciseTimer);
    timer1_->setSingleShot(true);
    connect(timer1_, &QTimer::timeout, this, &RunController::pass);
    if (button_) connect(button_, &QPushButton::clicked, this, &RunController::start);

    host_.steps.progress = [this](qsizetype done, qsizetype total) {
        total_ = total;
        done_ = done;
        // The step posted is shown as it was: the first file's always is.
        if (!stepPosted_.exchange(true))
            QMetaObject::invokeMethod(this, [this, done, total] { showProgress(done, total); }, Qt::QueuedConnection);
    };
    host_.steps.stopRequested = [this] { return stop_.load(); };
    host_.confirm = [this](const QString& question) {
        bool yes = false;
        return onWindowThread([&] { yes = AskConfirmation(window_, question); }) && yes;
    };
    host_.tell = [this](const ListingMessage& message) {
        onWindowThread([&] { ShowMessage(window_, message, icon_); });
    };
}

// The window's controls may be gone already: the job is only waited for.
RunController::~RunController()
{
    if (!worker_) return;
    abandoned_ = true;
    stop_ = true;
    worker_->wait();
    delete worker_;
}

bool RunController::idle() const { return !armed_ && !worker_; }

void RunController::start()
{
    if (!idle()) return;
    armed_ = true;
    stop_ = false;
    if (button_) button_->setEnabled(false);
    // The second's wait counts from the click: what the click does falls within it.
    timer1_->start();
    if (hooks_.atClick) hooks_.atClick();
    openProgressWindow();
}

// A tick that falls due while a pass or its end message is under way starts nothing.
void RunController::pass()
{
    if (!armed_) return;
    armed_ = false;
    timer1_->stop();
    launch(hooks_.atTick());
}

void RunController::runNow(Job job)
{
    if (!idle()) return;
    stop_ = false;
    if (button_) button_->setEnabled(false);
    openProgressWindow();
    launch(std::move(job));
}

void RunController::openProgressWindow()
{
    form2_ = new ProgressWindow(window_);
    // The main window takes no input while its files are worked on.
    form2_->setWindowModality(Qt::WindowModal);
    form2_->holdOpen(true);
    connect(form2_, &ProgressWindow::stopRequested, this, [this] { stop_ = true; });
    form2_->show();
}

// A stop asked for in the second before the pass holds: the pass stops before its first file.
void RunController::launch(Job job)
{
    abandoned_ = false;
    done_ = -1;
    stepPosted_ = false;
    worker_ = QThread::create([this, job = std::move(job)] { ending_ = job(host_); });
    connect(worker_, &QThread::finished, this, [this, thread = worker_] {
        if (worker_ == thread) finish();
    });
    worker_->start();
}

bool RunController::onWindowThread(const std::function<void()>& work)
{
    auto ran = std::make_shared<std::promise<void>>();
    std::future<void> done = ran->get_future();
    QMetaObject::invokeMethod(
        this,
        [this, ran, work] {
            if (!abandoned_) work();
            ran->set_value();
        },
        Qt::QueuedConnection);
    // Not a blocking call: the window's thread may be waiting for this one
    // to end, when its window closes.
    while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
        if (abandoned_) return false;
    return !abandoned_;
}

void RunController::showProgress(qsizetype done, qsizetype total)
{
    stepPosted_ = false;
    if (form2_ && done >= 0) form2_->setProgress(int(total), int(done) + 1, int(total - done) - 1);
}

void RunController::finish()
{
    worker_->wait();
    delete std::exchange(worker_, nullptr);
    // The last step, which the window may not have been shown yet.
    showProgress(done_, total_);
    if (form2_) {
        form2_->holdOpen(false);
        form2_->close();
        delete form2_;
    }
    if (const Ending ending = std::exchange(ending_, {}); ending && !abandoned_) ending();
    if (abandoned_) return;
    list_->refresh();
    if (button_) button_->setEnabled(true);
    // The button lost the focus while it was disabled; Enter must not reach "Помощь" now.
    list_->setFocus();
}

void RunController::abandon()
{
    timer1_->stop();
    armed_ = false;
    if (worker_) {
        abandoned_ = true;
        stop_ = true;
        worker_->wait();
        finish();
    } else if (form2_) {
        form2_->holdOpen(false);
        form2_->close();
    }
    if (button_) button_->setEnabled(true);
}

}  // namespace kvero
