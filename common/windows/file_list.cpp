#include "file_list.h"

#include "decode_file_name.h"
#include "folder_watch.h"
#include "legacy_names_encoding.h"
#include "name_order.h"
#include "name_sort_keys.h"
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
#include <cstring>
#include <ranges>
#include <fcntl.h>
#include <functional>
#include <memory>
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

// How a name that is not UTF-8 reads.
struct LegacyReading {
    QString shown;
    std::optional<TextEncoding> encoding;  // as DecodedFileName has it
};

namespace {

using Id = PackedNames::Id;
using LegacyReadings = QHash<Id, LegacyReading>;

// How the names `ids` of one folder that are not UTF-8 read: in
// `legacyEncoding`, or where that is not given, in the code page that all
// such names of the folder tell together: one folder's names nearly always
// come from one source, and a short name follows its longer neighbours.
LegacyReadings ReadLegacyNames(const PackedNames& names, const std::vector<Id>& ids,
                               std::optional<TextEncoding> legacyEncoding)
{
    std::vector<Id> legacyIds;
    std::vector<QByteArrayView> legacy;
    for (const Id id : ids) {
        if (names.bytes(id).isValidUtf8()) continue;
        legacyIds.push_back(id);
        legacy.push_back(names.bytes(id));
    }
    LegacyReadings readings;
    if (legacy.empty()) return readings;
    const FolderEncoding folderEncoding{legacyEncoding ? legacyEncoding : LegacyNamesEncoding(legacy),
                                        bool(legacyEncoding)};
    for (size_t i = 0; i < legacy.size(); ++i) {
        DecodedFileName decoded = DecodeFileName(legacy[i], folderEncoding);
        readings.insert(legacyIds[i], {std::move(decoded.shown), decoded.encoding});
    }
    return readings;
}

// A name of `names` as the list shows it. Decoding drops a leading
// byte-order mark; the bytes keep it.
QString Shown(const PackedNames& names, const LegacyReadings& legacy, Id id)
{
    const auto reading = legacy.constFind(id);
    return reading == legacy.cend() ? QString::fromUtf8(names.bytes(id)) : reading->shown;
}

// List order of names the collation puts alike: by the characters, then by the bytes.
bool BeforeAlike(const QString& xShown, QByteArrayView xBytes, const QString& yShown, QByteArrayView yBytes)
{
    return xShown != yShown ? xShown < yShown : xBytes < yBytes;
}

// A name, with its sort key.
struct KeyedName {
    const char* key = nullptr;
    Id id = 0;
};

// Gives each of `names` its sort key, whose bytes the returned blocks hold;
// `shown(id)` gives a name as shown (it is called on several threads). One
// key per name instead of a collation per comparison. A large folder's keys
// are made on several cores: they take as long as reading the folder.
std::vector<std::unique_ptr<NameSortKeys>> AddSortKeys(std::vector<KeyedName>& names,
                                                       const std::function<QString(Id)>& shown)
{
    constexpr size_t kNamesPerThread = 5000;
    const size_t count = names.size();
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t parts = std::clamp<size_t>(count / kNamesPerThread, 1, cores);
    std::vector<std::unique_ptr<NameSortKeys>> blocks(parts);
    const auto makeKeys = [&](size_t part) {
        blocks[part] = std::make_unique<NameSortKeys>();  // one each: a collator is not shared between threads
        for (size_t i = count * part / parts; i < count * (part + 1) / parts; ++i)
            names[i].key = blocks[part]->add(shown(names[i].id));
    };
    {
        std::vector<std::jthread> helpers;
        for (size_t part = 1; part < parts; ++part) helpers.emplace_back(makeKeys, part);
        makeKeys(0);
    }
    return blocks;
}

}  // namespace

// One name as the list takes it in.
struct ListedName {
    QByteArrayView bytes;
    QString shown;
    std::optional<LegacyReading> legacy;  // nothing for UTF-8
};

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
    const QByteArray& packedBytes() const { return packed_.data(); }
    QString shown(int row) const { return Shown(packed_, legacy_, rows_[size_t(row)]); }
    std::optional<TextEncoding> encoding(int row) const
    {
        const auto legacy = legacy_.constFind(rows_[size_t(row)]);
        return legacy == legacy_.cend() ? std::optional(TextEncoding::Utf8) : legacy->encoding;
    }
    // Whether an entry has these bytes.
    bool lists(QByteArrayView bytes) const { return packed_.contains(bytes); }

    // The names of `names`, those that are not UTF-8 read as `legacy`
    // tells, in list order.
    void setNames(PackedNames names, LegacyReadings legacy)
    {
        beginResetModel();
        packed_ = std::move(names);
        legacy_ = std::move(legacy);
        rows_ = packed_.ids();
        sortRows();
        endResetModel();
    }

    void removeName(int row)
    {
        beginRemoveRows({}, row, row);
        const Id id = rows_[size_t(row)];
        packed_.remove(id);
        legacy_.remove(id);
        rows_.erase(rows_.begin() + row);
        // The bytes of names gone are dropped once they outweigh those kept.
        if (packed_.unused() > 4096 && 2 * packed_.unused() > packed_.size()) repack();
        endRemoveRows();
    }

    // `name` at its place in list order; its row.
    int insertName(const ListedName& name, const NameOrder& order)
    {
        const auto rows = std::views::iota(0, rowCount());
        const int row = int(std::ranges::partition_point(rows, [&](int row) {
                                const QString rowShown = shown(row);
                                if (const int c = order.compare(rowShown, name.shown); c != 0) return c < 0;
                                return BeforeAlike(rowShown, bytes(row), name.shown, name.bytes);
                            }) - rows.begin());
        beginInsertRows({}, row, row);
        const Id id = packed_.add(name.bytes);
        if (name.legacy) legacy_.insert(id, *name.legacy);
        rows_.insert(rows_.begin() + row, id);
        endInsertRows();
        return row;
    }

private:
    // The rows are let go of while the keys are made and sorted, and the
    // keys before the rows are back: a large folder never holds both.
    void sortRows()
    {
        std::vector<KeyedName> keyed(rows_.size());
        for (size_t row = 0; row < rows_.size(); ++row) keyed[row].id = rows_[row];
        rows_ = std::vector<Id>();  // not `= {}`, which keeps the capacity
        {
            const auto keys = AddSortKeys(keyed, [this](Id id) { return Shown(packed_, legacy_, id); });
            std::sort(keyed.begin(), keyed.end(), [this](const KeyedName& a, const KeyedName& b) {
                if (const int c = std::strcmp(a.key, b.key); c != 0) return c < 0;
                return BeforeAlike(Shown(packed_, legacy_, a.id), packed_.bytes(a.id), Shown(packed_, legacy_, b.id),
                                   packed_.bytes(b.id));
            });
        }
        rows_.reserve(keyed.size());
        for (const KeyedName& name : keyed) rows_.push_back(name.id);
    }

    // The kept names into a new array, rows and readings following them.
    void repack()
    {
        PackedNames packed;
        LegacyReadings legacy;
        packed.reserve(packed_.count(), 0);
        for (Id& id : rows_) {
            const Id moved = packed.add(packed_.bytes(id));
            if (const auto it = legacy_.constFind(id); it != legacy_.cend()) legacy.insert(moved, *it);
            id = moved;
        }
        packed_ = std::move(packed);
        legacy_ = std::move(legacy);
    }

    PackedNames packed_;
    std::vector<Id> rows_;
    LegacyReadings legacy_;
};

namespace {

// `bytes` for a lookup in a set of byte arrays, not copied.
QByteArray Peek(QByteArrayView bytes) { return QByteArray::fromRawData(bytes.data(), bytes.size()); }

// The rows of `model` for which `wanted(row)` holds, each run of them one
// range: a selection of a million single rows is slow to make and large.
QItemSelection RowsWhere(const QAbstractItemModel& model, const std::function<bool(int)>& wanted)
{
    QItemSelection selection;
    const int count = model.rowCount();
    for (int row = 0; row < count; ++row) {
        if (!wanted(row)) continue;
        int last = row;
        while (last + 1 < count && wanted(last + 1)) ++last;
        selection.select(model.index(row, 0), model.index(last, 0));
        row = last;
    }
    return selection;
}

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
    // The entries shown go before the folder is read again: a large folder is never held twice.
    model_->setNames({}, {});
    PackedNames names = readRawNames();
    LegacyReadings legacy = ReadLegacyNames(names, names.ids(), legacyEncoding_);
    setNames(std::move(names), std::move(legacy));
}

PackedNames FileList::readRawNames() const
{
    // No folder yet: nothing to show (an empty path would read the working folder).
    if (path_.isEmpty()) return {};
    return VisibleEntries(path_, S_IFREG);
}

void FileList::setNames(PackedNames names, LegacyReadings legacy)
{
    model_->setNames(std::move(names), std::move(legacy));
    // The sort keys went in blocks freed on other threads; glibc keeps such
    // memory from the system until told.
    ::malloc_trim(0);
    emit entriesChanged();
}

void FileList::followFolder()
{
    takeInFolder(false);
}

void FileList::takeInFolder(bool readAnew)
{
    PackedNames raw = readRawNames();
    const std::vector<Id> ids = raw.ids();
    std::vector<Id> added;
    bool legacyChanged = readAnew;
    for (const Id id : ids) {
        if (model_->lists(raw.bytes(id))) continue;
        added.push_back(id);
        legacyChanged = legacyChanged || !raw.bytes(id).isValidUtf8();
    }
    const size_t removed = size_t(count()) + added.size() - ids.size();
    if (!readAnew && added.empty() && removed == 0) return;
    // The rows that stay: those whose bytes are still a file's.
    std::vector<bool> stays(size_t(count()), true);
    if (removed > 0) {
        for (int row = 0; row < count(); ++row) {
            stays[size_t(row)] = raw.contains(model_->bytes(row));
            legacyChanged = legacyChanged || (!stays[size_t(row)] && model_->encoding(row) != TextEncoding::Utf8);
        }
    }
    // Names that are not UTF-8 are read together: one more or less may change
    // how the others read, and all are read anew.
    LegacyReadings readings;
    if (legacyChanged) {
        // Rows stay whose bytes and shown name are still those of a file.
        readings = ReadLegacyNames(raw, ids, legacyEncoding_);
        QSet<Id> kept;
        for (int row = 0; row < count(); ++row) {
            const std::optional<Id> id = raw.find(model_->bytes(row));
            stays[size_t(row)] = id && Shown(raw, readings, *id) == model_->shown(row);
            if (stays[size_t(row)]) kept.insert(*id);
        }
        added.clear();
        for (const Id id : ids)
            if (!kept.contains(id)) added.push_back(id);
    }
    const size_t gone = size_t(std::count(stays.begin(), stays.end(), false));
    // A few changes are put in place, keeping the selection and the view;
    // many are sorted anew with the selection taken over by bytes.
    constexpr size_t kFewChanges = 200;
    if (added.size() + gone > kFewChanges) {
        if (!legacyChanged) readings = ReadLegacyNames(raw, ids, legacyEncoding_);
        // Packed: after a run over a whole large folder, every row is selected.
        PackedNames selected;
        for (const int row : SelectedRows(*selectionModel())) selected.add(model_->bytes(row));
        setNames(std::move(raw), std::move(readings));
        const QItemSelection selection =
            RowsWhere(*model_, [&](int row) { return selected.contains(model_->bytes(row)); });
        selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
        return;
    }
    // A name read anew in another code page stays selected.
    QSet<QByteArray> selectedGone;
    for (int row = count() - 1; row >= 0; --row) {
        if (stays[size_t(row)]) continue;
        if (selectionModel()->isRowSelected(row)) selectedGone.insert(model_->bytes(row).toByteArray());
        model_->removeName(row);
    }
    const NameOrder order;
    for (const Id id : added) {
        const QByteArrayView bytes = raw.bytes(id);
        const auto reading = readings.constFind(id);
        const ListedName name{bytes, Shown(raw, readings, id),
                              reading == readings.cend() ? std::nullopt : std::optional(*reading)};
        const int row = model_->insertName(name, order);
        if (selectedGone.contains(Peek(bytes))) selectionModel()->select(model_->index(row), QItemSelectionModel::Select);
    }
    emit entriesChanged();
}

int FileList::count() const
{
    return model_->rowCount();
}

QList<FileList::Entry> FileList::selectedEntries() const
{
    const SelectedFileSource files = selectedFiles();
    QList<Entry> entries;
    entries.reserve(files.count);
    for (qsizetype i = 0; i < files.count; ++i) entries.append(files.at(i));
    return entries;
}

SelectedFileSource FileList::selectedFiles() const
{
    auto rows = std::make_shared<const std::vector<int>>(SelectedRows(*selectionModel()));
    const QByteArray& names = model_->packedBytes();
    return {qsizetype(rows->size()),
            [model = model_, rows](qsizetype i) {
                const int row = (*rows)[size_t(i)];
                return Entry{row, model->shown(row), model->bytes(row).toByteArray(), model->encoding(row)};
            },
            names,
            [model = model_, rows, names](qsizetype i) {
                return model->bytes((*rows)[size_t(i)]).data() - names.constData();
            }};
}

void FileList::selectNames(const QList<QByteArray>& names)
{
    const QSet<QByteArray> wanted(names.begin(), names.end());
    const QItemSelection selection =
        RowsWhere(*model_, [&](int row) { return wanted.contains(Peek(model_->bytes(row))); });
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
