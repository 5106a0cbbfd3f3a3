#include "translit_run_request.h"

kvero::RunRequest TranslitRunRequest(const QList<kvero::SelectedFile>& selection, TranslitPlanInput input)
{
    // The write-out finds the names; the plan's forecast is not needed.
    input.withTargetNames = false;
    kvero::RunRequest request;
    request.program = QStringLiteral("translit");
    request.plan = [selection, input] { return PlanTranslitRun(selection, input).run; };
    const auto linkList = [selection, input](const kvero::RunPlan&, const QList<kvero::TransferResult>& results) {
        const QList<TranslitName> names = PlanTranslitRun(selection, input).names;
        QString lines;
        for (qsizetype i = 0; i < results.size(); ++i) {
            // A file that reached the output folder gets its link, even when its source could not be removed.
            if (!results[i].targetName.isEmpty())
                lines += PlannedLinkLine(input, names[i], results[i].clashNumber);
        }
        return (lines + QStringLiteral("\r\n")).toUtf8();
    };
    // The list takes the place of whatever has its name (which then goes to
    // the trash), so a processed file must never get it: a new empty list
    // holds the name until the list is written.
    request.outputFile = kvero::RunOutputFile{kLinkListName, linkList, QByteArray("\r\n")};
    return request;
}
