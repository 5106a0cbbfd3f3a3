#include "folder_watch.h"

#include <QSocketNotifier>
#include <sys/inotify.h>
#include <unistd.h>

namespace kvero {

FolderWatch::FolderWatch(QObject* parent) : QObject(parent), inotify_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    // Without inotify (its limits reached) the list is still read anew on F5.
    if (inotify_ < 0) return;
    notifier_ = new QSocketNotifier(inotify_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &FolderWatch::takeEvents);
}

FolderWatch::~FolderWatch()
{
    if (inotify_ >= 0) ::close(inotify_);
}

void FolderWatch::watch(const QByteArray& folder)
{
    if (inotify_ < 0) return;
    if (watch_ >= 0) ::inotify_rm_watch(inotify_, watch_);
    watch_ = folder.isEmpty() ? -1
                              : ::inotify_add_watch(inotify_, folder.constData(),
                                                    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB |
                                                        IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR);
}

void FolderWatch::takeEvents()
{
    // Which entries changed does not matter: the list reads the folder anew.
    alignas(inotify_event) char buffer[4096];
    bool any = false;
    while (::read(inotify_, buffer, sizeof buffer) > 0) any = true;
    if (any) emit changed();
}

}  // namespace kvero
