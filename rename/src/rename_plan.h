#pragma once
#include <QList>
#include <QStringList>

#include "apply_letter_case.h"
#include "convert_translit.h"
#include "rename_operation.h"
#include "run_plan.h"
#include "selected_file.h"

// Everything a renaming run takes from the main window.
struct RenamePlanInput {
    RunOptions options;
    QString searchText;
    QString insertText;
    kvero::LetterCaseOptions letterCase;  // styles taken from `options`
    kvero::TrackNumberTexts trackTexts;
    QString newExtension;
    kvero::TranslitDirection translitDirection = kvero::TranslitDirection::CyrillicToLatin;
    bool useTranslatorDictionary = false;
    QString translatorDictionary;
    QByteArray sourceFolder;  // both the folder's bytes, ending with "/"
    QByteArray outputFolder;
    bool deleteSources = false;  // "Удалить исходные файлы", counted also when hidden
    // The target names are a forecast for the preview; a run leaves them to
    // the write-out, which finds them itself.
    bool withTargetNames = true;
};

// What a run with these options does with the selected files.
struct RenamePlan {
    bool noSearchText = false;  // Replace with an empty search text: the run is refused
    kvero::RunPlan run;         // the files, for every operation but the song list
    QStringList songList;       // the song list's lines, sorted as List1 keeps them
};

// The plan of a renaming run of the `selection` (in list order), with the
// target names the write-out will give from what the output folder holds now
// where the input asks for them. Each selected file is taken only when it is
// planned, so that a large selection is not held beside its plan.
RenamePlan PlanRenameRun(const kvero::SelectedFileSource& selection, const RenamePlanInput& input);
// The same of a selection at hand, each of its names let go of once planned.
RenamePlan PlanRenameRun(QList<kvero::SelectedFile> selection, const RenamePlanInput& input);
