/*
 * Builds the message a site-map run ends with. It starts from a headline: a failed write of the
 * page, no page selected, or done. When the page was written, it adds lists of pages that were
 * left out or read in an assumed encoding. Notes about the settings, the journal, a replaced file
 * and recovery are added whether or not the page was written.
 */
#include "site_map_message.h"

#include "recovery_report.h"
#include "write_output_file.h"

namespace {

const QString kDone = QStringLiteral("      Обработка выбранных файлов произведена     ");
const QString kNoneSelected = QStringLiteral("      Не выбран ни один из файлов     ");
const QString kNotWritten = QStringLiteral("      Карта сайта не записана     ");

}  // namespace

QString SettingsFailure(const QString& reason)
{
    return QStringLiteral("Настройки не сохранены: ") + reason;
}

kvero::ListingMessage SiteMapMessage(const SiteMap& map, const QString& settingsError)
{
    const kvero::RunOutcome& run = map.run;
    // A run that holds no output write uses a default-constructed OutputWrite, whose ok and
    // replaced then decide the headline and the replaced-file note.
    const kvero::OutputWrite page = run.outputFile.value_or(kvero::OutputWrite{});
    const bool written = page.ok;
    // A failed write outranks everything, and its headline carries the write error on a second
    // line. Otherwise a pageCount of 0 gives the none-selected headline, and any other count gives
    // the done headline.
    kvero::ListingMessage message(!written ? kNotWritten + u'\n' + page.error : map.pageCount == 0 ? kNoneSelected : kDone);
    // Each list needs both a written page and a non-empty list, so a failed run shows only its
    // error and the notes below.
    if (written && !map.unread.isEmpty())
        message.addList(QStringLiteral("Эти файлы не удалось прочитать, в карту сайта они не вошли:"), map.unread);
    if (written && !map.undeclared.isEmpty())
        message.addList(QStringLiteral("Кодировка этих страниц не известна, они прочитаны как Windows-1251:"),
                        map.undeclared);
    if (written && !map.untold.isEmpty())
        message.addList(QStringLiteral("Кодировка этих страниц не указана и не определена, они прочитаны как "
                                       "Windows-1251:"),
                        map.untold);
    if (written && !map.unknownNames.isEmpty())
        message.addList(QStringLiteral("Имена этих файлов в неизвестной кодировке, в карту сайта они не вошли:"),
                        map.unknownNames);
    // The notes that follow do not depend on `written`: the settings are saved before the job
    // starts, and the journal and recovery belong to the run.
    if (!settingsError.isEmpty())
        message.addText(SettingsFailure(settingsError));
    if (!run.journalError.isEmpty())
        message.addText(QStringLiteral("Журнал обработки не записан, отменить её будет нельзя: ") + run.journalError);
    if (page.replaced)
        message.addText(kvero::ReplacedFileText(map.pageName));
    // The recovery report is appended on every call, as a nested message.
    message.addMessage(kvero::RecoveryReport(run.recovery));
    return message;
}
