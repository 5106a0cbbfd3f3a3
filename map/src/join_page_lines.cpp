#include "join_page_lines.h"

#include <cstring>

QByteArray JoinPageLines(const QByteArray& page)
{
    // The text is never longer than the page: the runs between carriage
    // returns are copied whole into a buffer of the page's size.
    QByteArray text(page.size(), Qt::Uninitialized);
    char* out = text.data();
    const char* at = page.constData();
    const char* const end = at + page.size();
    while (at < end) {
        const char* cr = static_cast<const char*>(std::memchr(at, '\r', size_t(end - at)));
        const char* const runEnd = cr ? cr : end;
        std::memcpy(out, at, size_t(runEnd - at));
        out += runEnd - at;
        if (!cr)
            break;
        at = cr + 1;
        if (at < end && *at == '\n')
            ++at;
    }
    text.truncate(out - text.constData());
    return text;
}
