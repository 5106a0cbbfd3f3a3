#include "make_web_name.h"

#include <array>
#include <string_view>

#include "letter_case.h"

namespace {

// The punctuation that becomes "_", all of it ASCII: a table instead of a
// search of the set for every character.
constexpr std::array<bool, 0x80> UnderscoreTable = [] {
    std::array<bool, 0x80> table{};
    for (const char c : std::string_view("{[}]()!#$%&'+,.-;=^~@"))
        table[size_t(c)] = true;
    return table;
}();

bool BecomesUnderscore(QChar c)
{
    return c.unicode() < UnderscoreTable.size() && UnderscoreTable[c.unicode()];
}

// The row of every character: the first row whose key is the character in
// upper case or whose whole replacement is the character. Built once per name
// instead of searching the rows for every character. Characters outside ASCII
// and the Cyrillic block can only be whole replacements, and are few.
class RowTable {
public:
    explicit RowTable(const TranslitAlphabet& alphabet)
    {
        table_.fill(-1);
        for (int row = 0; row < TranslitAlphabet::Rows; ++row) {
            const QChar key = TranslitAlphabet::key(row);
            claim(key, row);
            claim(kvero::LowerLetter(key), row);
            const QStringView replacement = Replacement(alphabet, row);
            if (replacement.size() == 1)
                claim(replacement.front(), row);
        }
    }

    int find(QChar c) const
    {
        if (const int index = IndexOf(c); index >= 0)
            return table_[index];
        for (const auto& [other, row] : others_) {
            if (other == c)
                return row;
        }
        return -1;
    }

    static QStringView Replacement(const TranslitAlphabet& alphabet, int row)
    {
        return row < alphabet.replacements.size() ? QStringView(alphabet.replacements.at(row)) : QStringView();
    }

private:
    static constexpr char16_t kCyrillicStart = 0x400;
    static constexpr int kAscii = 0x80;

    // The place of `c` in table_, or -1 outside ASCII and the Cyrillic block.
    static int IndexOf(QChar c)
    {
        const char16_t u = c.unicode();
        if (u < kAscii)
            return u;
        if (u >= kCyrillicStart && u < kCyrillicStart + 0x60)
            return kAscii + (u - kCyrillicStart);
        return -1;
    }

    // Keeps the first row that names `c`.
    void claim(QChar c, int row)
    {
        if (const int index = IndexOf(c); index >= 0) {
            if (table_[index] < 0)
                table_[index] = qint8(row);
        } else if (find(c) < 0) {
            others_.append({c, qint8(row)});
        }
    }

    std::array<qint8, kAscii + 0x60> table_;
    QList<std::pair<QChar, qint8>> others_;
};

// Appends `text`, never putting "_" right after "_".
void AppendCollapsing(QString& result, QStringView text)
{
    for (const QChar c : text) {
        if (c != u'_' || !result.endsWith(u'_'))
            result += c;
    }
}

}  // namespace

QString MakeWebName(const QString& cleanedBaseName, const TranslitAlphabet& alphabet, int limit)
{
    const RowTable rows(alphabet);
    QString result;
    result.reserve(cleanedBaseName.size() * 3);  // the longest usual replacement, "shh"
    for (QChar c : cleanedBaseName) {
        c = kvero::LowerLetter(c);
        if (BecomesUnderscore(c))
            c = u'_';
        if (const int row = rows.find(c); row >= 0)
            AppendCollapsing(result, RowTable::Replacement(alphabet, row));
        if (c >= u'0' && c <= u'9')
            result += c;
    }
    // The limit counts whole characters; a character outside the 16-bit range
    // is never cut in two. A name of no more units than the limit has no more
    // characters either.
    if (limit < 0 || result.size() <= limit)
        return result;
    const QList<uint> characters = result.toUcs4();
    if (characters.size() > limit)
        return QString::fromUcs4(characters.constData(), limit);
    return result;
}
