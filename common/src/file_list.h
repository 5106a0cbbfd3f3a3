#pragma once
#include <QListView>

namespace kvero {

class FileListModel;

// File1: the regular, non-hidden files of one folder (links to such files
// too), sorted as file managers sort them (case-insensitive, numbers by
// value), with extended selection. The folder is read by bytes, so that names
// which are not UTF-8 are listed too. The entries are plain names in one
// array, not an item object each: a folder may hold a hundred thousand files.
// A double click anywhere in it selects every entry; each entry shows its
// whole name as its tooltip.
class FileList : public QListView {
    Q_OBJECT
public:
    explicit FileList(QWidget* parent = nullptr);

    // Shows `folder` (its bytes, ending with "/"). Pointing the list at the
    // folder it already shows keeps its entries and selection; another folder
    // is read anew and pathChanged() is emitted.
    void setPath(const QByteArray& folder);
    QByteArray path() const { return path_; }

    // Reads the current folder anew; the selection is cleared. A list that
    // was never pointed at a folder stays empty.
    void refresh();

    int count() const;

    // The selected entries with their list positions, in list order: the
    // name as shown (decoded from an old Russian code page where the bytes are
    // not UTF-8) and the name's real bytes, under which the file is opened.
    struct Entry {
        int position;
        QString name;
        QByteArray rawName;
    };
    QList<Entry> selectedEntries() const;
    // Selects exactly the entries of these names (their bytes) and shows the
    // first of them.
    void selectNames(const QList<QByteArray>& names);
    int selectedCount() const;

signals:
    void pathChanged();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QByteArray path_;
    FileListModel* model_;
};

}  // namespace kvero
