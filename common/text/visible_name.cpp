/*
 * Turns a file name into one visible line by swapping line breaks, C0 controls, DEL and C1
 * controls for signs, one UTF-16 unit for one.
 */
#include "visible_name.h"

namespace kvero {

QString VisibleName(const QString& name)
{
    QString shown;
    shown.reserve(name.size());
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        // Tested before the C0 range, so CR and LF get ⏎ and not their control pictures; U+0085 is
        // NEL and U+2028 and U+2029 are the Unicode line and paragraph separators.
        if (u == u'\n' || u == u'\r' || u == 0x85 || u == 0x2028 || u == 0x2029)
            shown += QChar(0x23CE);
        else if (u < 0x20)
            shown += QChar(0x2400 + u);
        else if (u == 0x7F)
            shown += QChar(0x2421);
        else if (u >= 0x80 && u < 0xA0)
            shown += QChar(0xFFFD);
        else
            shown += c;
    }
    return shown;
}

}  // namespace kvero
