#include "apply_insert_replace.h"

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
    qsizetype start = 0;
    for (qsizetype found; (found = baseName.indexOf(searchText, start, Qt::CaseSensitive)) >= 0;) {
        result += QStringView(baseName).mid(start, found - start);
        result += insertText;
        start = found + searchText.size();
    }
    result += QStringView(baseName).mid(start);
    return result;
}
