/*
 * Turns a StagedRecovery into the message shown to the user: each of its five lists that holds
 * lines becomes one headed list, in a fixed order, with every line passed through VisibleName
 * first.
 */
#include "recovery_report.h"

#include "visible_name.h"

namespace kvero {

ListingMessage RecoveryReport(const StagedRecovery& recovery)
{
    ListingMessage report;
    auto add = [&](const QString& heading, const QStringList& lines) {
        // An empty list adds no heading, so a recovery whose lists are all empty adds no list to
        // the report.
        if (lines.isEmpty()) return;
        QStringList shown;
        for (const QString& line : lines) shown << VisibleName(line);
        report.addList(heading, shown);
    };
    add(QStringLiteral("Файлы, оставшиеся от прерванной обработки, возвращены в выходную папку:"),
        recovery.returned);
    add(QStringLiteral("Неполные копии прерванной обработки (исходных файлов больше нет) сохранены под именами:"),
        recovery.incomplete);
    add(QStringLiteral("Перенос прерванной обработки не завершён, файл есть в двух местах (копия - исходный):"),
        recovery.unfinished);
    add(QStringLiteral("Файлы, оставшиеся от прерванной обработки, не удалось вернуть в выходную папку:"),
        recovery.left);
    add(QStringLiteral("В папке есть чужая папка промежуточных файлов; она не тронута:"), recovery.foreign);
    return report;
}

}  // namespace kvero
