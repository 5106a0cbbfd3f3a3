#pragma once
#include <QByteArray>
#include <QByteArrayView>

namespace kvero {

// Bytes (a path, a name) as one space-separated field of a record line: only
// what would end the field or the line, and "%" itself, is %-escaped; other
// bytes stay as they are, so a line is short and QByteArray::fromPercentEncoding
// gives the bytes back whatever their encoding.
QByteArray RecordField(const QByteArray& raw);
// RecordField(raw) appended to `line`.
void AppendRecordField(QByteArray& line, QByteArrayView raw);

}  // namespace kvero
