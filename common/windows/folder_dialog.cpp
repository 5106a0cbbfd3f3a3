#include "folder_dialog.h"

#include <sys/stat.h>

#include "folder_picker_dialog.h"

namespace kvero {

namespace {
FolderPicker& Picker()
{
    static FolderPicker picker;
    return picker;
}
}  // namespace

void SetFolderPicker(FolderPicker picker) { Picker() = std::move(picker); }

QByteArray FolderDialogShow(QWidget* owner, const QByteArray& start)
{
    QByteArray path;
    if (Picker()) {
        path = Picker()(owner, start);
    } else {
        // Qt's own file dialog names folders by text, which cannot hold
        // every name a folder may have.
        FolderPickerDialog dialog(owner, start);
        if (dialog.exec() == QDialog::Accepted) path = dialog.chosen();
    }
    struct stat st;
    if (path.isEmpty() || ::stat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
    return path;
}

}  // namespace kvero
