#include "progress_window.h"

#include <QApplication>
#include <QFontMetrics>
#include <QProgressBar>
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
    // it as the font of its own title bars. The close box and the frame's
    // edges need about three text heights more.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(runningCaption(99999)) + 3 * metrics.height();
}

QString ProgressWindow::openingCaption() { return kCaptionStart; }

QString ProgressWindow::runningCaption(int remaining)
{
    return kCaptionStart + u' ' + QString::number(remaining) + QStringLiteral(" файлов");
}

ProgressWindow::ProgressWindow(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      bar_(new QProgressBar(this))
{
    setObjectName(QStringLiteral("Form2"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(openingCaption());
    bar_->setObjectName(QStringLiteral("ProgressBar1"));
    bar_->setValue(0);  // empty until the run's first file
    bar_->setTextVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar_);
    // Wide enough for the whole caption, one bar high.
    setFixedSize(captionWidth(), 32);
    CentreOnScreen(this);
}

void ProgressWindow::setProgress(int maximum, int value, int remaining)
{
    // The bar repaints itself at once for every visible step of its own; the
    // window paints it here instead, at most once per frame.
    bar_->setUpdatesEnabled(false);
    bar_->setMaximum(maximum);
    bar_->setValue(value);
    bar_->setUpdatesEnabled(true);
    setWindowTitle(runningCaption(remaining));
    constexpr qint64 kFrameMs = 16;
    if (remaining == 0 || !sincePaint_.isValid() || sincePaint_.elapsed() >= kFrameMs) {
        repaint();
        sincePaint_.start();
    }
}

}  // namespace kvero
