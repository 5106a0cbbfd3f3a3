#include "dictionary_entries.h"

namespace kvero {

QStringList DictionaryEntries(const QString& dictionary)
{
    QStringList lines = dictionary.normalized(QString::NormalizationForm_C).split(QStringLiteral("\r\n"));
    lines.removeLast();  // what follows the last line end, or the whole text without one
    lines.removeAll(QString());
    return lines;
}

}  // namespace kvero
