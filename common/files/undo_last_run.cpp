/*
 * Takes back the last run recorded in a program's journal and returns the message the user sees at
 * the end. The journal is read first. When it has entries, interrupted staged work in its output
 * and source folders is recovered and reported before any check. An unreadable or empty journal,
 * or one from another source folder, ends the call without touching files. After the user agrees,
 * UndoRun walks the entries while UndoneMarks records each one taken back.
 */
#include "undo_last_run.h"

#include <QFile>

#include "decode_folder_path.h"
#include "recovery_report.h"
#include "undo_run.h"

namespace kvero {

// Keeps the first `most` lines and counts the rest, e.g. 25 lines with most 20 give 20 lines, then
// "... и ещё 5"; with 20 or fewer, all lines and no tail.
QString FirstLines(const QStringList& lines, int most)
{
    QString text = lines.mid(0, most).join(u'\n');
    if (lines.size() > most) text += QStringLiteral("\n... и ещё %1").arg(lines.size() - most);
    return text;
}

ListingMessage UndoLastRun(const QString& program, const QByteArray& sourceFolder, const JobHost& host)
{
    const QString path = JournalPath(program);
    JournalRead journal = ReadJournal(path);
    if (journal.state == JournalRead::State::Read && !journal.entries.isEmpty()) {
        // An interrupted run or undo in either folder is finished first, so
        // that every file is where the count below finds it.
        StagedRecovery recovered = RecoverStagedFiles(journal.outputFolder);
        // When both folders are the same, it is recovered only once.
        if (journal.sourceFolder != journal.outputFolder)
            recovered.add(RecoverStagedFiles(journal.sourceFolder));
        if (const ListingMessage report = RecoveryReport(recovered); !report.text().isEmpty()) host.show(report);
    }
    if (journal.state == JournalRead::State::Unreadable) {
        return ListingMessage(QStringLiteral("Журнал последней обработки не читается или повреждён:\n%1\n\n"
                                             "Отменить обработку нельзя, ни один файл не тронут.")
                                  .arg(path));
    }
    if (journal.entries.isEmpty())
        return ListingMessage(QStringLiteral("Отменять нечего: последняя обработка уже отменена."));
    // Compared as raw path bytes; the folder is decoded only for display.
    if (journal.sourceFolder != sourceFolder) {
        return ListingMessage(QStringLiteral("Последняя обработка была в папке\n%1\n\n"
                                             "Выберите её исходной папкой, чтобы отменить обработку. "
                                             "Ни один файл не тронут.")
                                  .arg(DecodeFolderPath(journal.sourceFolder)));
    }
    const int count = int(journal.entries.size());
    // Picks the confirmation sentences: the first when some entries are not written files, the
    // second when some are, both for a mix, e.g. count 5 with written 2.
    const qsizetype written = journal.entries.writtenCount();
    QStringList what;
    if (written < count)
        what << QStringLiteral("Переименованные и перенесённые файлы получат прежние имена и папки, "
                               "сделанные копии уйдут в корзину.");
    if (written > 0)
        what << QStringLiteral("Записанный обработкой файл уступит место прежнему, который вернётся из "
                               "корзины, а если прежнего не было, уйдёт в корзину.");
    if (!host.ask(QStringLiteral("Отменить последнюю обработку? Файлов: %1.\n\n").arg(count) + what.join(u' ')))
        return ListingMessage();
    UndoOutcome outcome;
    {
        // The block ends the marks' lifetime before the journal may be removed below.
        UndoneMarks marks(path, journal);
        outcome = UndoRun(journal, marks, host.steps);
    }
    // The journal keeps what is still to be taken back, for another try.
    if (outcome.takenBack == count) QFile::remove(path);
    QString text;
    // Files passed are those taken back plus those left, e.g. 3 and 1 of 10 read "4 из 10".
    if (outcome.stopped)
        text = QStringLiteral("Отмена обработки прервана: пройдено файлов %1 из %2. "
                              "Остальные отменит следующее нажатие Ctrl+Z.\n\n")
                   .arg(outcome.takenBack + outcome.left.size())
                   .arg(count);
    text += QStringLiteral("Отменено файлов: %1 из %2.").arg(outcome.takenBack).arg(count);
    if (!outcome.left.isEmpty())
        text += QStringLiteral("\n\nОставлены как есть (%1; Ctrl+Z попробует снова):\n").arg(outcome.left.size()) +
                FirstLines(outcome.left);
    return ListingMessage(text);
}

}  // namespace kvero
