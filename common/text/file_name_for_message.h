#pragma once
#include <QByteArrayView>
#include <QString>

namespace kvero {

// A listed name as a message gives it: `shown` as the list shows it; where
// some bytes of the real name `raw` could not be shown, all bytes follow in
// hexadecimal, so that two such names are never mistaken for each other.
QString FileNameForMessage(const QString& shown, QByteArrayView raw);

}  // namespace kvero
