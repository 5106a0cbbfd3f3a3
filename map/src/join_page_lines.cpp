/*
 * Copies the page, skipping each CR and an LF paired with it; "a\r\nb\nc\r" gives "ab\nc".
 */
#include "join_page_lines.h"

QByteArray JoinPageLines(const QByteArray& page)
{
    QByteArray text;
    text.reserve(page.size());
    for (qsizetype i = 0; i < page.size(); ++i) {
        if (page[i] == '\r') {
            if (i + 1 < page.size() && page[i + 1] == '\n')
                ++i;
            continue;
        }
        text.append(page[i]);
    }
    return text;
}
