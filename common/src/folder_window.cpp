#include "folder_window.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "about_programs.h"
#include "file_list.h"
#include "instance_channel.h"

namespace kvero {

namespace {

// How long a request waits before it looks again whether the run has ended.
constexpr int kRunWaitMs = 200;

// Takes drags of folders or files from outside the program. The drop is
// accepted as a copy or a link, never as a move: a file manager that was
// told "moved" would delete what the user dragged.
class FolderDrops : public QObject {
public:
    FolderDrops(QWidget* box, bool folderOnly, std::function<void(const FolderRequest&)> take)
        : QObject(box), folderOnly_(folderOnly), take_(std::move(take))
    {
        box->setAcceptDrops(true);
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const std::optional<FolderRequest> request = requestOf(drop);
            if (!request || !chooseAction(drop)) {
                drop->ignore();
                return true;
            }
            drop->accept();
            if (event->type() == QEvent::Drop)
                take_(*request);
            return true;
        }
        default:
            return false;
        }
    }

private:
    std::optional<FolderRequest> requestOf(const QDropEvent* drop) const
    {
        if (!drop->mimeData()->hasUrls())
            return std::nullopt;
        std::optional<FolderRequest> request = FolderRequestForUrls(drop->mimeData()->urls());
        if (request && folderOnly_ && !request->files.isEmpty())
            return std::nullopt;
        return request;
    }

    static bool chooseAction(QDropEvent* drop)
    {
        for (const Qt::DropAction action : {Qt::CopyAction, Qt::LinkAction}) {
            if (drop->possibleActions() & action) {
                drop->setDropAction(action);
                return true;
            }
        }
        return false;
    }

    bool folderOnly_;
    std::function<void(const FolderRequest&)> take_;
};

// Runs `step` at once, or once the pending run has ended.
void AfterPendingRun(QWidget* window, FolderWindow& folders, const std::function<void()>& step)
{
    if (folders.runPending())
        QTimer::singleShot(kRunWaitMs, window, [window, &folders, step] { AfterPendingRun(window, folders, step); });
    else
        step();
}

}  // namespace

void OpenFolderRequest(QWidget* window, FolderWindow& folders, const FolderRequest& request)
{
    AfterPendingRun(window, folders, [&folders, request] {
        folders.takeSourceFolder(request.folder);
        if (!request.files.isEmpty())
            folders.fileList()->selectNames(request.files);
    });
}

void OpenFolderPath(QWidget* window, FolderWindow& folders, const QString& path, MessageIcon icon)
{
    if (path.isEmpty())
        return;
    if (const std::optional<FolderRequest> request = FolderRequestForPath(path))
        OpenFolderRequest(window, folders, *request);
    else
        ShowMessage(window, QStringLiteral("Не найдена папка или файл:\n%1\n\nОткрыта прежняя исходная папка.").arg(path),
                    icon);
}

void OpenFolderPaths(const QString& program, QWidget& window, FolderWindow& folders, const QString& path)
{
    const MessageIcon icon = AboutProgramNamed(program).messageIcon;
    QWidget* shown = &window;
    // Once the window is on the screen, so that a message has a window to stand over.
    QTimer::singleShot(0, shown, [shown, &folders, path, icon] { OpenFolderPath(shown, folders, path, icon); });
    ListenForOtherCopies(program, shown, [shown, &folders, icon](const QString& given) {
        BringToFront(shown);
        OpenFolderPath(shown, folders, given, icon);
    });
}

void AcceptFolderDrops(QWidget* window, FolderWindow& folders, QWidget* sourceBox, QWidget* outputBox)
{
    const auto toSource = [window, &folders](const FolderRequest& request) {
        OpenFolderRequest(window, folders, request);
    };
    new FolderDrops(folders.fileList()->viewport(), false, toSource);
    new FolderDrops(sourceBox, false, toSource);
    new FolderDrops(outputBox, true, [window, &folders](const FolderRequest& request) {
        AfterPendingRun(window, folders, [&folders, request] { folders.takeOutputFolder(request.folder); });
    });
}

}  // namespace kvero
