#include "file_list.h"

#include "decode_file_name.h"
#include "name_collator.h"

#include <QFile>
#include <QHelpEvent>
#include <QSet>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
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

// The bytes of a name that is not shown as it is on disk.
constexpr int kRawNameRole = Qt::UserRole;

struct Name {
    QByteArray raw;
    QString shown;
};

// The names of the regular files of `folder` and of the links to such files;
// hidden ones (a leading ".") are left out. Nothing when it cannot be read.
std::vector<Name> ReadFileNames(const QByteArray& folder)
{
    std::vector<Name> names;
    DIR* dir = ::opendir(folder.constData());
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        bool file = entry->d_type == DT_REG;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat st;
            file = ::fstatat(::dirfd(dir), entry->d_name, &st, 0) == 0 && S_ISREG(st.st_mode);
        }
        if (!file) continue;
        QByteArray raw(entry->d_name);
        QString shown = DecodeFileName(raw);
        names.push_back({std::move(raw), std::move(shown)});
    }
    ::closedir(dir);
    return names;
}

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
    clear();
    // No folder yet: nothing to show (an empty path would read the working folder).
    if (path_.isEmpty()) return;
    const std::vector<Name> names = ReadFileNames(QFile::encodeName(path_));
    const QCollator collator = NameCollator(true);
    // One sort key per name instead of a collation per comparison.
    std::vector<std::pair<QCollatorSortKey, size_t>> keys;
    keys.reserve(names.size());
    for (size_t i = 0; i < names.size(); ++i) keys.emplace_back(collator.sortKey(names[i].shown), i);
    std::sort(keys.begin(), keys.end(), [&names](const auto& a, const auto& b) {
        const int c = a.first.compare(b.first);
        if (c != 0) return c < 0;
        const Name& x = names[a.second];
        const Name& y = names[b.second];
        return x.shown != y.shown ? x.shown < y.shown : x.raw < y.raw;
    });
    QStringList shown;
    shown.reserve(qsizetype(names.size()));
    for (const auto& key : keys) shown << names[key.second].shown;
    addItems(shown);
    // Most names are UTF-8 and carry no second copy.
    for (int row = 0; row < int(keys.size()); ++row) {
        const Name& name = names[keys[size_t(row)].second];
        if (name.raw != name.shown.toUtf8()) item(row)->setData(kRawNameRole, name.raw);
    }
}

QList<FileList::Entry> FileList::selectedEntries() const
{
    QList<Entry> entries;
    for (int i = 0; i < count(); ++i)
        if (const QListWidgetItem* entry = item(i); entry->isSelected()) {
            const QVariant raw = entry->data(kRawNameRole);
            entries.append({i, entry->text(), raw.isValid() ? raw.toByteArray() : entry->text().toUtf8()});
        }
    return entries;
}

void FileList::selectNames(const QStringList& names)
{
    clearSelection();
    // Names come as paths do, so a name that is not UTF-8 is met by its bytes.
    QSet<QByteArray> wanted;
    for (const QString& name : names)
        wanted << QFile::encodeName(name);
    QListWidgetItem* first = nullptr;
    for (int i = 0; i < count(); ++i) {
        const QVariant raw = item(i)->data(kRawNameRole);
        if (!wanted.contains(raw.isValid() ? raw.toByteArray() : item(i)->text().toUtf8()))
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
