#pragma once
#include <QByteArrayList>
#include <QString>

#include "folder_request.h"
#include "message_box.h"

class QWidget;

namespace kvero {

class FileList;

// The folder choices of a main window of the file programs, so that a folder
// that comes from outside (command line, another start, a drop) is taken by
// the very rules of a choice in the folder picker.
class FolderWindow {
public:
    virtual ~FolderWindow() = default;

    // `folder` as FolderDialogShow returns it: an existing folder, or the
    // empty text for a cancelled choice.
    virtual void takeSourceFolder(const QByteArray& folder) = 0;
    virtual void takeOutputFolder(const QByteArray& folder) = 0;
    virtual FileList* fileList() const = 0;
    // True between a press of the Process button and the end of its pass:
    // the run works on the folder and the selection it had at the press.
    virtual bool runPending() const = 0;
};

// Makes the request's folder the source folder and selects its files; waits
// for a pending run to end first.
void OpenFolderRequest(QWidget* window, FolderWindow& folders, const FolderRequest& request);

// The same for the paths of the command line or of another start
// (FolderRequestForPaths): paths that do not exist, or that lie outside the
// folder opened, are told in a message; when none exists, the folders stay
// as they are.
void OpenCommandPaths(QWidget* window, FolderWindow& folders, const QByteArrayList& paths, MessageIcon icon);

// Folders and files of one folder dropped on the file list or on the source
// folder box choose the source folder; a folder dropped on the output folder
// box chooses the output folder.
void AcceptFolderDrops(QWidget* window, FolderWindow& folders, QWidget* sourceBox, QWidget* outputBox);

// The paths a program is given: `paths` of its own command line once its
// event loop runs, then the paths of every later start of `program`, which
// also brings the window to the front. Files of one folder that come in
// starts close behind each other (a launcher that starts the program once
// per file) are selected together.
void OpenFolderPaths(const QString& program, QWidget& window, FolderWindow& folders, const QByteArrayList& paths);

}  // namespace kvero
