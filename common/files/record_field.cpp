#include "record_field.h"

namespace kvero {

QByteArray RecordField(const QByteArray& raw)
{
    QByteArray field;
    field.reserve(raw.size() + 16);
    AppendRecordField(field, raw);
    return field;
}

void AppendRecordField(QByteArray& line, QByteArrayView raw)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char c : raw) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte == '%' || byte == 0x7f)
            line.append('%').append(kHex[byte >> 4]).append(kHex[byte & 15]);
        else
            line.append(c);
    }
}

}  // namespace kvero
