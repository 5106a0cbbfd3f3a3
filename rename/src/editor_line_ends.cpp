#include "editor_line_ends.h"

namespace kvero {

QString ToEditorLineEnds(const QString& text)
{
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString FromEditorLineEnds(const QString& editorText)
{
    return QString(editorText).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

}  // namespace kvero
