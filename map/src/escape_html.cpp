/*
 * Works byte by byte, so multi-byte UTF-8 sequences and the single quote pass untouched; reserving
 * the input's size covers the case where nothing needs escaping.
 */
#include "escape_html.h"

QByteArray EscapeHtml(const QByteArray& text)
{
    QByteArray escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': escaped.append("&amp;"); break;
        case '<': escaped.append("&lt;"); break;
        case '>': escaped.append("&gt;"); break;
        case '"': escaped.append("&quot;"); break;
        default: escaped.append(c);
        }
    }
    return escaped;
}
