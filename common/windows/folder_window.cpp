#include "folder_window.h"

#include <QDropEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "about_programs.h"
#include "decode_folder_path.h"
#include "file_list.h"
#include "instance_channel.h"
#include "undo_last_run.h"

namespace kvero {

namespace {

// How long a request waits before it looks again whether the run has ended.
constexpr int kRunWaitMs = 200;
// How close behind the one before a start's files must come to be selected
// with its files: a launcher starts one copy per file at once.
constexpr int kJoinFilesMs = 2000;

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

namespace {

QString PathLines(const QByteArrayList& paths)
{
    QStringList lines;
    for (const QByteArray& path : paths)
        lines << DecodeFolderPath(path);
    return FirstLines(lines);
}

void OpenPaths(QWidget* window, FolderWindow& folders, const PathsRequest& paths, MessageIcon icon)
{
    if (!paths.request) {
        if (!paths.missing.isEmpty())
            ShowMessage(window,
                        QStringLiteral("Не найдена папка или файл:\n%1\n\nОткрыта прежняя исходная папка.")
                            .arg(PathLines(paths.missing)),
                        icon);
        return;
    }
    OpenFolderRequest(window, folders, *paths.request);
    QStringList parts;
    if (!paths.elsewhere.isEmpty())
        parts << QStringLiteral("Файлы лежат в разных папках. Открыта папка:\n%1\n\nНе выделено (не из этой папки):\n%2")
                     .arg(DecodeFolderPath(paths.request->folder), PathLines(paths.elsewhere));
    if (!paths.missing.isEmpty())
        parts << QStringLiteral("Не найдена папка или файл:\n%1").arg(PathLines(paths.missing));
    if (!parts.isEmpty())
        ShowMessage(window, parts.join(QStringLiteral("\n\n")), icon);
}

}  // namespace

void OpenCommandPaths(QWidget* window, FolderWindow& folders, const QByteArrayList& paths, MessageIcon icon)
{
    OpenPaths(window, folders, FolderRequestForPaths(paths), icon);
}

void OpenFolderPaths(const QString& program, QWidget& window, FolderWindow& folders, const QByteArrayList& paths)
{
    const MessageIcon icon = AboutProgramNamed(program).messageIcon;
    QWidget* shown = &window;
    // The files of the last start, and since when.
    struct LastFiles {
        std::optional<FolderRequest> request;
        QElapsedTimer since;
    };
    const auto last = std::make_shared<LastFiles>();
    const auto open = [shown, &folders, icon, last](const QByteArrayList& given) {
        PathsRequest request = FolderRequestForPaths(given);
        const bool files = request.request && !request.request->files.isEmpty();
        if (files && last->request && last->since.isValid() && last->since.elapsed() < kJoinFilesMs &&
            last->request->folder == request.request->folder) {
            for (const QByteArray& name : std::as_const(last->request->files)) {
                if (!request.request->files.contains(name))
                    request.request->files.prepend(name);
            }
        }
        last->request = files ? request.request : std::nullopt;
        last->since.start();
        OpenPaths(shown, folders, request, icon);
    };
    // Once the window is on the screen, so that a message has a window to stand over.
    QTimer::singleShot(0, shown, [open, paths] { open(paths); });
    ListenForOtherCopies(program, shown, [shown, open](const QByteArrayList& given) {
        BringToFront(shown);
        open(given);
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
