/*
 * Builds the plan of a transliteration run. Each selected file gets a web name from the alphabet
 * rows and a copy or move entry in the run plan. When target names are asked for, it also gets a
 * clash-numbered target and a link line. The output folder's taken names are requested before the
 * files are named and awaited only after all of them are planned.
 */
#include "translit_plan.h"

#include <QFile>
#include <utility>

#include "make_link_line.h"

QString PlannedLinkLine(const TranslitPlanInput& input, const TranslitName& name, int clashNumber)
{
    return MakeLinkLine(input.prefixCode, input.siteFolder, name.webName, clashNumber, name.extension,
                        name.linkText, name.hasDot);
}

TranslitPlan PlanTranslitRun(QList<kvero::SelectedFile> selection, const TranslitPlanInput& input)
{
    TranslitPlan plan;
    kvero::RunPlan& run = plan.run;
    run.sourceFolder = input.sourceFolder;
    run.outputFolder = input.outputFolder;
    run.clashFormat = kTranslitClashFormat;
    // Stays an empty future, never waited on, when no target names are asked for; the early return
    // below keeps get() from being called on it.
    std::future<kvero::PackedNames> ahead;
    if (input.withTargetNames) ahead = kvero::TakenNamesAhead(input.outputFolder);
    // Files are moved only when source and output are the same folder and the rename switch is on;
    // in every other case they are copied.
    const bool move = input.sourceFolder == input.outputFolder && input.renameSwitch;
    run.files.reserve(selection.size());
    plan.names.reserve(selection.size());
    const TranslitRows rows(input.alphabet);
    for (kvero::SelectedFile& entry : selection) {
        const TranslitName name = MakeTranslitName(entry.name, rows, input.lengthLimit);
        run.files << kvero::PlanFile(entry.position, std::exchange(entry.name, {}), std::move(entry.rawName),
                                     {name.webName, name.extension, name.hasDot},
                                     move ? kvero::TransferMode::Move : kvero::TransferMode::Copy, entry.encoding);
        plan.names << name;
    }
    if (!input.withTargetNames) return plan;
    kvero::PackedNames taken = ahead.get();
    // The link list's own name is added as taken, so no planned file can be given it.
    if (const QByteArray list = QFile::encodeName(kLinkListName); !taken.contains(list)) taken.add(list);
    kvero::AssignTargetNames(run, std::move(taken));
    for (qsizetype i = 0; i < run.files.size(); ++i) {
        // Files left without a target name get no line; chopped(2) drops the CR LF that ends each
        // made line.
        if (!run.files[i].targetName.isEmpty())
            plan.linkLines << PlannedLinkLine(input, plan.names[i], run.files[i].clashNumber).chopped(2);
    }
    return plan;
}
