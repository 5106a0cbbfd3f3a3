/*
 * Adds the preview and undo entries to a program's main window and keeps the preview current. Any
 * change in the window's controls, the list's selection or its folder restarts a single-shot
 * timer, so a burst of signals costs one plan. Each plan is made by the hook's job on a worker
 * thread, and the finished watcher hands the result to showPlanned. Only one plan runs at a time:
 * a change during a plan sets a flag, and showPlanned starts the next plan once the current one is
 * shown. Undo goes through the window's RunController, and the message is shown by the function
 * the job returns.
 */
#include "preview_and_undo.h"

#include <QAbstractButton>
#include <QAction>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include "file_list.h"
#include "run_controller.h"
#include "undo_last_run.h"

namespace kvero {

PreviewAndUndo::PreviewAndUndo(QWidget* window, FileList* list, PreviewAndUndoHooks hooks)
    : QObject(window), window_(window), list_(list), hooks_(std::move(hooks)), previewTimer_(new QTimer(this))
{
    // Owned by the list, so it lives as long as the list's context menu does.
    auto* undo = new QAction(QStringLiteral("Отменить последнюю обработку (Ctrl+Z)"), list);
    undo->setObjectName(QStringLiteral("UndoAction"));
    connect(undo, &QAction::triggered, this, &PreviewAndUndo::undoLastRun);
    // A text box keeps Ctrl+Z for its own typing while it has the focus.
    connect(new QShortcut(QKeySequence::Undo, window), &QShortcut::activated, this, &PreviewAndUndo::undoLastRun);
    // A zero-interval single shot merges every signal raised by one change, such as a text edit
    // and a toggle, into one updatePreview in the next event loop turn.
    previewTimer_->setSingleShot(true);
    previewTimer_->setInterval(0);
    // Before the list's own entries.
    QAction* first = list->actions().value(0);
    // Without a preview hook no change is wired, and since preview_ is never made, schedulePreview
    // does nothing.
    if (!hooks_.preview) {
        list->insertAction(first, undo);
        return;
    }
    auto* preview = new QAction(QStringLiteral("Предварительный просмотр (F3)"), list);
    preview->setObjectName(QStringLiteral("PreviewAction"));
    connect(preview, &QAction::triggered, this, &PreviewAndUndo::showPreview);
    list->insertActions(first, {preview, undo});
    connect(new QShortcut(QKeySequence(Qt::Key_F3), window), &QShortcut::activated, this,
            &PreviewAndUndo::showPreview);

    connect(previewTimer_, &QTimer::timeout, this, &PreviewAndUndo::updatePreview);
    connect(&planning_, &QFutureWatcher<PreviewContent>::finished, this, &PreviewAndUndo::showPlanned);
    // The cached selection is dropped so the next plan gathers it afresh; text and button changes
    // keep it.
    const auto selectionChanged = [this] {
        selection_.reset();
        schedulePreview();
    };
    for (QLineEdit* box : window->findChildren<QLineEdit*>())
        connect(box, &QLineEdit::textChanged, this, &PreviewAndUndo::schedulePreview);
    for (QPlainTextEdit* editor : window->findChildren<QPlainTextEdit*>())
        connect(editor, &QPlainTextEdit::textChanged, this, &PreviewAndUndo::schedulePreview);
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        connect(button, &QAbstractButton::toggled, this, &PreviewAndUndo::schedulePreview);
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this, selectionChanged);
    connect(list, &FileList::pathChanged, this, selectionChanged);
    connect(list, &FileList::entriesChanged, this, selectionChanged);
}

void PreviewAndUndo::schedulePreview()
{
    // Nothing is planned while the preview is closed.
    if (preview_ && preview_->isVisible()) previewTimer_->start();
}

void PreviewAndUndo::closePreview()
{
    if (preview_) preview_->close();
}

void PreviewAndUndo::showPreview()
{
    // The window deletes itself on close, and the QPointer then reads null, so the next F3 builds
    // a new window.
    if (!preview_) {
        preview_ = new PreviewWindow(window_);
        preview_->setAttribute(Qt::WA_DeleteOnClose);
    }
    updatePreview();
    preview_->show();
    preview_->raise();
    preview_->activateWindow();
}

void PreviewAndUndo::updatePreview()
{
    if (!preview_) return;
    // The running plan is left to finish, and showPlanned starts another with whatever has changed
    // since.
    if (planning_.isRunning()) {
        changedWhilePlanning_ = true;
        return;
    }
    changedWhilePlanning_ = false;
    if (!selection_) selection_ = list_->selectedEntries();
    preview_->setCursor(Qt::BusyCursor);
    // The counts read every planned file: they are made on the worker too.
    planning_.setFuture(QtConcurrent::run([job = hooks_.preview(*selection_)] {
        PreviewContent content = job();
        if (content.refusal.isEmpty()) content.counts = PreviewWindow::CountsText(content.plan);
        return content;
    }));
}

void PreviewAndUndo::showPlanned()
{
    if (!preview_) return;
    RunPlan shownBefore = preview_->setContent(planning_.result());
    // The old plan moves into an empty task, so its destruction runs on a pool thread rather than
    // the window's.
    QThreadPool::globalInstance()->start([freed = std::move(shownBefore)] {});  // freed on a worker thread
    preview_->unsetCursor();
    if (changedWhilePlanning_) updatePreview();
}

void PreviewAndUndo::undoLastRun()
{
    // The source folder is read at the press, not when the queued run gets its turn.
    hooks_.runs->runNow([this, program = hooks_.program, folder = hooks_.sourceFolder()](const JobHost& host) {
        const ListingMessage message = UndoLastRun(program, folder, host);
        return [this, message] {
            // An empty text means the undo had nothing to report.
            if (!message.text().isEmpty()) ShowMessage(window_, message, hooks_.icon);
        };
    });
}

}  // namespace kvero
