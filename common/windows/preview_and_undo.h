#pragma once
#include <QObject>
#include <QPointer>
#include <functional>

#include "message_box.h"
#include "preview_window.h"

class QTimer;
class QWidget;

namespace kvero {

class FileList;

// What a program's window gives for its preview and undo.
struct PreviewAndUndoHooks {
    QString program;  // names the run journal
    MessageIcon icon = MessageIcon::None;
    std::function<PreviewContent()> preview;  // what a run would do now; none: undo alone
    std::function<QByteArray()> sourceFolder;
    std::function<bool()> idle;  // no run armed or under way
};

// "Предварительный просмотр (F3)" and "Отменить последнюю обработку (Ctrl+Z)"
// of a program's main window (or the undo alone): in the context menu of
// its file list and on their keys. The preview follows every text box,
// button and editor of the window and the list's selection and folder while
// it is open; a burst of changes is planned once.
class PreviewAndUndo : public QObject {
    Q_OBJECT
public:
    PreviewAndUndo(QWidget* window, FileList* list, PreviewAndUndoHooks hooks);

    // For a change that no control signals, such as a folder chosen.
    void schedulePreview();
    void closePreview();

private:
    void showPreview();
    void updatePreview();
    void undoLastRun();

    QWidget* window_;
    FileList* list_;
    PreviewAndUndoHooks hooks_;
    QPointer<PreviewWindow> preview_;
    QTimer* previewTimer_;
};

}  // namespace kvero
