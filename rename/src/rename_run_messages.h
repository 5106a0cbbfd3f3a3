#pragma once
#include <QList>
#include <QString>

#include "carry_out_run.h"
#include "message_box.h"

// The end message of a pass that had no file to work on.
inline const QString kNothingSelected = QStringLiteral("      Не выбран ни один из файлов     ");

// The messages a renaming run ends with, in the order they are shown: what
// the recovery of earlier runs did, when it did anything, then how the run went.
QList<kvero::ListingMessage> RenameRunMessages(const kvero::RunOutcome& outcome);
