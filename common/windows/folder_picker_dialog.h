#pragma once
#include <QByteArray>
#include <QDialog>

class QLabel;
class QListWidget;

namespace kvero {

// A folder chooser that works on the bytes of paths, so that folders named
// in an old code page can be seen, entered and chosen: it shows the
// subfolders of one folder, their names decoded as file names are. A double
// click (or "Открыть") enters the selected subfolder, "Вверх" the folder
// above; "Выбрать" (or Enter) chooses the selected subfolder, or the folder
// shown when none is selected.
class FolderPickerDialog : public QDialog {
    Q_OBJECT
public:
    // Opens in `start`, or in the nearest folder above it that can be
    // listed, or in the home folder.
    FolderPickerDialog(QWidget* owner, const QByteArray& start);

    QByteArray folder() const { return folder_; }  // the folder shown
    QByteArray chosen() const;                     // what "Выбрать" chooses
    void enter(const QByteArray& folder);

private:
    void showChosen();

    QByteArray folder_;
    QLabel* chosenLabel_;
    QListWidget* list_;
};

}  // namespace kvero
