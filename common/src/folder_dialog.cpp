#include "folder_dialog.h"

#include <QFileDialog>
#include <QFileInfo>

namespace kvero {

namespace {
FolderPicker& Picker()
{
    static FolderPicker picker;
    return picker;
}
}  // namespace

void SetFolderPicker(FolderPicker picker) { Picker() = std::move(picker); }

QString FolderDialogShow(QWidget* owner)
{
    const QString path = Picker() ? Picker()(owner)
                                  : QFileDialog::getExistingDirectory(owner, {}, {}, QFileDialog::ShowDirsOnly);
    if (path.isEmpty() || !QFileInfo(path).isDir()) return {};
    return path;
}

}  // namespace kvero
