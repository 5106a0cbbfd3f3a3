#pragma once
// A file list's rows as a test reads, selects and clicks them.
#include <QItemSelectionModel>
#include <QStringList>

#include "file_list.h"

namespace testsupport {

inline QString ListedName(const kvero::FileList& list, int row)
{
    return list.model()->index(row, 0).data().toString();
}

inline QStringList ListedNames(const kvero::FileList& list)
{
    QStringList names;
    for (int row = 0; row < list.count(); ++row) names << ListedName(list, row);
    return names;
}

// Adds the row to the selection, as a Ctrl+click would.
inline void SelectRow(kvero::FileList& list, int row)
{
    list.selectionModel()->select(list.model()->index(row, 0), QItemSelectionModel::Select);
}

inline QRect RowRect(const kvero::FileList& list, int row)
{
    return list.visualRect(list.model()->index(row, 0));
}

}  // namespace testsupport
