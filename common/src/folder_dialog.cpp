/*
 * Asks for a folder through the picker set by SetFolderPicker, or through the Qt folder dialog
 * when none is set, and keeps the answer only when it names an existing folder.
 */
#include "folder_dialog.h"

#include <QFile>
#include <QFileDialog>
#include <sys/stat.h>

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
    const QByteArray path =
        Picker() ? Picker()(owner, start)
                 : QFile::encodeName(QFileDialog::getExistingDirectory(owner, {}, QFile::decodeName(start),
                                                                       QFileDialog::ShowDirsOnly));
    struct stat st;
    // An empty answer (a cancel), a file, or a path that is gone all give the empty result.
    if (path.isEmpty() || ::stat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
    return path;
}

}  // namespace kvero
