/*
 * Converts between bytes and text in UTF-8 and three single-byte Russian code pages. For the
 * single-byte pages, CharacterOf turns a byte at or above 0x80 into one entry of the table that
 * TableOf chooses. On that base, DecodeText decodes bytes, DecodesTo compares bytes with a text
 * and builds a string only for invalid UTF-8, and EncodeCharacter searches a table for a
 * character's byte. UTF-8 goes to Qt's decoder or to Utf8Equals instead. EncodingLabel and
 * EncodingOfLabel turn an encoding into its label and back.
 */
#include "text_encoding.h"

#include <algorithm>
#include <array>

namespace kvero {

namespace {

// The characters of bytes 0x80 to 0xFF; bytes below are ASCII in all three.
// Windows-1251 leaves 0x98 undefined; it is read as U+0098, as browsers do.
using Table = std::array<char16_t, 128>;

// Each table is indexed by the byte minus 0x80, so entry 0 holds the character of byte 0x80 and
// entry 127 that of byte 0xFF.
constexpr Table kWindows1251 = {{
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
}};

// DOS 866, the code page of Russian DOS and of names in zip archives made on Windows.
constexpr Table kCp866 = {{
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,
}};

// Read by the same byte-minus-0x80 index; as char16_t, every entry lies at or below 0xFFFF, which
// is why EncodeCharacter can give up on anything above.
constexpr Table kKoi8r = {{
    0x2500, 0x2502, 0x250C, 0x2510, 0x2514, 0x2518, 0x251C, 0x2524,
    0x252C, 0x2534, 0x253C, 0x2580, 0x2584, 0x2588, 0x258C, 0x2590,
    0x2591, 0x2592, 0x2593, 0x2320, 0x25A0, 0x2219, 0x221A, 0x2248,
    0x2264, 0x2265, 0x00A0, 0x2321, 0x00B0, 0x00B2, 0x00B7, 0x00F7,
    0x2550, 0x2551, 0x2552, 0x0451, 0x2553, 0x2554, 0x2555, 0x2556,
    0x2557, 0x2558, 0x2559, 0x255A, 0x255B, 0x255C, 0x255D, 0x255E,
    0x255F, 0x2560, 0x2561, 0x0401, 0x2562, 0x2563, 0x2564, 0x2565,
    0x2566, 0x2567, 0x2568, 0x2569, 0x256A, 0x256B, 0x256C, 0x00A9,
    0x044E, 0x0430, 0x0431, 0x0446, 0x0434, 0x0435, 0x0444, 0x0433,
    0x0445, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E,
    0x043F, 0x044F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0436, 0x0432,
    0x044C, 0x044B, 0x0437, 0x0448, 0x044D, 0x0449, 0x0447, 0x044A,
    0x042E, 0x0410, 0x0411, 0x0426, 0x0414, 0x0415, 0x0424, 0x0413,
    0x0425, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E,
    0x041F, 0x042F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0416, 0x0412,
    0x042C, 0x042B, 0x0417, 0x0428, 0x042D, 0x0429, 0x0427, 0x042A,
}};

const Table& TableOf(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Cp866: return kCp866;
    case TextEncoding::Koi8r: return kKoi8r;
    // Utf8 has no table and lands on the default too; DecodeText, DecodesTo and EncodeCharacter
    // each deal with Utf8 before asking for a table.
    default: return kWindows1251;
    }
}

char16_t CharacterOf(const Table& table, char byte)
{
    // The casts to uchar are needed because char may be signed: byte 0xC0 would otherwise compare
    // below 0x80 and index the table with a negative number.
    return uchar(byte) < 0x80 ? char16_t(uchar(byte)) : table[uchar(byte) - 0x80];
}

// Valid UTF-8 against UTF-16, character by character: a plan compares every
// listed name with its bytes, and Qt's own comparison decodes them slowly.
bool Utf8Equals(QByteArrayView bytes, QStringView text)
{
    qsizetype at = 0;
    // The bytes must be valid UTF-8, as DecodesTo checks first; each lead's length decides how
    // many continuation bytes are read.
    for (qsizetype next = 0; next < bytes.size();) {
        const auto lead = uchar(bytes[next]);
        const int length = Utf8CharacterLength(lead);
        // The lead keeps only its payload bits: for a two-byte lead the mask 0x7F >> 2 is 0x1F,
        // and C3 A9 gives 0x03 << 6 | 0x29 = U+00E9.
        char32_t character = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) character = character << 6 | (uchar(bytes[next + k]) & 0x3F);
        next += length;
        // A character above 0xFFFF stands as a surrogate pair in UTF-16, and both halves must
        // match.
        if (QChar::requiresSurrogates(character)) {
            if (text.size() - at < 2 || text[at] != QChar::highSurrogate(character) ||
                text[at + 1] != QChar::lowSurrogate(character))
                return false;
            at += 2;
        } else {
            if (at == text.size() || text[at].unicode() != character) return false;
            ++at;
        }
    }
    // Equal only when the text is used up as well, so a text longer than the bytes fails.
    return at == text.size();
}

}  // namespace

QString DecodeText(QByteArrayView bytes, TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf8) return QString::fromUtf8(bytes);
    const Table& table = TableOf(encoding);
    // Every single-byte code gives exactly one UTF-16 unit, so the text is sized to the byte count
    // and the loop writes each unit before it is read.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) *out++ = QChar(CharacterOf(table, c));
    return text;
}

bool DecodesTo(QByteArrayView bytes, TextEncoding encoding, QStringView text)
{
    if (encoding == TextEncoding::Utf8) {
        // The replacement of invalid bytes is left to the decoder, which also drops a leading byte-order mark.
        if (!bytes.isValidUtf8()) return QString::fromUtf8(bytes) == text;
        // Here the same mark is skipped by hand, so both branches compare the same text.
        return Utf8Equals(bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes, text);
    }
    const Table& table = TableOf(encoding);
    // Single-byte pages map one byte to one unit, so unequal lengths fail before any byte is
    // decoded.
    return bytes.size() == text.size() &&
           std::equal(bytes.begin(), bytes.end(), text.begin(),
                      [&table](char byte, QChar c) { return CharacterOf(table, byte) == c.unicode(); });
}

int EncodeCharacter(char32_t character, TextEncoding encoding)
{
    // ASCII is its own byte in every encoding, UTF-8 included.
    if (character < 0x80) return int(character);
    // Above ASCII, UTF-8 has no single byte, and no table holds a character beyond 0xFFFF; both
    // cases give -1.
    if (encoding == TextEncoding::Utf8 || character > 0xFFFF) return -1;
    const Table& table = TableOf(encoding);
    // Searches all 128 entries and returns the first byte whose character matches, or -1 when none
    // does.
    for (int i = 0; i < 128; ++i)
        if (table[size_t(i)] == character) return 0x80 + i;
    return -1;
}

QByteArray EncodingLabel(TextEncoding encoding)
{
    // Lower-case labels that EncodingOfLabel reads back: each of the four is in its list.
    switch (encoding) {
    case TextEncoding::Utf8: return "utf-8";
    case TextEncoding::Windows1251: return "windows-1251";
    case TextEncoding::Cp866: return "ibm866";
    case TextEncoding::Koi8r: return "koi8-r";
    }
    // Reached only with a value outside the four enumerators.
    return {};
}

std::optional<TextEncoding> EncodingOfLabel(QByteArrayView label)
{
    // The names browsers accept for each; a page that declares UTF-16 in its
    // own text is read as UTF-8, as browsers do.
    static const std::pair<const char*, TextEncoding> names[] = {
        {"utf-8", TextEncoding::Utf8},          {"utf8", TextEncoding::Utf8},
        {"unicode-1-1-utf-8", TextEncoding::Utf8}, {"utf-16", TextEncoding::Utf8},
        {"utf-16le", TextEncoding::Utf8},       {"utf-16be", TextEncoding::Utf8},
        {"windows-1251", TextEncoding::Windows1251}, {"cp1251", TextEncoding::Windows1251},
        {"x-cp1251", TextEncoding::Windows1251}, {"ibm866", TextEncoding::Cp866},
        {"cp866", TextEncoding::Cp866},         {"866", TextEncoding::Cp866},
        {"csibm866", TextEncoding::Cp866},      {"koi8-r", TextEncoding::Koi8r},
        {"koi8_r", TextEncoding::Koi8r},        {"koi8", TextEncoding::Koi8r},
        {"koi", TextEncoding::Koi8r},           {"cskoi8r", TextEncoding::Koi8r},
    };
    // A whole label must match one name, letter case aside; no blanks are trimmed, so " utf-8"
    // gives nothing.
    for (const auto& [name, encoding] : names)
        if (label.compare(QByteArrayView(name), Qt::CaseInsensitive) == 0) return encoding;
    return std::nullopt;
}

}  // namespace kvero
