#include "legacy_names_encoding.h"

#include <algorithm>

#include "russian_text_score.h"

namespace kvero {

namespace {

// How much better the best reading must score than any other that is Russian
// text too. A two-letter word such as "Ёж" (Windows-1251) reads as "иц" in
// DOS 866 and scores higher there; a word of some length tells them apart.
constexpr int kMargin = 12;

}  // namespace

QString LegacyEncodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8: return QStringLiteral("UTF-8");
    case TextEncoding::Windows1251: return QStringLiteral("Windows-1251");
    case TextEncoding::Cp866: return QStringLiteral("DOS 866");
    case TextEncoding::Koi8r: return QStringLiteral("KOI8-R");
    }
    return {};
}

bool ReadsAsRussianName(QStringView text)
{
    bool cyrillic = false;
    bool latin = false;
    bool capitalAfterSmall = false;
    bool afterSmall = false;
    for (const QChar c : text) {
        if (!c.isLetter()) {
            if (c.unicode() >= 0x80 && !IsRussianPunctuation(c)) return false;
            cyrillic = latin = capitalAfterSmall = afterSmall = false;
            continue;
        }
        if (c.unicode() < 0x80)
            latin = true;
        else if (IsRussianLetter(c))
            cyrillic = true;
        else
            return false;
        capitalAfterSmall = capitalAfterSmall || (afterSmall && c.isUpper());
        afterSmall = c.isLower();
        // Windows-1251 and KOI8-R swap the letter case of each other's
        // letters: "Щука" in the other reads "ыСКа"-like.
        if (cyrillic && (latin || capitalAfterSmall)) return false;
    }
    return true;
}

std::optional<TextEncoding> LegacyNamesEncoding(const std::vector<QByteArrayView>& names)
{
    if (names.empty()) return std::nullopt;
    struct Reading {
        TextEncoding encoding;
        long long score = 0;
        size_t russian = 0;  // names that read as Russian names
    };
    std::vector<Reading> readings;
    for (const TextEncoding encoding : kLegacyEncodings) {
        Reading reading{encoding};
        for (const QByteArrayView name : names) {
            const QString text = DecodeText(name, encoding);
            reading.score += RussianTextScore(text);
            reading.russian += ReadsAsRussianName(text);
        }
        readings.push_back(reading);
    }
    // A stray name of another source does not keep the others from telling;
    // a reading that is no Russian text is no candidate.
    std::erase_if(readings, [&names](const Reading& reading) { return reading.russian * 2 < names.size(); });
    if (readings.empty()) return std::nullopt;
    std::stable_sort(readings.begin(), readings.end(),
                     [](const Reading& a, const Reading& b) { return a.score > b.score; });
    const Reading& best = readings[0];
    if (best.score <= 0 || (readings.size() > 1 && best.score - readings[1].score < kMargin)) return std::nullopt;
    return best.encoding;
}

}  // namespace kvero
