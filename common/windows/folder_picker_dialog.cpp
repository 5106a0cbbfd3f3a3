/*
 * A modal dialog that walks folders by their bytes. enter() fills the list with the visible
 * subfolders of folder_, each item holding its full path (ending with "/") under kPathRole, and
 * showChosen() shows what chosen() would return. Up goes to the parent folder; Open or a double
 * click enters an item. The selected item, or else the shown folder, is the choice.
 */
#include "folder_picker_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <sys/stat.h>
#include <vector>

#include "can_list_folder.h"
#include "decode_file_name.h"
#include "decode_folder_path.h"
#include "folder_paths.h"
#include "name_collator.h"
#include "visible_entries.h"

namespace kvero {

namespace {

constexpr int kPathRole = Qt::UserRole;

// The folder above `folder` (which ends with "/"); "/" for "/".
QByteArray ParentFolder(const QByteArray& folder)
{
    // Searching from size() - 2 skips the trailing slash: "/home/a/" finds the slash at 5 and
    // gives "/home/", and "/a/" finds 0 and gives "/".
    const qsizetype slash = folder.lastIndexOf('/', folder.size() - 2);
    return slash < 0 ? QByteArray("/") : folder.first(slash + 1);
}

struct Subfolder {
    QString shown;
    QByteArray name;
};

// The subfolders of `folder` (links to folders too), hidden ones left out, in
// the order file managers give them.
std::vector<Subfolder> Subfolders(const QByteArray& folder)
{
    std::vector<Subfolder> found;
    const PackedNames names = VisibleEntries(folder, S_IFDIR);
    for (const PackedNames::Id id : names.ids()) {
        const QByteArrayView name = names.bytes(id);
        // The decoded text is used only for display and ordering; the raw bytes build the item's
        // path, so it names the folder exactly.
        found.push_back({DecodeFileName(name).shown, name.toByteArray()});
    }
    const QCollator collator = NameCollator(true);
    // Sorting by the decoded text keeps the order in line with what the user reads.
    std::sort(found.begin(), found.end(),
              [&collator](const Subfolder& a, const Subfolder& b) { return collator.compare(a.shown, b.shown) < 0; });
    return found;
}

}  // namespace

FolderPickerDialog::FolderPickerDialog(QWidget* owner, const QByteArray& start)
    : QDialog(owner), chosenLabel_(new QLabel(this)), list_(new QListWidget(this))
{
    setObjectName(QStringLiteral("FolderPicker"));
    setWindowTitle(QStringLiteral("Выбор папки"));
    chosenLabel_->setObjectName(QStringLiteral("chosenFolder"));
    chosenLabel_->setWordWrap(true);
    chosenLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    list_->setObjectName(QStringLiteral("folderList"));
    list_->setAccessibleName(QStringLiteral("Папки"));
    auto* up = new QPushButton(QStringLiteral("Вверх"), this);
    up->setObjectName(QStringLiteral("upButton"));
    up->setAutoDefault(false);
    auto* open = new QPushButton(QStringLiteral("Открыть"), this);
    open->setObjectName(QStringLiteral("openButton"));
    open->setAutoDefault(false);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* choose = buttons->addButton(QStringLiteral("Выбрать"), QDialogButtonBox::AcceptRole);
    choose->setObjectName(QStringLiteral("chooseButton"));
    choose->setDefault(true);
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("cancelButton"));

    auto* moves = new QHBoxLayout;
    moves->addWidget(up);
    moves->addWidget(open);
    moves->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(chosenLabel_);
    layout->addLayout(moves);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    resize(480, 400);

    connect(up, &QPushButton::clicked, this, [this] { enter(ParentFolder(folder_)); });
    connect(open, &QPushButton::clicked, this, [this] {
        // Open acts on the current item only when it is also selected. enter() makes row 0 current
        // without selecting it, so pressing Open in an untouched list does not enter its first
        // folder.
        if (QListWidgetItem* item = list_->currentItem(); item && item->isSelected())
            enter(item->data(kPathRole).toByteArray());
    });
    connect(list_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { enter(item->data(kPathRole).toByteArray()); });
    connect(list_, &QListWidget::itemSelectionChanged, this, &FolderPickerDialog::showChosen);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // A start that is not absolute falls back to DefaultFolder(). The walk upward stops at "/", so
    // the root is entered even if it cannot be listed.
    QByteArray folder = start.startsWith('/') ? AppendFolderSeparator(start) : DefaultFolder();
    while (folder != "/" && !CanListFolder(folder))
        folder = ParentFolder(folder);
    enter(folder);
}

QByteArray FolderPickerDialog::chosen() const
{
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    QByteArray path = selected.isEmpty() ? folder_ : selected.first()->data(kPathRole).toByteArray();
    // With nothing selected, the choice is the shown folder. With "a" selected in "/home/", the
    // path is "/home/a/", which is chopped to "/home/a".
    if (path.size() > 1) path.chop(1);  // as a folder picker gives it: "/" only for the root
    return path;
}

void FolderPickerDialog::enter(const QByteArray& folder)
{
    folder_ = folder;
    list_->clear();
    for (const Subfolder& sub : Subfolders(folder)) {
        auto* item = new QListWidgetItem(sub.shown, list_);
        item->setData(kPathRole, folder + sub.name + '/');
        item->setToolTip(sub.shown);
    }
    // Row 0 gets keyboard focus but no selection, so chosen() still names the folder being shown.
    if (list_->count() > 0)
        list_->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    showChosen();
}

void FolderPickerDialog::showChosen()
{
    chosenLabel_->setText(QStringLiteral("Папка: ") + DecodeFolderPath(chosen()));
}

}  // namespace kvero
