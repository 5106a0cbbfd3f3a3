#pragma once
#include <QHash>
#include <QListView>
#include <optional>
#include <vector>

#include "packed_names.h"
#include "selected_file.h"
#include "text_encoding.h"

class QMenu;
class QTimer;

namespace kvero {

class FileListModel;
class FolderWatch;
struct LegacyReading;

// File1: the regular, non-hidden files of one folder (links to such files
// too), sorted as file managers sort them (case-insensitive, numbers by
// value), with extended selection. The folder is read by bytes, so that names
// which are not UTF-8 are listed too. The entries are plain names in one
// array, not an item object each: a folder may hold a hundred thousand files.
// A double click anywhere in it selects every entry; each entry shows its
// whole name as its tooltip.
// Names that are not UTF-8 are read in the old Russian code page that the
// folder's such names tell together, or in the one the user chooses in the
// context menu ("Кодировка старых имён"). The list follows the folder: what
// another program adds, removes or renames there shows up by itself, and F5
// reads the folder anew.
class FileList : public QListView {
    Q_OBJECT
public:
    explicit FileList(QWidget* parent = nullptr);
    ~FileList() override;

    // Shows `folder` (its bytes, ending with "/"). Pointing the list at the
    // folder it already shows keeps its entries and selection; another folder
    // is read anew and pathChanged() is emitted.
    void setPath(const QByteArray& folder);
    QByteArray path() const { return path_; }

    // Reads the current folder anew; the selection is cleared. A list that
    // was never pointed at a folder stays empty.
    void refresh();

    // Reads the names that are not UTF-8 in `encoding`, or (nothing) in the
    // one they tell; holds until another folder is shown. The selection stays.
    void setLegacyEncoding(std::optional<TextEncoding> encoding);
    std::optional<TextEncoding> legacyEncoding() const { return legacyEncoding_; }

    // Takes in what changed in the folder since it was read: few changes
    // in place, keeping the selection and the view.
    void followFolder();

    int count() const;

    // The selected entries, in list order.
    using Entry = SelectedFile;
    QList<Entry> selectedEntries() const;
    // The same entries, each made when asked for; valid until the list's
    // entries or selection change.
    SelectedFileSource selectedFiles() const;
    // Selects exactly the entries of these names (their bytes) and shows the
    // first of them.
    void selectNames(const QList<QByteArray>& names);
    int selectedCount() const;

signals:
    void pathChanged();
    // The entries were read anew or changed with the folder.
    void entriesChanged();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    PackedNames readRawNames() const;
    void setNames(PackedNames names, QHash<PackedNames::Id, LegacyReading> legacy);
    // followFolder(); `readAnew`: every name that is not UTF-8 is read anew.
    void takeInFolder(bool readAnew);

    QByteArray path_;
    FileListModel* model_;
    std::optional<TextEncoding> legacyEncoding_;
    QMenu* legacyEncodingMenu_;
    FolderWatch* watch_;
    QTimer* followTimer_;  // a burst of changes is taken in once
};

}  // namespace kvero
