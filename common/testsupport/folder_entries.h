#pragma once
#include <QDir>
#include <QStringList>

namespace testsupport {

// The names in `folder` of the `kinds` of entry asked for, hidden ones
// included (a run's staging folder and records are hidden), sorted by name.
inline QStringList FolderEntries(const QString& folder, QDir::Filters kinds = QDir::Files,
                                 QDir::SortFlags order = QDir::Name)
{
    return QDir(folder).entryList(kinds | QDir::Hidden | QDir::NoDotAndDotDot, order);
}

}  // namespace testsupport
