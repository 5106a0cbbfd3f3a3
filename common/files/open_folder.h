#pragma once
#include <QByteArray>
#include <fcntl.h>

namespace kvero {

// A folder open for names relative to it ("." when `folder` is empty); -1
// when it cannot be opened, which makes every call with it fail (EBADF).
int OpenFolder(const QByteArray& folder, int flags = O_PATH);

}  // namespace kvero
