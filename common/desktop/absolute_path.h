#pragma once
#include <QByteArray>

namespace kvero {

// `path`'s bytes made absolute against the current folder and cleaned by
// their text alone: no "." and ".." names, no doubled "/" and none at the
// end ("/" stays "/"). The bytes of the names are kept as they are.
QByteArray AbsolutePath(const QByteArray& path);

}  // namespace kvero
