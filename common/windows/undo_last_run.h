#pragma once
#include <QString>

#include "message_box.h"

class QWidget;

namespace kvero {

// "Отменить последнюю обработку": reads `program`'s journal, asks the user
// with the count of files, takes the run back and tells how it went. A
// journal that cannot be read, or of a run whose source folder is not
// `sourceFolder`, moves nothing. Interrupted runs and undos of its folders
// are finished first. The journal keeps the files that were not taken back,
// so that a second undo tries them again. Returns true when files were
// looked at.
bool UndoLastRun(QWidget* window, const QString& program, const QByteArray& sourceFolder, MessageIcon icon);

// `lines` for a message: the first `most` of them, then how many more there are.
QString FirstLines(const QStringList& lines, int most = 20);

}  // namespace kvero
