#pragma once
#include <QList>
#include <QStringList>

#include "run_plan.h"
#include "selected_file.h"
#include "translit_alphabet.h"
#include "translit_name.h"

// The link list the run writes into the output folder.
inline const QString kLinkListName = QStringLiteral("kod.txt");

// Everything a transliteration run takes from the main window.
struct TranslitPlanInput {
    QByteArray sourceFolder;  // both the folder's bytes, ending with "/"
    QByteArray outputFolder;
    bool renameSwitch = true;  // Check1 "Переименовать"
    TranslitAlphabet alphabet;
    int lengthLimit = 30;
    QString prefixCode;
    QString siteFolder;
    // The target names and link lines are a forecast for the preview; a run
    // leaves them to the write-out, which finds them itself.
    bool withTargetNames = true;
};

// What a run with these settings does with the selected files.
struct TranslitPlan {
    kvero::RunPlan run;
    QList<TranslitName> names;  // one per file of `run`
    QStringList linkLines;      // the lines of kod.txt, without their CR LF
};

// The plan of a transliteration run of the `selection` (in list order), with
// the target names the write-out will give from what the output folder holds
// now (kod.txt counts as taken, since the run writes it before any file) where
// the input asks for them. Each selected name is let go of once it is planned.
TranslitPlan PlanTranslitRun(QList<kvero::SelectedFile> selection, const TranslitPlanInput& input);

// The link line of one planned file that got the clash number `clashNumber`.
QString PlannedLinkLine(const TranslitPlanInput& input, const TranslitName& name, int clashNumber);
