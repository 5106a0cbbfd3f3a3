#include "russian_text_score.h"

namespace kvero {

bool IsRussianLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x0410 && u <= 0x044F) || u == 0x0401 || u == 0x0451;
}

bool IsRussianPunctuation(QChar c)
{
    return QStringView(u"«»–—…№‘’“”„\u00A0").contains(c);
}

namespace {

constexpr int kPenalty = 8;

// About twice the natural logarithm of how often Russian text uses the
// letter: a wrong code page turns common letters into rare ones.
int LetterWeight(QChar c)
{
    static constexpr QStringView alphabet = u"абвгдежзийклмнопрстуфхцчшщъыьэюя";
    static constexpr int weights[] = {6, 3, 5, 3, 4, 6, 2, 3, 6, 2, 4, 5, 4, 6, 7, 4,
                                      5, 5, 6, 4, -1, 2, 1, 3, 1, 0, -4, 3, 3, 0, 1, 3};
    const qsizetype at = alphabet.indexOf(c.toLower());
    return at < 0 ? -4 : weights[at];  // ё, rarely written
}

bool IsVowel(QChar c)
{
    return QStringView(u"аеёиоуыэюя").contains(c.toLower());
}

}  // namespace

int RussianTextScore(QStringView text)
{
    int score = 0;
    bool cyrillic = false;
    bool latin = false;
    bool afterSmall = false;
    int letters = 0;
    int vowels = 0;
    auto endWord = [&] {
        if (cyrillic && latin) score -= kPenalty;
        // Russian words of some length have vowels; misread ones often do not.
        if (letters >= 4 && vowels == 0) score -= kPenalty;
        cyrillic = latin = afterSmall = false;
        letters = vowels = 0;
    };
    for (const QChar c : text) {
        if (!c.isLetter()) {
            endWord();
            if (c.unicode() >= 0x80) score -= IsRussianPunctuation(c) ? 1 : kPenalty;
            continue;
        }
        if (c.unicode() < 0x80) {
            latin = true;
        } else {
            cyrillic = true;
            if (IsRussianLetter(c)) {
                score += LetterWeight(c);
                ++letters;
                vowels += IsVowel(c);
            } else {
                score -= kPenalty;
            }
        }
        if (c.isUpper() && afterSmall) score -= kPenalty;
        afterSmall = c.isLower();
    }
    endWord();
    return score;
}

}  // namespace kvero
