#pragma once
#include <QByteArrayList>
#include <QString>
#include <functional>

class QObject;
class QWidget;

namespace kvero {

// The way from a second start of a program to its running copy: a local
// socket in the user's runtime folder, next to the single-instance lock.

// Called by the copy that holds the single-instance lock: every later start
// of `program` calls `take` with the paths it was given (none, one folder,
// or files), as one request. Lives as long as `owner`. Without a runtime
// folder nothing is listened to.
void ListenForOtherCopies(const QString& program, QObject* owner,
                          std::function<void(const QByteArrayList& paths)> take);

// Called by a start that did not get the lock: hands `paths` (maybe none) to
// the running copy, waiting a little for a copy that is still starting.
// Returns the exit status of this start: 0 when the running copy took it, 1
// (with a message on standard error) when it could not be reached.
int HandToRunningCopy(const QString& program, const QByteArrayList& paths);

// Shows `window` in front of the others, with the keyboard focus.
void BringToFront(QWidget* window);

}  // namespace kvero
