/*
 * Picks the locale for sorting names and builds a case-insensitive collator from it; each call
 * reads the default QLocale afresh, so a collator already made keeps its locale.
 */
#include "name_collator.h"

namespace kvero {

QLocale NameCollationLocale()
{
    const QLocale locale;
    return locale.language() == QLocale::C ? QLocale(QLocale::Russian, QLocale::Russia) : locale;
}

QCollator NameCollator(bool numeric)
{
    QCollator collator(NameCollationLocale());
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(numeric);
    return collator;
}

}  // namespace kvero
