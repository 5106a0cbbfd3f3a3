#include "apply_insert_replace.h"

#include <algorithm>

QString ApplyInsertReplace(const QString& baseName, InsertKind kind, const QString& searchText,
                           const QString& insertText)
{
    switch (kind) {
    case InsertKind::InsertAtStart:
        return insertText + baseName;
    case InsertKind::InsertAtEnd:
        return baseName + insertText;
    case InsertKind::Replace:
        break;
    }
    if (searchText.isEmpty())
        return baseName;
    QString result;
    // Room for one replacement: the usual case, made without growing.
    result.reserve(baseName.size() + std::max<qsizetype>(0, insertText.size() - searchText.size()));
    qsizetype start = 0;
    // A match that begins or ends inside a character pair would split a
    // character (a search text of half a pair); it is passed over.
    const auto splitsPair = [&baseName](qsizetype at) {
        return at > 0 && at < baseName.size() && baseName[at - 1].isHighSurrogate() && baseName[at].isLowSurrogate();
    };
    for (qsizetype from = start, found; (found = baseName.indexOf(searchText, from, Qt::CaseSensitive)) >= 0;) {
        if (splitsPair(found) || splitsPair(found + searchText.size())) {
            from = found + 1;
            continue;
        }
        result += QStringView(baseName).mid(start, found - start);
        result += insertText;
        start = from = found + searchText.size();
    }
    result += QStringView(baseName).mid(start);
    return result;
}
