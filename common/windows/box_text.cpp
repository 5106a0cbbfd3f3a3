/*
 * Turns the document's paragraph and line separators into LF, then expands each LF to CR LF.
 */
#include "box_text.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace kvero {

QString BoxText(const QPlainTextEdit* box)
{
    QString text = box->document()->toRawText();
    for (QChar& c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
    }
    return text.replace(u'\n', QStringLiteral("\r\n"));
}

}  // namespace kvero
