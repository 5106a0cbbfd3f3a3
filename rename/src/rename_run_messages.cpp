/*
 * Turns a run's outcome into the messages shown afterwards. A non-empty recovery report comes
 * first. Then exactly one status message follows: nothing selected, a stopped run with its
 * failures, a list of failures, or done. A journal error counts as a failure, so on its own it
 * yields the "not all processed" message.
 */
#include "rename_run_messages.h"

#include "recovery_report.h"

namespace {

const QString kDone = QStringLiteral("      Обработка выбранных файлов произведена     ");
const QString kNotAllProcessed =
    QStringLiteral("      Не удалось обработать некоторые из выбранных файлов:     ");

}  // namespace

QList<kvero::ListingMessage> RenameRunMessages(const kvero::RunOutcome& outcome)
{
    QList<kvero::ListingMessage> messages;
    if (const kvero::ListingMessage report = kvero::RecoveryReport(outcome.recovery); !report.text().isEmpty())
        messages << report;
    QStringList failures = outcome.failures;
    if (!outcome.journalError.isEmpty())
        failures << QStringLiteral("Журнал обработки не записан, отменить её будет нельзя: ") + outcome.journalError;
    // The empty run is checked before the stop and failure cases, so its message carries no list.
    if (outcome.fileCount == 0) {
        messages << kvero::ListingMessage(kNothingSelected);
    } else if (const QString stopped = kvero::StoppedRunText(outcome); !stopped.isEmpty()) {
        kvero::ListingMessage message(stopped);
        if (!failures.isEmpty()) message.addList(QStringLiteral("Не обработаны файлы:"), failures);
        messages << message;
    } else if (!failures.isEmpty()) {
        kvero::ListingMessage message(kNotAllProcessed);
        // The message text already introduces the list, so the list gets no heading of its own.
        message.addList({}, failures);
        messages << message;
    } else {
        messages << kvero::ListingMessage(kDone);
    }
    return messages;
}
