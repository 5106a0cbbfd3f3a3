#pragma once
#include <QByteArray>
#include <functional>

class QWidget;

namespace kvero {

// Lets the user pick a folder, modal to `owner`, starting in `start` (the
// folder its box shows). Returns the path's bytes, or nothing on cancel or
// when the choice is not an existing folder.
QByteArray FolderDialogShow(QWidget* owner, const QByteArray& start);

// Tests put their own picker in place of the dialog; an empty function
// restores the dialog.
using FolderPicker = std::function<QByteArray(QWidget* owner, const QByteArray& start)>;
void SetFolderPicker(FolderPicker picker);

}  // namespace kvero
