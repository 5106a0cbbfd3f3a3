/*
 * Makes the site-map page in memory, then has CarryOutRun write it as the output file of a run of
 * the map program.
 */
#include "make_site_map.h"

#include <utility>

SiteMap MakeSiteMap(const QList<kvero::SelectedFile>& pages, const MapSettings& settings,
                    const std::function<void(qsizetype done, qsizetype total)>& progress)
{
    SiteMap map{MakeSiteMapPage(ReadSitePages(pages, settings.SourceFolder, progress), settings), {},
                settings.OutputFileName, pages.size()};
    // A page that had the name goes to the trash, and the journal lets an undo bring it back.
    kvero::RunRequest request;
    request.program = QStringLiteral("map");
    // The plan and the output callback capture settings and map by reference, so they refer to
    // this call's objects.
    request.plan = [&settings] {
        kvero::RunPlan plan;
        plan.sourceFolder = settings.SourceFolder;
        plan.outputFolder = settings.OutputFolder;
        return plan;
    };
    request.outputFile = kvero::RunOutputFile{settings.OutputFileName,
                                              [&map](const kvero::RunPlan&, const QList<kvero::TransferResult>&) {
                                                  // The bytes are moved out of map rather than copied,
                                                  // so the page is held only once; map.bytes is empty
                                                  // afterwards.
                                                  return std::exchange(map.bytes, {});
                                              },
                                              std::nullopt};
    map.run = kvero::CarryOutRun(request);
    return map;
}
