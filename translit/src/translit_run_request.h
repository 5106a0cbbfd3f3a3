#pragma once
#include <QList>

#include "carry_out_run.h"
#include "selected_file.h"
#include "translit_plan.h"

// The run of a transliteration of the `selection`: its files, and the link
// list of those that reached the output folder, under the numbers they got.
kvero::RunRequest TranslitRunRequest(const QList<kvero::SelectedFile>& selection, TranslitPlanInput input);
