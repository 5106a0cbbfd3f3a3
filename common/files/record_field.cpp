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
    // The bytes between two escapes go in at once: most names have no byte to escape.
    qsizetype plain = 0;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const auto byte = static_cast<unsigned char>(raw[i]);
        if (byte <= ' ' || byte == '%' || byte == 0x7f) {
            const char escape[] = {'%', kHex[byte >> 4], kHex[byte & 15]};
            line.append(raw.sliced(plain, i - plain)).append(escape, 3);
            plain = i + 1;
        }
    }
    line.append(raw.sliced(plain));
}

}  // namespace kvero
