#include "declared_charset.h"

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Position of `word` (lower case) in `text` from `from` on, in any letter case; -1 when absent.
qsizetype FindWord(QByteArrayView text, QByteArrayView word, qsizetype from)
{
    for (qsizetype at = from; at + word.size() <= text.size(); ++at)
        if (text.sliced(at, word.size()).compare(word, Qt::CaseInsensitive) == 0) return at;
    return -1;
}

// The value after "charset" in one tag: blanks, "=", blanks, an optional
// quote, then up to a quote, blank or ";".
QByteArray CharsetValue(QByteArrayView tag)
{
    for (qsizetype at = FindWord(tag, "charset", 0); at >= 0; at = FindWord(tag, "charset", at + 1)) {
        qsizetype i = at + 7;
        while (i < tag.size() && IsBlank(tag[i])) ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && IsBlank(tag[i])) ++i;
        if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) ++i;
        const qsizetype start = i;
        while (i < tag.size() && tag[i] != '"' && tag[i] != '\'' && tag[i] != ';' && !IsBlank(tag[i])) ++i;
        if (i > start) return tag.sliced(start, i - start).toByteArray().toLower();
    }
    return {};
}

}  // namespace

QByteArray DeclaredCharset(QByteArrayView text)
{
    for (qsizetype at = FindWord(text, "<meta", 0); at >= 0; at = FindWord(text, "<meta", at + 5)) {
        const qsizetype after = at + 5;
        if (after < text.size() && !IsBlank(text[after]) && text[after] != '/') continue;
        const qsizetype end = text.indexOf('>', after);
        const QByteArray value = CharsetValue(text.sliced(after, (end < 0 ? text.size() : end) - after));
        if (!value.isEmpty()) return value;
    }
    return {};
}
