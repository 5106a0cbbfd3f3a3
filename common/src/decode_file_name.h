#pragma once
#include <QByteArrayView>
#include <QString>

namespace kvero {

// The name to show and work on for a file name's bytes: valid UTF-8 as it is;
// other bytes in the old Russian code page (Windows-1251, DOS 866, KOI8-R)
// in which they read best as Russian text; bytes that read as text in none of
// them with U+FFFD for what is not UTF-8.
QString DecodeFileName(QByteArrayView bytes);

}  // namespace kvero
