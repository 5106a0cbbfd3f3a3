#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

#include "run_journal.h"

namespace kvero {

struct OutputWrite {
    bool ok = false;
    QString error;                     // why nothing was written, in Russian
    bool replaced = false;  // a file that had the name went to the trash
};

// Writes `data` as the file `name` of the run's output folder `folder`,
// whole or not at all: into a new file of that folder, which takes the name
// once complete. A file that had the name goes to the desktop trash, unless
// it is `own` (one this run put there), and `journal` records both, so that
// an undo can bring it back. Nothing but a regular file is replaced; when
// nothing is written, what had the name stays where it was.
OutputWrite WriteOutputFile(const QByteArray& folder, const QString& name, const QByteArray& data,
                            RunJournal& journal, std::optional<FileIdentity> own = std::nullopt,
                            FileOps& ops = SystemFileOps());

// The end message's line for a file `name` that a run sent to the trash.
QString ReplacedFileText(const QString& name);

}  // namespace kvero
