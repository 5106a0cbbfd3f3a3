/*
 * Defers recovery to the window's first event-loop pass with a zero-delay single shot, and shows
 * the report only when it has text.
 */
#include "recover_at_start.h"

#include <QTimer>
#include <QWidget>

#include "message_box.h"
#include "recovery_report.h"

namespace kvero {

void RecoverInterruptedRunsAtStart(QWidget& window)
{
    QTimer::singleShot(0, &window, [&window] {
        const ListingMessage report = RecoveryReport(RecoverStagedFiles());
        if (!report.text().isEmpty()) ShowMessage(&window, report);
    });
}

}  // namespace kvero
