#include "file_list.h"

#include "name_collator.h"

#include <QDir>
#include <QSet>
#include <algorithm>
#include <vector>

namespace kvero {

FileList::FileList(QWidget* parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("File1"));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformItemSizes(true);
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { selectAll(); });
}

void FileList::setPath(const QString& folder)
{
    if (folder == path_) return;
    path_ = folder;
    refresh();
    emit pathChanged();
}

void FileList::refresh()
{
    // No folder yet: nothing to show (QDir would read the working folder).
    if (path_.isEmpty()) {
        clear();
        return;
    }
    const QStringList names = QDir(path_).entryList(QDir::Files, QDir::NoSort);
    const QCollator collator = NameCollator(true);
    // One sort key per name instead of a collation per comparison.
    std::vector<std::pair<QCollatorSortKey, qsizetype>> keys;
    keys.reserve(names.size());
    for (qsizetype i = 0; i < names.size(); ++i) keys.emplace_back(collator.sortKey(names[i]), i);
    std::sort(keys.begin(), keys.end(), [&names](const auto& a, const auto& b) {
        const int c = a.first.compare(b.first);
        return c != 0 ? c < 0 : names[a.second] < names[b.second];
    });
    QStringList sorted;
    sorted.reserve(names.size());
    for (const auto& key : keys) sorted << names[key.second];
    clear();
    addItems(sorted);
}

QList<FileList::Entry> FileList::selectedEntries() const
{
    QList<Entry> entries;
    for (int i = 0; i < count(); ++i)
        if (item(i)->isSelected()) entries.append({i, item(i)->text()});
    return entries;
}

void FileList::selectNames(const QStringList& names)
{
    clearSelection();
    const QSet<QString> wanted(names.begin(), names.end());
    QListWidgetItem* first = nullptr;
    for (int i = 0; i < count(); ++i) {
        if (!wanted.contains(item(i)->text()))
            continue;
        item(i)->setSelected(true);
        if (!first)
            first = item(i);
    }
    if (first) {
        setCurrentItem(first, QItemSelectionModel::NoUpdate);
        scrollToItem(first);
    }
}

int FileList::selectedCount() const
{
    return int(selectedItems().size());
}

}  // namespace kvero
