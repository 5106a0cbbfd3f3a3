#include "record_field.h"

#include <array>

namespace kvero {

namespace {

// The bytes that would end a field or a line, and "%": a table, since a run
// passes every byte of two paths per file through it.
constexpr std::array<bool, 256> kEscaped = [] {
    std::array<bool, 256> escaped{};
    for (int byte = 0; byte <= ' '; ++byte) escaped[size_t(byte)] = true;
    escaped['%'] = escaped[0x7f] = true;
    return escaped;
}();

}  // namespace

QByteArray RecordField(const QByteArray& raw)
{
    QByteArray field;
    field.reserve(raw.size() * 3);  // room for every byte escaped
    AppendRecordField(field, raw);
    return field;
}

void AppendRecordField(QByteArray& line, QByteArrayView raw)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    // Written through a pointer into room for the worst case, every byte
    // escaped: a name's spaces would otherwise cost two appends each. The
    // line is a buffer kept for a whole run, so the room is there already.
    const qsizetype start = line.size();
    line.resize(start + raw.size() * 3);
    char* out = line.data() + start;
    for (const char c : raw) {
        const auto byte = static_cast<unsigned char>(c);
        if (kEscaped[byte]) {
            *out++ = '%';
            *out++ = kHex[byte >> 4];
            *out++ = kHex[byte & 15];
        } else {
            *out++ = c;
        }
    }
    line.truncate(out - line.constData());
}

}  // namespace kvero
