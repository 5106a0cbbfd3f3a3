#pragma once
#include <QStringList>

namespace kvero {

// The entries of a dictionary text: every line ended by CR LF is one entry,
// spaces included; text after the last CR LF is not an entry. Empty lines are
// left out, since an empty entry would match everywhere without advancing.
// Entries come in composed form (NFC), as the names they are matched against.
QStringList DictionaryEntries(const QString& dictionary);

}  // namespace kvero
