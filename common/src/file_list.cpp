#include "file_list.h"

#include "decode_file_name.h"
#include "name_collator.h"

#include <QAbstractListModel>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QSet>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <algorithm>
#include <iterator>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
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

struct Name {
    QString shown;
    QByteArray raw;  // the bytes on disk where they are not `shown` in UTF-8; else empty

    QByteArray bytes() const { return raw.isEmpty() ? shown.toUtf8() : raw; }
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
        const QByteArrayView bytes(entry->d_name);
        Name name{DecodeFileName(bytes), {}};
        // Decoding drops a leading byte-order mark, so such a name keeps its bytes too.
        if (!bytes.isValidUtf8() || bytes.startsWith("\xEF\xBB\xBF")) name.raw = bytes.toByteArray();
        names.push_back(std::move(name));
    }
    ::closedir(dir);
    return names;
}

// One sort key per name instead of a collation per comparison, paired with
// the name's index. A large folder's keys are made on several cores: they take
// as long as reading the folder.
std::vector<std::pair<QCollatorSortKey, size_t>> SortKeys(const std::vector<Name>& names)
{
    using Keys = std::vector<std::pair<QCollatorSortKey, size_t>>;
    const auto makeKeys = [&names](size_t begin, size_t end) {
        const QCollator collator = NameCollator(true);  // one each: a collator is not shared between threads
        Keys keys;
        keys.reserve(end - begin);
        for (size_t i = begin; i < end; ++i) keys.emplace_back(collator.sortKey(names[i].shown), i);
        return keys;
    };
    constexpr size_t kNamesPerThread = 5000;
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t parts = std::clamp<size_t>(names.size() / kNamesPerThread, 1, cores);
    std::vector<Keys> partKeys(parts);
    {
        std::vector<std::jthread> helpers;
        for (size_t part = 1; part < parts; ++part)
            helpers.emplace_back([&, part] {
                partKeys[part] = makeKeys(names.size() * part / parts, names.size() * (part + 1) / parts);
            });
        partKeys[0] = makeKeys(0, names.size() / parts);
    }
    Keys keys = std::move(partKeys[0]);
    keys.reserve(names.size());
    for (size_t part = 1; part < parts; ++part)
        std::move(partKeys[part].begin(), partKeys[part].end(), std::back_inserter(keys));
    return keys;
}

}  // namespace

// The list's entries, in list order.
class FileListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(names_.size()); }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) return {};
        return names_[size_t(index.row())].shown;
    }

    const Name& name(int row) const { return names_[size_t(row)]; }

    void setNames(std::vector<Name> names)
    {
        beginResetModel();
        names_ = std::move(names);
        endResetModel();
    }

private:
    std::vector<Name> names_;
};

namespace {

// The selected rows in list order.
std::vector<int> SelectedRows(const QItemSelectionModel& selection)
{
    std::vector<int> rows;
    for (const QItemSelectionRange& range : selection.selection())
        for (int row = range.top(); row <= range.bottom(); ++row) rows.push_back(row);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());  // ranges may overlap
    return rows;
}

}  // namespace

FileList::FileList(QWidget* parent) : QListView(parent), model_(new FileListModel(this))
{
    setObjectName(QStringLiteral("File1"));
    setModel(model_);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformItemSizes(true);
    setItemDelegate(new WholeNameTips(this));
}

// Anywhere in the list, on an entry or below the last one.
void FileList::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListView::mouseDoubleClickEvent(event);
    selectAll();
}

void FileList::setPath(const QByteArray& folder)
{
    if (folder == path_) return;
    path_ = folder;
    refresh();
    emit pathChanged();
}

void FileList::refresh()
{
    clearSelection();  // told to whoever follows it; a model reset would drop it silently
    // No folder yet: nothing to show (an empty path would read the working folder).
    if (path_.isEmpty()) return model_->setNames({});
    std::vector<Name> names = ReadFileNames(path_);
    std::vector<std::pair<QCollatorSortKey, size_t>> keys = SortKeys(names);
    std::sort(keys.begin(), keys.end(), [&names](const auto& a, const auto& b) {
        const int c = a.first.compare(b.first);
        if (c != 0) return c < 0;
        const Name& x = names[a.second];
        const Name& y = names[b.second];
        return x.shown != y.shown ? x.shown < y.shown : x.bytes() < y.bytes();
    });
    std::vector<Name> sorted;
    sorted.reserve(names.size());
    for (const auto& key : keys) sorted.push_back(std::move(names[key.second]));
    model_->setNames(std::move(sorted));
}

int FileList::count() const
{
    return model_->rowCount();
}

QList<FileList::Entry> FileList::selectedEntries() const
{
    const std::vector<int> rows = SelectedRows(*selectionModel());
    QList<Entry> entries;
    entries.reserve(qsizetype(rows.size()));
    for (const int row : rows) {
        const Name& name = model_->name(row);
        entries.append({row, name.shown, name.bytes()});
    }
    return entries;
}

void FileList::selectNames(const QList<QByteArray>& names)
{
    const QSet<QByteArray> wanted(names.begin(), names.end());
    QItemSelection selection;
    for (int row = 0; row < count(); ++row) {
        if (!wanted.contains(model_->name(row).bytes())) continue;
        int last = row;
        while (last + 1 < count() && wanted.contains(model_->name(last + 1).bytes())) ++last;
        selection.select(model_->index(row), model_->index(last));
        row = last;
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (!selection.isEmpty()) {
        const QModelIndex first = model_->index(selection.first().top());
        selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
        scrollTo(first);
    }
}

int FileList::selectedCount() const
{
    return int(SelectedRows(*selectionModel()).size());
}

}  // namespace kvero
