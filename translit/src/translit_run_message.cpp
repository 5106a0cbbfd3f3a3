/*
 * Turns a run's outcome into one listing message. It starts with a headline chosen by priority,
 * then lists the unprocessed files. It ends with the link list's write result and the recovery
 * report of earlier runs.
 */
#include "translit_run_message.h"

#include "recovery_report.h"
#include "translit_plan.h"
#include "write_output_file.h"

namespace {

const QString DoneText = QStringLiteral("      Обработка выбранных файлов произведена     ");
const QString PartlyDoneText = QStringLiteral("      Обработка выбранных файлов произведена не полностью     ");
const QString NoneSelectedText = QStringLiteral("      Не выбран ни один из файлов     ");

}  // namespace

kvero::ListingMessage TranslitRunMessage(const kvero::RunOutcome& outcome)
{
    QStringList failures = outcome.failures;
    // A journal that could not be written counts as a failure, so the headline becomes the partial
    // one.
    if (!outcome.journalError.isEmpty())
        failures << QStringLiteral("журнал обработки не записан, отменить её будет нельзя: ") + outcome.journalError;
    const QString stopped = kvero::StoppedRunText(outcome);
    // Headline priority: nothing selected, then a stopped-run text, then full or partial success
    // depending on whether any failure exists.
    kvero::ListingMessage message(outcome.fileCount == 0 ? NoneSelectedText
                                  : !stopped.isEmpty()   ? stopped
                                  : failures.isEmpty()   ? DoneText
                                                         : PartlyDoneText);
    if (!failures.isEmpty())
        message.addList(QStringLiteral("Не обработаны файлы:"), failures);
    // A run without an output write record is treated as an empty one: no error and nothing
    // replaced.
    const kvero::OutputWrite list = outcome.outputFile.value_or(kvero::OutputWrite{});
    if (!list.error.isEmpty())
        message.addText(QStringLiteral("Список ссылок не записан: ") + list.error);
    if (list.replaced)
        message.addText(kvero::ReplacedFileText(kLinkListName));
    message.addMessage(kvero::RecoveryReport(outcome.recovery));
    return message;
}
