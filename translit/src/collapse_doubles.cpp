#include "collapse_doubles.h"

QString CollapseDoubles(const QString& text, QChar c)
{
    // Written through a pointer: appending costs a call per character.
    QString result(text.size(), Qt::Uninitialized);
    QChar* const begin = result.data();
    QChar* out = begin;
    for (const QChar ch : text) {
        if (ch != c || out == begin || out[-1] != c)
            *out++ = ch;
    }
    result.truncate(out - begin);
    return result;
}
