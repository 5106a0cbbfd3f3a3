#include "progress_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "window_frame.h"

namespace kvero {

namespace {
const QString kCaptionStart =
    QStringLiteral("                           Наберитесь терпения. Идёт обработка файлов. Осталось -");
}

int ProgressWindow::captionWidth()
{
    // Title bars draw their text bold, in the desktop's title font; Qt knows
    // it as the font of its own title bars. Window managers put up to four
    // buttons (icon, minimise, maximise, close) and their padding beside it
    // whatever the window asks for, and cut the text short where that does
    // not fit: about eight text heights more.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(runningCaption(99999)) + 8 * metrics.height();
}

QString ProgressWindow::openingCaption() { return kCaptionStart; }

QString ProgressWindow::runningCaption(int remaining)
{
    return kCaptionStart + u' ' + QString::number(remaining) + QStringLiteral(" файлов");
}

ProgressWindow::ProgressWindow(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      bar_(new QProgressBar(this)),
      cancel_(new QPushButton(QStringLiteral("Отмена"), this)),
      heldBack_(new QTimer(this))
{
    setObjectName(QStringLiteral("Form2"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(openingCaption());
    bar_->setObjectName(QStringLiteral("ProgressBar1"));
    bar_->setValue(0);  // empty until the run's first file
    bar_->setTextVisible(false);
    cancel_->setObjectName(QStringLiteral("CancelButton"));
    cancel_->setAccessibleName(cancel_->text());
    cancel_->setAutoDefault(false);
    connect(cancel_, &QPushButton::clicked, this, &ProgressWindow::requestStop);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->setSpacing(6);
    layout->addWidget(bar_, 1);
    layout->addWidget(cancel_, 0, Qt::AlignHCenter);
    // Wide enough for the whole caption: the bar as high as before, the
    // button under it.
    constexpr int kBarHeight = 32;
    setFixedSize(captionWidth(), kBarHeight + layout->spacing() + cancel_->sizeHint().height() +
                                     layout->contentsMargins().bottom());
    CentreOnScreen(this);
    // 25 times a second looks smooth; each showing waits on the X server
    // and the window manager, and at every frame (16 ms) it took a tenth of
    // a pass over many files.
    constexpr int kShowingMs = 40;
    heldBack_->setSingleShot(true);
    heldBack_->setInterval(kShowingMs);
    connect(heldBack_, &QTimer::timeout, this, &ProgressWindow::showProgress);
}

void ProgressWindow::setProgress(int maximum, int value, int remaining)
{
    maximum_ = maximum;
    value_ = value;
    remaining_ = remaining;
    if (remaining == 0 || !sinceShown_.isValid() || sinceShown_.elapsed() >= heldBack_->interval()) {
        showProgress();
    } else if (!heldBack_->isActive()) {
        heldBack_->start();
    }
}

void ProgressWindow::requestStop()
{
    // Pressed once: the job stops after the file in hand.
    cancel_->setEnabled(false);
    emit stopRequested();
}

void ProgressWindow::closeEvent(QCloseEvent* event)
{
    if (!held_) return QWidget::closeEvent(event);
    event->ignore();
    requestStop();
}

void ProgressWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        requestStop();
    else
        QWidget::keyPressEvent(event);
}

void ProgressWindow::showProgress()
{
    heldBack_->stop();
    // The bar would repaint itself at once for every step of its own; it is
    // painted here instead, together with the title.
    bar_->setUpdatesEnabled(false);
    bar_->setMaximum(maximum_);
    bar_->setValue(value_);
    bar_->setUpdatesEnabled(true);
    setWindowTitle(runningCaption(remaining_));
    repaint();
    sinceShown_.start();
}

}  // namespace kvero
