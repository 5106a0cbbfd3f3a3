#pragma once
#include <QListWidget>

namespace kvero {

// File1: the regular, non-hidden files of one folder, sorted as file managers
// sort them (case-insensitive, numbers by value), with extended selection.
// A double click anywhere in it selects every entry; each entry shows its
// whole name as its tooltip.
class FileList : public QListWidget {
    Q_OBJECT
public:
    explicit FileList(QWidget* parent = nullptr);

    // Shows `folder` (ending with "/"). Pointing the list at the folder it
    // already shows keeps its entries and selection; another folder is read
    // anew and pathChanged() is emitted.
    void setPath(const QString& folder);
    QString path() const { return path_; }

    // Reads the current folder anew; the selection is cleared. A list that
    // was never pointed at a folder stays empty.
    void refresh();

    // Names of the selected entries with their list positions, in list order.
    struct Entry {
        int position;
        QString name;
    };
    QList<Entry> selectedEntries() const;
    int selectedCount() const;

signals:
    void pathChanged();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QString path_;
};

}  // namespace kvero
