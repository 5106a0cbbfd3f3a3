#include "make_web_name.h"

#include <QVarLengthArray>
#include <array>
#include <string>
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

}  // namespace

QString MakeWebName(const QString& cleanedBaseName, const TranslitRows& rows, int limit)
{
    // Joined in a buffer sized for the worst case (each character its
    // longest replacement and a digit), then copied once into a name of
    // its own size: appending to a QString costs a call per character.
    QVarLengthArray<QChar, 256> result(cleanedBaseName.size() * (rows.longestReplacement() + 1));
    QChar* const begin = result.data();
    QChar* out = begin;
    for (QChar c : cleanedBaseName) {
        c = kvero::LowerLetter(c);
        if (BecomesUnderscore(c))
            c = u'_';
        if (const int row = rows.find(c); row >= 0) {
            for (const QChar replaced : rows.replacement(row)) {
                // Never "_" right after "_".
                if (replaced != u'_' || out == begin || out[-1] != u'_')
                    *out++ = replaced;
            }
        }
        if (c >= u'0' && c <= u'9')
            *out++ = c;
    }
    const qsizetype size = out - begin;
    // The limit counts whole characters; a character outside the 16-bit range
    // is never cut in two. A name of no more units than the limit has no more
    // characters either.
    if (limit < 0 || size <= limit)
        return QString(begin, size);
    const std::u32string characters = QString(begin, size).toStdU32String();
    if (characters.size() > size_t(limit))
        return QString::fromUcs4(characters.data(), limit);
    return QString(begin, size);
}
