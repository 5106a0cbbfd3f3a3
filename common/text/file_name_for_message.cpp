/*
 * Adds the raw bytes as uppercase hex pairs separated by spaces, only when the shown name holds
 * U+FFFD.
 */
#include "file_name_for_message.h"

#include <QByteArray>

namespace kvero {

QString FileNameForMessage(const QString& shown, QByteArrayView raw)
{
    if (!shown.contains(QChar::ReplacementCharacter)) return shown;
    return QStringLiteral("%1 (%2)").arg(shown, QString::fromLatin1(raw.toByteArray().toHex(' ').toUpper()));
}

}  // namespace kvero
