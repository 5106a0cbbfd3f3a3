#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace kvero {

// Lets the user pick a folder, modal to `owner`. Returns its path, or the
// empty text on cancel or when the choice is not an existing folder.
QString FolderDialogShow(QWidget* owner);

// Tests put their own picker in place of the dialog; an empty function
// restores the dialog.
using FolderPicker = std::function<QString(QWidget* owner)>;
void SetFolderPicker(FolderPicker picker);

}  // namespace kvero
