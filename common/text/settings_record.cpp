/*
 * Joins fields into the quoted, CR LF-ended text of the settings files and reads it back.
 * ReadSettingsRecord scans the bytes into fields, keeping for each field its raw bytes, its UTF-8
 * text and whether it was quoted. HasSettingsShape judges from those three parallel lists whether
 * the file is one of the suite's.
 */
#include "settings_record.h"


namespace kvero {

namespace {

QByteArray Quoted(QByteArray bytes)
{
    // A quote inside becomes two: a"b is written "a""b".
    bytes.replace('"', "\"\"");
    return '"' + bytes + '"';
}

QByteArrayList Utf8(const QStringList& fields)
{
    QByteArrayList bytes;
    for (const QString& field : fields) bytes << field.toUtf8();
    return bytes;
}

QByteArray Join(const QByteArrayList& fields, const QByteArray& separator)
{
    QByteArray out;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0) out += separator;
        out += Quoted(fields[i]);
    }
    // Both forms end with CR LF: record form puts it once after the last field, and line form
    // thereby follows every field with one.
    return out + "\r\n";
}

bool IsFieldEnd(char c) { return c == ',' || c == '\r' || c == '\n'; }

}  // namespace

QByteArray WriteSettingsRecord(const QByteArrayList& fields) { return Join(fields, ","); }

QByteArray WriteSettingsLines(const QByteArrayList& fields) { return Join(fields, "\r\n"); }

QByteArray WriteSettingsRecord(const QStringList& fields) { return WriteSettingsRecord(Utf8(fields)); }

QByteArray WriteSettingsLines(const QStringList& fields) { return WriteSettingsLines(Utf8(fields)); }

SettingsRead ReadSettingsRecord(const QByteArray& data, int expected)
{
    SettingsRead result;
    const qsizetype n = data.size();
    qsizetype pos = 0;
    bool wellFormed = true;
    // Stops after `expected` fields, so anything further is left for the trailing check below.
    while (result.fields.size() < expected) {
        while (pos < n && (data[pos] == ' ' || data[pos] == '\t')) ++pos;
        if (pos >= n) break;
        QByteArray value;
        const bool quoted = data[pos] == '"';
        if (quoted) {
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
            // An open quote running to the end of the data ends the reading, and the value read so
            // far is dropped.
            if (!closed) {
                wellFormed = false;
                break;
            }
            // Anything between the closing quote and the separator is not part of the value.
            while (pos < n && !IsFieldEnd(data[pos])) ++pos;
        } else {
            while (pos < n && !IsFieldEnd(data[pos])) value += data[pos++];
            // Unquoted values lose surrounding blanks; quoted ones keep them.
            value = value.trimmed();
        }
        if (pos < n && data[pos] == ',') {
            ++pos;
        } else {
            // A field ends at a comma, or at CR, LF or CR LF, so either form, and a mix of them,
            // reads the same.
            if (pos < n && data[pos] == '\r') ++pos;
            if (pos < n && data[pos] == '\n') ++pos;
        }
        result.fields << QString::fromUtf8(value);
        result.bytes << value;
        result.quoted << quoted;
    }
    result.complete = wellFormed && result.fields.size() == expected;
    while (pos < n && (data[pos] == ' ' || data[pos] == '\t' || data[pos] == '\r' || data[pos] == '\n')) ++pos;
    // Trailing is set only on a complete read; with fields missing, nothing behind the last one is
    // looked for.
    result.trailing = result.complete && pos < n;
    return result;
}

bool HasSettingsShape(const SettingsRead& read, const char* kinds)
{
    // A cut-short read may hold fewer fields than kinds, but never more: each field needs its
    // letter.
    if (read.fields.isEmpty() || read.trailing || qsizetype(qstrlen(kinds)) < read.fields.size())
        return false;
    for (qsizetype i = 0; i < read.fields.size(); ++i) {
        const QString& field = read.fields[i];
        const QByteArray& bytes = read.bytes[i];
        if (kinds[i] == 'f') {
            // A folder is checked on its raw bytes, not as UTF-8, so a path with a folder named in
            // an old code page still passes.
            if (!read.quoted[i] || !bytes.startsWith('/') || !bytes.endsWith('/') || bytes.contains('\0'))
                return false;
            continue;
        }
        if (!bytes.isValidUtf8()) return false;
        bool number = false;
        switch (kinds[i]) {
        case 'n':
            // Trimming lets a quoted " 12 " pass; a value outside int, such as 99999999999, fails.
            field.trimmed().toInt(&number);
            if (!number) return false;
            break;
        case '?':
            break;
        default:
            // 't' and any other letter ask only that the field was quoted.
            if (!read.quoted[i]) return false;
        }
    }
    return true;
}

QString UnusableSettingsText(const QString& path)
{
    return QStringLiteral("      Файл настроек %1 не используется: это не обычный файл настроек "
                          "(ссылка, папка, канал, устройство или чужой файл), или его нельзя прочитать. "
                          "Программа работает с настройками по умолчанию и этот файл не изменяет.     ")
        .arg(path);
}

}  // namespace kvero
