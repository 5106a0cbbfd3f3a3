#pragma once
#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

#include "message_box.h"
#include "preview_window.h"
#include "selected_file.h"

class QTimer;
class QWidget;

namespace kvero {

class FileList;
class RunController;

// What a program's window gives for its preview and undo.
struct PreviewAndUndoHooks {
    QString program;  // names the run journal
    MessageIcon icon = MessageIcon::None;
    // What a run of the selected files with the window's options as they are
    // now would do; none: undo alone.
    std::function<PreviewJob(const QList<SelectedFile>& selection)> preview;
    std::function<QByteArray()> sourceFolder;
    RunController* runs = nullptr;  // the window's runs, which an undo waits its turn among
};

// "Предварительный просмотр (F3)" and "Отменить последнюю обработку (Ctrl+Z)"
// of a program's main window (or the undo alone): in the context menu of
// its file list and on their keys. The preview follows every text box,
// button and editor of the window and the list's selection and folder while
// it is open. Planning runs on a worker thread, so typing never waits for
// it: a change made while a plan is under way is planned once that one is
// shown, and only the latest options are planned.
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
    void showPlanned();
    void undoLastRun();

    QWidget* window_;
    FileList* list_;
    PreviewAndUndoHooks hooks_;
    QPointer<PreviewWindow> preview_;
    QTimer* previewTimer_;
    QFutureWatcher<PreviewContent> planning_;
    bool changedWhilePlanning_ = false;
    // The selection is gathered again only when it, the folder or the list
    // changed: a text box's change leaves it.
    std::optional<QList<SelectedFile>> selection_;
};

}  // namespace kvero
