#include "russian_text_score.h"

namespace kvero {

namespace {

constexpr int kPenalty = 4;

bool IsRussianLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x0410 && u <= 0x044F) || u == 0x0401 || u == 0x0451;
}

// By how often Russian text uses the letter: a wrong code page turns common
// letters into rare ones.
int LetterWeight(QChar c)
{
    const QChar lower = c.toLower();
    if (QStringView(u"оеаинтсрвлк").contains(lower)) return 3;
    if (QStringView(u"мдпуяыьгзбчй").contains(lower)) return 2;
    if (QStringView(u"хжшюцщэф").contains(lower)) return 1;
    return 0;  // ъ, ё
}

// Punctuation that Russian names do carry.
bool IsTypographic(QChar c)
{
    return QStringView(u"«»–—…№‘’“”„\u00A0").contains(c);
}

}  // namespace

int RussianTextScore(QStringView text)
{
    int score = 0;
    bool cyrillic = false;
    bool latin = false;
    bool afterSmall = false;
    auto endWord = [&] {
        if (cyrillic && latin) score -= kPenalty;
        cyrillic = latin = afterSmall = false;
    };
    for (const QChar c : text) {
        if (!c.isLetter()) {
            endWord();
            if (c.unicode() >= 0x80) score -= IsTypographic(c) ? 1 : kPenalty;
            continue;
        }
        if (c.unicode() < 0x80) {
            latin = true;
        } else {
            cyrillic = true;
            score += IsRussianLetter(c) ? LetterWeight(c) : -kPenalty;
        }
        if (c.isUpper() && afterSmall) score -= kPenalty;
        afterSmall = c.isLower();
    }
    endWord();
    return score;
}

}  // namespace kvero
