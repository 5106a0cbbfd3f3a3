#pragma once
#include <QByteArrayView>
#include <QString>

namespace kvero {

// The text to show for a path's bytes: each folder name on it decoded as
// DecodeFileName decodes a file name, so that one folder named in an old
// code page does not spoil the names above or below it.
QString DecodeFolderPath(QByteArrayView path);

}  // namespace kvero
