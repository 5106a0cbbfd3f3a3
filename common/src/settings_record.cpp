/*
 * Writes and reads the quoted-field settings format. The writers quote every field, double any
 * quote inside it, join the fields with a comma or with CR LF, and end with CR LF. The reader
 * walks the bytes once, taking quoted or bare fields until it has `expected` of them or runs out
 * of input. Either separator ends a field, so one reader serves both forms.
 */
#include "settings_record.h"

namespace kvero {

namespace {

QByteArray Quoted(const QString& value)
{
    QByteArray bytes = value.toUtf8();
    bytes.replace('"', "\"\"");
    return '"' + bytes + '"';
}

QByteArray Join(const QStringList& fields, const QByteArray& separator)
{
    QByteArray out;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0) out += separator;
        out += Quoted(fields[i]);
    }
    return out + "\r\n";
}

bool IsFieldEnd(char c) { return c == ',' || c == '\r' || c == '\n'; }

}  // namespace

QByteArray WriteSettingsRecord(const QStringList& fields) { return Join(fields, ","); }

QByteArray WriteSettingsLines(const QStringList& fields) { return Join(fields, "\r\n"); }

SettingsRead ReadSettingsRecord(const QByteArray& data, int expected)
{
    SettingsRead result;
    const qsizetype n = data.size();
    qsizetype pos = 0;
    bool wellFormed = true;
    while (result.fields.size() < expected) {
        while (pos < n && (data[pos] == ' ' || data[pos] == '\t')) ++pos;
        if (pos >= n) break;
        QByteArray value;
        if (data[pos] == '"') {
            ++pos;
            bool closed = false;
            while (pos < n) {
                if (data[pos] != '"') {
                    value += data[pos++];
                } else if (pos + 1 < n && data[pos + 1] == '"') {
                    value += '"';
                    pos += 2;
                } else {
                    ++pos;
                    closed = true;
                    break;
                }
            }
            if (!closed) {
                wellFormed = false;
                break;
            }
            // Anything between the closing quote and the separator is not part of the value.
            while (pos < n && !IsFieldEnd(data[pos])) ++pos;
        } else {
            while (pos < n && !IsFieldEnd(data[pos])) value += data[pos++];
            // Bare fields lose their outer spaces; quoted fields keep theirs.
            value = value.trimmed();
        }
        if (pos < n && data[pos] == ',') {
            ++pos;
        } else {
            // CR, LF or CR LF each count as one separator, so the line form yields no empty field
            // between CR and LF.
            if (pos < n && data[pos] == '\r') ++pos;
            if (pos < n && data[pos] == '\n') ++pos;
        }
        result.fields << QString::fromUtf8(value);
    }
    // An unclosed quote, or too few fields (empty input gives none), leaves complete false.
    result.complete = wellFormed && result.fields.size() == expected;
    return result;
}

}  // namespace kvero
