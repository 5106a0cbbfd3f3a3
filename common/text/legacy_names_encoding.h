#pragma once
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

#include "text_encoding.h"

namespace kvero {

// The old Russian code pages (Windows-1251, DOS 866, KOI8-R) that names which
// are not UTF-8 come in, most common first.
inline constexpr TextEncoding kLegacyEncodings[] = {TextEncoding::Windows1251, TextEncoding::Cp866,
                                                    TextEncoding::Koi8r};

// The name a user knows an old code page by ("DOS 866").
QString LegacyEncodingName(TextEncoding encoding);

// Whether `text`, read from an old code page, can be a Russian name: beyond
// ASCII only Russian letters and Russian punctuation, no word mixing Latin
// and Cyrillic letters and no Cyrillic word with a capital after a small letter.
bool ReadsAsRussianName(QStringView text);

// The old code page in which `names` (bytes that are not UTF-8) read as
// Russian text, when they tell it with confidence: most of them read as
// Russian names in it, all together clearly better than in any other.
// Nothing when they do not: a word of two or three letters reads as Russian
// in more than one of them.
std::optional<TextEncoding> LegacyNamesEncoding(const std::vector<QByteArrayView>& names);

}  // namespace kvero
