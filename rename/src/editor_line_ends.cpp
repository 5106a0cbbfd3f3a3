/*
 * Replaces each CR LF with "\n"; a lone CR or LF stays as it is.
 */
#include "editor_line_ends.h"

namespace kvero {

QString ToEditorLineEnds(const QString& text)
{
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace kvero
