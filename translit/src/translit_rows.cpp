/*
 * Maps characters to alphabet rows. A fixed table covers ASCII and the Cyrillic block, and a short
 * list holds other characters. find checks the table first and then the list; the constructor
 * fills both through claim.
 */
#include "translit_rows.h"

#include <algorithm>

#include "letter_case.h"

TranslitRows::TranslitRows(const TranslitAlphabet& alphabet) : replacements_(alphabet.replacements)
{
    // -1 marks a slot that no row has claimed.
    table_.fill(-1);
    for (int row = 0; row < TranslitAlphabet::Rows; ++row) {
        const QChar key = TranslitAlphabet::key(row);
        claim(key, row);
        claim(kvero::LowerLetter(key), row);
        const QStringView text = replacement(row);
        // A one-character replacement also maps back to its row, so that character finds the row
        // too.
        if (text.size() == 1)
            claim(text.front(), row);
        longest_ = std::max(longest_, text.size());
    }
}

int TranslitRows::find(QChar c) const
{
    if (const int index = IndexOf(c); index >= 0)
        return table_[index];
    for (const auto& [other, row] : others_) {
        if (other == c)
            return row;
    }
    return -1;
}

QStringView TranslitRows::replacement(int row) const
{
    return row < replacements_.size() ? QStringView(replacements_.at(row)) : QStringView();
}

int TranslitRows::IndexOf(QChar c)
{
    const char16_t u = c.unicode();
    if (u < kAscii)
        return u;
    // Example: U+0410 lands at slot 0x80 + 0x10 = 144.
    if (u >= kCyrillicStart && u < kCyrillicStart + 0x60)
        return kAscii + (u - kCyrillicStart);
    return -1;
}

void TranslitRows::claim(QChar c, int row)
{
    if (const int index = IndexOf(c); index >= 0) {
        if (table_[index] < 0)
            table_[index] = qint8(row);
    } else if (find(c) < 0) {
        others_.append({c, qint8(row)});
    }
}
