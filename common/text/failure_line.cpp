/*
 * Joins the file's visible name and the reason with " - ".
 */
#include "failure_line.h"

#include "visible_name.h"

namespace kvero {

QString FailureLine(const QString& fileName, const QString& reason)
{
    return QStringLiteral("%1 - %2").arg(VisibleName(fileName), reason);
}

}  // namespace kvero
