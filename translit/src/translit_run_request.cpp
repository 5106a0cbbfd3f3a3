#include "translit_run_request.h"

#include <memory>

kvero::RunRequest TranslitRunRequest(const QList<kvero::SelectedFile>& selection, TranslitPlanInput input)
{
    // The write-out finds the names; the plan's forecast is not needed.
    input.withTargetNames = false;
    kvero::RunRequest request;
    request.program = QStringLiteral("translit");
    // The link list takes the names the plan worked out for the files that
    // ran (in selection order, as the plan has them) rather than working
    // each out again.
    const auto names = std::make_shared<QList<TranslitName>>();
    request.plan = [selection, input, names] {
        TranslitPlan plan = PlanTranslitRun(selection, input);
        *names = std::move(plan.names);
        return std::move(plan.run);
    };
    const auto linkList = [input, names](const kvero::RunPlan&, const QList<kvero::TransferResult>& results) {
        QByteArray lines;
        lines.reserve(results.size() * 96);
        for (qsizetype i = 0; i < results.size(); ++i) {
            // A file that reached the output folder gets its link, even when its source could not be removed.
            if (results[i].targetBytes.isEmpty()) continue;
            lines += PlannedLinkLine(input, names->at(i), results[i].clashNumber).toUtf8();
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
