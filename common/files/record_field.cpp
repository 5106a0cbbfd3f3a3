#include "record_field.h"

namespace kvero {

QByteArray RecordField(const QByteArray& raw)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    QByteArray field;
    field.reserve(raw.size() + 16);
    for (const char c : raw) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte == '%' || byte == 0x7f)
            field.append('%').append(kHex[byte >> 4]).append(kHex[byte & 15]);
        else
            field.append(c);
    }
    return field;
}

}  // namespace kvero
