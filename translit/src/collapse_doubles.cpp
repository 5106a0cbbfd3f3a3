#include "collapse_doubles.h"

QString CollapseDoubles(const QString& text, QChar c)
{
    QString result;
    result.reserve(text.size());
    for (const QChar ch : text) {
        if (ch == c && result.endsWith(c))
            continue;
        result.append(ch);
    }
    return result;
}
