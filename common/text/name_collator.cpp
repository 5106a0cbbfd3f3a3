#include "name_collator.h"

namespace kvero {

QCollator NameCollator(bool numeric)
{
    QLocale locale;
    if (locale.language() == QLocale::C) locale = QLocale(QLocale::Russian, QLocale::Russia);
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(numeric);
    return collator;
}

}  // namespace kvero
