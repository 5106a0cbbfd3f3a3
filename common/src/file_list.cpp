#include "file_list.h"

#include "name_collator.h"

#include <QDir>
#include <QHelpEvent>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <algorithm>
#include <vector>

namespace kvero {

namespace {

// Shows an entry's whole name as its tooltip: a long name is cut in the list.
// Asked for when the tooltip is due, so the entries carry nothing extra.
class WholeNameTips : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override
    {
        if (event->type() != QEvent::ToolTip || !index.isValid())
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        QToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString(), view->viewport(),
                           option.rect);
        return true;
    }
};

}  // namespace

FileList::FileList(QWidget* parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("File1"));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformItemSizes(true);
    setItemDelegate(new WholeNameTips(this));
}

// Anywhere in the list, on an entry or below the last one.
void FileList::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListWidget::mouseDoubleClickEvent(event);
    selectAll();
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

int FileList::selectedCount() const
{
    return int(selectedItems().size());
}

}  // namespace kvero
