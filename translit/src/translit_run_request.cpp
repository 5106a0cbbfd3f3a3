#include "translit_run_request.h"

kvero::RunRequest TranslitRunRequest(const QList<kvero::SelectedFile>& selection, TranslitPlanInput input)
{
    // The write-out finds the names; the plan's forecast is not needed.
    input.withTargetNames = false;
    kvero::RunRequest request;
    request.program = QStringLiteral("translit");
    request.plan = [selection, input] { return PlanTranslitRun(selection, input).run; };
    const auto linkList = [selection, input](const kvero::RunPlan&, const QList<kvero::TransferResult>& results) {
        // The plan has the files in selection order; only their names are
        // needed here, not a second plan of them.
        QByteArray lines;
        lines.reserve(results.size() * 96);
        for (qsizetype i = 0; i < results.size(); ++i) {
            // A file that reached the output folder gets its link, even when its source could not be removed.
            if (results[i].targetName.isEmpty()) continue;
            const TranslitName name = MakeTranslitName(selection[i].name, input.alphabet, input.lengthLimit);
            lines += PlannedLinkLine(input, name, results[i].clashNumber).toUtf8();
        }
        lines += "\r\n";
        return lines;
    };
    // The list takes the place of whatever has its name (which then goes to
    // the trash), so a processed file must never get it: a new empty list
    // holds the name until the list is written.
    request.outputFile = kvero::RunOutputFile{kLinkListName, linkList, QByteArray("\r\n")};
    return request;
}
