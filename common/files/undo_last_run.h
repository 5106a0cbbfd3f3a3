#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "job_host.h"
#include "listing_message.h"

namespace kvero {

// "Отменить последнюю обработку": reads `program`'s journal, asks the user
// through `host` with the count of files, takes the run back and says how it
// went. A journal that cannot be read, or of a run whose source folder is not
// `sourceFolder`, moves nothing. Interrupted runs and undos of its folders
// are finished first, and what that did is told at once. The journal keeps
// the files that were not taken back (nor reached, when the undo was told to
// stop), so that a second undo tries them again. Returns what the user is
// told at its end; nothing when the user answered no.
ListingMessage UndoLastRun(const QString& program, const QByteArray& sourceFolder, const JobHost& host);

// `lines` for a message: the first `most` of them, then how many more there are.
QString FirstLines(const QStringList& lines, int most = 20);

}  // namespace kvero
