/*
 * Works out what a renaming run does with the selection. NewName gives one file's target parts
 * under the chosen operation. PlanRenameRun first refuses Replace with an empty search text. For
 * the song list it builds sorted lines; for every other operation it plans each file into a
 * RunPlan and can forecast target names from the output folder's current names. The QList overload
 * wraps the list as a source whose entries are moved out.
 */
#include "rename_plan.h"

#include <algorithm>
#include <utility>

#include "apply_insert_replace.h"
#include "apply_track_numbers.h"
#include "artist_title.h"
#include "format_song_list_line.h"
#include "name_collator.h"
#include "rename_item.h"
#include "replace_extension.h"

namespace {

// The new name of one file under the chosen operation (not the song list).
kvero::FileNameParts NewName(const RenameItem& item, const RenamePlanInput& input)
{
    // The target starts as the unchanged name, so each case overwrites only the parts it changes;
    // SongList leaves it as it is.
    kvero::FileNameParts target{item.baseName, item.extension, item.hasDot};
    const RunOptions& options = input.options;
    switch (options.operation) {
    case RenameOperation::InsertReplace:
        target.baseName = ApplyInsertReplace(item.baseName, options.insertKind, input.searchText, input.insertText);
        break;
    case RenameOperation::LetterCase: {
        // The styles stored in RunOptions override those of the letter-case input.
        kvero::LetterCaseOptions letterCase = input.letterCase;
        letterCase.artistStyle = options.artistStyle;
        letterCase.titleStyle = options.titleStyle;
        const kvero::ArtistTitle parts = kvero::SplitArtistTitle(item.baseName);
        target.baseName = kvero::ApplyLetterCase(parts.artist, parts.title, letterCase);
        break;
    }
    case RenameOperation::TrackNumbers:
        target.baseName =
            kvero::ApplyTrackNumbers(item.baseName, item.listPosition, options.trackMode, input.trackTexts);
        break;
    case RenameOperation::ChangeExtension:
        target = kvero::ReplaceExtension(target, input.newExtension);
        break;
    case RenameOperation::TranslitConversion:
        target.baseName = kvero::ConvertTranslit(item.baseName, input.translitDirection,
                                                 input.useTranslatorDictionary, input.translatorDictionary);
        break;
    case RenameOperation::SongList:
        break;
    }
    return target;
}

}  // namespace

RenamePlan PlanRenameRun(QList<kvero::SelectedFile> selection, const RenamePlanInput& input)
{
    kvero::SelectedFileSource source;
    source.count = selection.size();
    // Each call moves element i out of the captured list, so each index must be read once; the
    // list lives on this overload's stack until the inner call returns.
    source.at = [&selection](qsizetype i) { return std::move(selection[i]); };
    return PlanRenameRun(source, input);
}

RenamePlan PlanRenameRun(const kvero::SelectedFileSource& selection, const RenamePlanInput& input)
{
    RenamePlan plan;
    const RunOptions& options = input.options;
    // Only Replace needs a search text; the insert kinds plan normally with an empty one.
    if (options.operation == RenameOperation::InsertReplace && options.insertKind == InsertKind::Replace &&
        input.searchText.isEmpty()) {
        plan.noSearchText = true;
        return plan;
    }
    if (options.operation == RenameOperation::SongList) {
        for (qsizetype i = 0; i < selection.count; ++i) {
            const kvero::SelectedFile entry = selection.at(i);
            const RenameItem item = MakeRenameItem(entry.position, entry.name);
            const kvero::ArtistTitle parts = kvero::SplitArtistTitle(item.baseName);
            plan.songList << kvero::FormatSongListLine(parts.artist, parts.title, item.listPosition,
                                                       options.songListKey);
        }
        // Lines that compare equal keep the order of the file list.
        const QCollator collator = kvero::NameCollator(false);
        std::stable_sort(plan.songList.begin(), plan.songList.end(),
                         [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
        return plan;
    }
    std::future<kvero::PackedNames> taken;
    // The output folder's names are requested before the loop and waited on only after it, at
    // AssignTargetNames.
    if (input.withTargetNames) taken = kvero::TakenNamesAhead(input.outputFolder);
    kvero::RunPlan& run = plan.run;
    run.sourceFolder = input.sourceFolder;
    run.outputFolder = input.outputFolder;
    run.clashFormat = kvero::ClashFormat::Spaced;
    // Files are copied only when the output folder differs and the sources are kept: source "a/",
    // output "b/" and deleteSources false give Copy; the same folder always gives Move.
    const bool copy = input.outputFolder != input.sourceFolder && !input.deleteSources;
    run.files.reserve(selection.count);
    for (qsizetype i = 0; i < selection.count; ++i) {
        kvero::SelectedFile entry = selection.at(i);
        const RenameItem item = MakeRenameItem(entry.position, entry.name);
        const kvero::PlannedFile file =
            kvero::PlanFile(entry.position, std::exchange(entry.name, {}), std::move(entry.rawName),
                            NewName(item, input), copy ? kvero::TransferMode::Copy : kvero::TransferMode::Move,
                            entry.encoding);
        // A large folder's names are not held a second time.
        if (selection.nameAt)
            run.files.append(file, selection.names, selection.nameAt(i));
        else
            run.files.append(file);
    }
    // The forecast names are assigned only after every file is in the run.
    if (input.withTargetNames) kvero::AssignTargetNames(run, taken.get());
    return plan;
}
