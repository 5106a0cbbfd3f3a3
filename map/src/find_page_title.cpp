#include "find_page_title.h"

namespace {

// Position of `tag` (written in lower case) in `text` from `from` on, with
// ASCII letters of `text` compared in any case; -1 when it is not there.
qsizetype FindTag(const QByteArray& text, QByteArrayView tag, qsizetype from)
{
    for (qsizetype at = from; at + tag.size() <= text.size(); ++at) {
        qsizetype i = 0;
        for (; i < tag.size(); ++i) {
            char c = text[at + i];
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
            if (c != tag[i])
                break;
        }
        if (i == tag.size())
            return at;
    }
    return -1;
}

}  // namespace

QByteArray FindPageTitle(const QByteArray& text)
{
    constexpr QByteArrayView open = "<title>";
    const qsizetype start = FindTag(text, open, 0);
    if (start < 0)
        return {};
    const qsizetype titleStart = start + open.size();
    const qsizetype end = FindTag(text, "</title>", titleStart);
    if (end < 0)
        return {};
    return text.mid(titleStart, end - titleStart);
}
