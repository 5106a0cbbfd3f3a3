#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace kvero {

// The encodings of Russian text that names and pages from older systems come in.
enum class TextEncoding { Utf8, Windows1251, Cp866, Koi8r };

// `bytes` read as text in `encoding`; invalid UTF-8 becomes U+FFFD.
QString DecodeText(QByteArrayView bytes, TextEncoding encoding);

// The number of bytes of the UTF-8 character whose first byte is `lead`; 1
// for a byte that continues one.
constexpr int Utf8CharacterLength(uchar lead) { return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1; }

// The length in UTF-16 of valid UTF-8 `bytes`: a character of four bytes takes two.
constexpr qsizetype Utf16Length(QByteArrayView bytes)
{
    qsizetype length = 0;
    for (qsizetype at = 0; at < bytes.size(); ++length) {
        const int size = Utf8CharacterLength(uchar(bytes[at]));
        if (size == 4) ++length;
        at += size;
    }
    return length;
}

// Whether `bytes` read in `encoding` are `text`, told without making the text.
bool DecodesTo(QByteArrayView bytes, TextEncoding encoding, QStringView text);

// The byte of `character` in a single-byte `encoding`, or -1 when it has none
// (any character beyond ASCII for UTF-8, which the caller writes as it is).
int EncodeCharacter(char32_t character, TextEncoding encoding);

// The name of `encoding` as web pages declare it ("windows-1251").
QByteArray EncodingLabel(TextEncoding encoding);

// The encoding that browsers read for a declared name (any letter case), or
// nothing when it is none of the four.
std::optional<TextEncoding> EncodingOfLabel(QByteArrayView label);

}  // namespace kvero
