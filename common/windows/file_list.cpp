#include "file_list.h"

#include "decode_file_name.h"
#include "folder_watch.h"
#include "legacy_names_encoding.h"
#include "name_collator.h"
#include "packed_names.h"
#include "visible_entries.h"

#include <QAbstractListModel>
#include <QAction>
#include <QActionGroup>
#include <QFile>
#include <QMenu>
#include <QTimer>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QSet>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <algorithm>
#include <iterator>
#include <numeric>
#include <ranges>
#include <fcntl.h>
#include <functional>
#include <malloc.h>
#include <sys/stat.h>
#include <thread>
#include <utility>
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

struct ListedName {
    QByteArray bytes;  // on disk
    QString legacyShown;  // how a name that is not UTF-8 reads; empty for UTF-8
    std::optional<TextEncoding> encoding;  // as DecodedFileName has it

    bool isUtf8() const { return encoding == TextEncoding::Utf8; }
    // Decoding drops a leading byte-order mark; the bytes keep it.
    QString shown() const { return isUtf8() ? QString::fromUtf8(bytes) : legacyShown; }
};

namespace {

using Name = ListedName;

// A name that is valid UTF-8, as the list keeps it.
Name Utf8Name(const QByteArray& bytes) { return {bytes, {}, TextEncoding::Utf8}; }

// The names of one folder as the list shows them. Names that are not UTF-8
// are read in `legacyEncoding`, or where that is not given, in the code page
// that all such names of the folder tell together: one folder's names nearly
// always come from one source, and a short name follows its longer neighbours.
std::vector<Name> DecodeNames(const std::vector<QByteArray>& raw, std::optional<TextEncoding> legacyEncoding)
{
    std::vector<Name> names;
    names.reserve(raw.size());
    std::vector<QByteArrayView> legacy;
    for (const QByteArray& bytes : raw) {
        if (bytes.isValidUtf8())
            names.push_back(Utf8Name(bytes));
        else
            legacy.push_back(bytes);
    }
    if (legacy.empty()) return names;
    const FolderEncoding folderEncoding{legacyEncoding ? legacyEncoding : LegacyNamesEncoding(legacy),
                                        bool(legacyEncoding)};
    for (const QByteArrayView bytes : legacy) {
        DecodedFileName decoded = DecodeFileName(bytes, folderEncoding);
        names.push_back({bytes.toByteArray(), std::move(decoded.shown), decoded.encoding});
    }
    return names;
}

// List order: as the collator sorts, then by the characters, then by the bytes.
bool Before(const QString& xShown, QByteArrayView xBytes, const QString& yShown, QByteArrayView yBytes,
            const QCollator& collator)
{
    if (const int c = collator.compare(xShown, yShown); c != 0) return c < 0;
    return xShown != yShown ? xShown < yShown : xBytes < yBytes;
}

// One sort key per name instead of a collation per comparison, paired with
// the name's index. A large folder's keys are made on several cores: they take
// as long as reading the folder.
// `shown(i)` gives the i-th of `count` names as shown; it is called on several threads.
std::vector<std::pair<QCollatorSortKey, size_t>> SortKeys(size_t count, const std::function<QString(size_t)>& shown)
{
    using Keys = std::vector<std::pair<QCollatorSortKey, size_t>>;
    const auto makeKeys = [&shown](size_t begin, size_t end) {
        const QCollator collator = NameCollator(true);  // one each: a collator is not shared between threads
        Keys keys;
        keys.reserve(end - begin);
        for (size_t i = begin; i < end; ++i) keys.emplace_back(collator.sortKey(shown(i)), i);
        return keys;
    };
    constexpr size_t kNamesPerThread = 5000;
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t parts = std::clamp<size_t>(count / kNamesPerThread, 1, cores);
    std::vector<Keys> partKeys(parts);
    {
        std::vector<std::jthread> helpers;
        for (size_t part = 1; part < parts; ++part)
            helpers.emplace_back([&, part] {
                partKeys[part] = makeKeys(count * part / parts, count * (part + 1) / parts);
            });
        partKeys[0] = makeKeys(0, count / parts);
    }
    Keys keys = std::move(partKeys[0]);
    keys.reserve(count);
    for (size_t part = 1; part < parts; ++part)
        std::move(partKeys[part].begin(), partKeys[part].end(), std::back_inserter(keys));
    return keys;
}

}  // namespace

// The list's entries, in list order: their bytes packed in one array, and
// for the few names that are not UTF-8 how they read.
class FileListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) return {};
        return shown(index.row());
    }

    QByteArrayView bytes(int row) const { return packed_.bytes(rows_[size_t(row)]); }
    QString shown(int row) const
    {
        const auto legacy = legacy_.constFind(rows_[size_t(row)]);
        return legacy == legacy_.cend() ? QString::fromUtf8(bytes(row)) : legacy->shown;
    }
    std::optional<TextEncoding> encoding(int row) const
    {
        const auto legacy = legacy_.constFind(rows_[size_t(row)]);
        return legacy == legacy_.cend() ? std::optional(TextEncoding::Utf8) : legacy->encoding;
    }
    // Whether an entry has these bytes.
    bool lists(QByteArrayView bytes) const { return packed_.contains(bytes); }

    // `names` in list order. They are packed first, each let go of as it
    // is, and sorted after: the names and their sort keys are never held
    // together.
    void setNames(std::vector<Name> names)
    {
        beginResetModel();
        packed_.clear();
        legacy_.clear();
        rows_ = {};
        qsizetype size = 0;
        for (const Name& name : names) size += name.bytes.size();
        packed_.reserve(qsizetype(names.size()), size);
        rows_.reserve(names.size());
        for (Name& name : names) rows_.push_back(add(std::exchange(name, {})));
        names = {};
        sortRows();
        endResetModel();
    }

    void removeName(int row)
    {
        beginRemoveRows({}, row, row);
        const PackedNames::Id id = rows_[size_t(row)];
        packed_.remove(id);
        legacy_.remove(id);
        rows_.erase(rows_.begin() + row);
        // The bytes of names gone are dropped once they outweigh those kept.
        if (packed_.unused() > 4096 && 2 * packed_.unused() > packed_.size()) repack();
        endRemoveRows();
    }

    // `name` at its place in list order; its row.
    int insertName(const Name& name, const QCollator& collator)
    {
        const QString nameShown = name.shown();
        const auto rows = std::views::iota(0, rowCount());
        const int row = int(std::ranges::partition_point(rows, [&](int row) {
                                return Before(shown(row), bytes(row), nameShown, name.bytes, collator);
                            }) - rows.begin());
        beginInsertRows({}, row, row);
        rows_.insert(rows_.begin() + row, add(name));
        endInsertRows();
        return row;
    }

private:
    struct Legacy {
        QString shown;
        std::optional<TextEncoding> encoding;
    };

    PackedNames::Id add(const Name& name)
    {
        const PackedNames::Id id = packed_.add(name.bytes);
        if (!name.isUtf8()) legacy_.insert(id, {name.legacyShown, name.encoding});
        return id;
    }

    void sortRows()
    {
        std::vector<size_t> order;
        {
            std::vector<std::pair<QCollatorSortKey, size_t>> keys =
                SortKeys(rows_.size(), [this](size_t row) { return shown(int(row)); });
            std::sort(keys.begin(), keys.end(), [this](const auto& a, const auto& b) {
                if (const int c = a.first.compare(b.first); c != 0) return c < 0;
                const QString x = shown(int(a.second));
                const QString y = shown(int(b.second));
                return x != y ? x < y : bytes(int(a.second)) < bytes(int(b.second));
            });
            order.reserve(keys.size());
            for (const auto& key : keys) order.push_back(key.second);
        }
        std::vector<PackedNames::Id> sorted;
        sorted.reserve(rows_.size());
        for (const size_t row : order) sorted.push_back(rows_[row]);
        rows_ = std::move(sorted);
    }

    // The kept names into a new array, rows and readings following them.
    void repack()
    {
        PackedNames packed;
        QHash<PackedNames::Id, Legacy> legacy;
        packed.reserve(packed_.count(), 0);
        for (PackedNames::Id& id : rows_) {
            const PackedNames::Id moved = packed.add(packed_.bytes(id));
            if (const auto it = legacy_.constFind(id); it != legacy_.cend()) legacy.insert(moved, *it);
            id = moved;
        }
        packed_ = std::move(packed);
        legacy_ = std::move(legacy);
    }

    PackedNames packed_;
    std::vector<PackedNames::Id> rows_;
    QHash<PackedNames::Id, Legacy> legacy_;
};

namespace {

// `bytes` for a lookup in a set of byte arrays, not copied.
QByteArray Peek(QByteArrayView bytes) { return QByteArray::fromRawData(bytes.data(), bytes.size()); }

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

namespace {

// The code page a choice of the encoding menu stands for; nothing: automatic.
std::optional<TextEncoding> EncodingOf(const QAction* action)
{
    const QVariant data = action->data();
    if (!data.isValid()) return std::nullopt;
    return TextEncoding(data.toInt());
}

}  // namespace

FileList::FileList(QWidget* parent)
    : QListView(parent), model_(new FileListModel(this)), legacyEncodingMenu_(new QMenu(this)),
      watch_(new FolderWatch(this)), followTimer_(new QTimer(this))
{
    setObjectName(QStringLiteral("File1"));
    setModel(model_);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformItemSizes(true);
    setItemDelegate(new WholeNameTips(this));

    setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* reread = new QAction(QStringLiteral("Обновить список (F5)"), this);
    reread->setObjectName(QStringLiteral("RereadAction"));
    reread->setShortcut(QKeySequence::Refresh);
    reread->setShortcutVisibleInContextMenu(false);  // the text names it, as the other entries do
    connect(reread, &QAction::triggered, this, &FileList::followFolder);
    auto* encodings = new QActionGroup(this);
    legacyEncodingMenu_->setObjectName(QStringLiteral("LegacyEncodingMenu"));
    std::vector<std::optional<TextEncoding>> choices{std::nullopt};
    choices.insert(choices.end(), std::begin(kLegacyEncodings), std::end(kLegacyEncodings));
    for (const std::optional<TextEncoding> encoding : choices) {
        QAction* choice =
            legacyEncodingMenu_->addAction(encoding ? LegacyEncodingName(*encoding) : QStringLiteral("автоматически"));
        choice->setCheckable(true);
        choice->setChecked(!encoding);
        if (encoding) choice->setData(int(*encoding));
        encodings->addAction(choice);
        connect(choice, &QAction::triggered, this, [this, encoding] { setLegacyEncoding(encoding); });
    }
    QAction* menu = legacyEncodingMenu_->menuAction();
    menu->setText(QStringLiteral("Кодировка старых имён"));
    menu->setObjectName(QStringLiteral("LegacyEncodingAction"));
    addActions({reread, menu});

    followTimer_->setSingleShot(true);
    followTimer_->setInterval(200);
    connect(followTimer_, &QTimer::timeout, this, &FileList::followFolder);
    connect(watch_, &FolderWatch::changed, followTimer_, qOverload<>(&QTimer::start));
}

FileList::~FileList() = default;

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
    legacyEncoding_.reset();  // a choice holds for the folder it was made in
    legacyEncodingMenu_->actions().constFirst()->setChecked(true);
    watch_->watch(path_);
    refresh();
    emit pathChanged();
}

void FileList::setLegacyEncoding(std::optional<TextEncoding> encoding)
{
    for (QAction* action : legacyEncodingMenu_->actions())
        if (EncodingOf(action) == encoding) action->setChecked(true);
    if (encoding == legacyEncoding_) return;
    legacyEncoding_ = encoding;
    takeInFolder(true);
}

void FileList::refresh()
{
    clearSelection();  // told to whoever follows it; a model reset would drop it silently
    std::vector<Name> names = DecodeNames(readRawNames(), legacyEncoding_);
    setNames(std::move(names));  // the names read are let go of as they are packed
}

std::vector<QByteArray> FileList::readRawNames() const
{
    // No folder yet: nothing to show (an empty path would read the working folder).
    if (path_.isEmpty()) return {};
    return VisibleEntries(path_, S_IFREG);
}

void FileList::setNames(std::vector<Name> names)
{
    model_->setNames(std::move(names));
    // The names read and their sort keys went in many small blocks, partly
    // freed on other threads; glibc keeps such memory from the system until told.
    ::malloc_trim(0);
    emit entriesChanged();
}

void FileList::followFolder()
{
    takeInFolder(false);
}

void FileList::takeInFolder(bool readAnew)
{
    const std::vector<QByteArray> raw = readRawNames();
    std::vector<size_t> added;
    bool legacyChanged = readAnew;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (model_->lists(raw[i])) continue;
        added.push_back(i);
        legacyChanged = legacyChanged || !raw[i].isValidUtf8();
    }
    const size_t removed = size_t(count()) + added.size() - raw.size();
    if (!readAnew && added.empty() && removed == 0) return;
    QSet<QByteArray> present;
    if (removed > 0) {
        present.reserve(qsizetype(raw.size()));
        for (const QByteArray& bytes : raw) present.insert(bytes);
        for (int row = 0; row < count() && !legacyChanged; ++row)
            legacyChanged = model_->encoding(row) != TextEncoding::Utf8 && !present.contains(Peek(model_->bytes(row)));
    }
    // Names that are not UTF-8 are read together: one more or less may change
    // how the others read, and all are read anew.
    std::vector<Name> names;
    size_t gone = removed;
    if (legacyChanged) {
        // Rows stay whose bytes and shown name are still those of a file.
        names = DecodeNames(raw, legacyEncoding_);
        QHash<QByteArray, size_t> byBytes;
        byBytes.reserve(qsizetype(names.size()));
        for (size_t i = 0; i < names.size(); ++i) byBytes.insert(names[i].bytes, i);
        std::vector<bool> kept(names.size());
        present.clear();
        for (int row = 0; row < count(); ++row) {
            const QByteArray bytes = model_->bytes(row).toByteArray();
            const auto it = byBytes.constFind(bytes);
            if (it == byBytes.cend() || names[*it].shown() != model_->shown(row)) continue;
            present.insert(bytes);
            kept[*it] = true;
        }
        added.clear();
        for (size_t i = 0; i < names.size(); ++i)
            if (!kept[i]) added.push_back(i);
        gone = size_t(count()) - size_t(present.size());
    } else {
        for (const size_t i : added) names.push_back(Utf8Name(raw[i]));
        std::iota(added.begin(), added.end(), size_t(0));
    }
    // A few changes are put in place, keeping the selection and the view;
    // many are sorted anew with the selection taken over by bytes.
    constexpr size_t kFewChanges = 200;
    if (added.size() + gone > kFewChanges) {
        if (!legacyChanged) names = DecodeNames(raw, legacyEncoding_);
        QSet<QByteArray> selected;
        for (const int row : SelectedRows(*selectionModel())) selected.insert(model_->bytes(row).toByteArray());
        setNames(std::move(names));
        QItemSelection selection;
        for (int row = 0; row < count(); ++row)
            if (selected.contains(Peek(model_->bytes(row)))) selection.select(model_->index(row), model_->index(row));
        selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
        return;
    }
    // A name read anew in another code page stays selected.
    QSet<QByteArray> selectedGone;
    if (gone > 0) {
        for (int row = count() - 1; row >= 0; --row) {
            const QByteArrayView bytes = model_->bytes(row);
            if (present.contains(Peek(bytes))) continue;
            if (selectionModel()->isRowSelected(row)) selectedGone.insert(bytes.toByteArray());
            model_->removeName(row);
        }
    }
    const QCollator collator = NameCollator(true);
    for (const size_t i : added) {
        const bool selected = selectedGone.contains(names[i].bytes);
        const int row = model_->insertName(names[i], collator);
        if (selected) selectionModel()->select(model_->index(row), QItemSelectionModel::Select);
    }
    emit entriesChanged();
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
        entries.append({row, model_->shown(row), model_->bytes(row).toByteArray(), model_->encoding(row)});
    }
    return entries;
}

void FileList::selectNames(const QList<QByteArray>& names)
{
    const QSet<QByteArray> wanted(names.begin(), names.end());
    QItemSelection selection;
    for (int row = 0; row < count(); ++row) {
        if (!wanted.contains(Peek(model_->bytes(row)))) continue;
        int last = row;
        while (last + 1 < count() && wanted.contains(Peek(model_->bytes(last + 1)))) ++last;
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
