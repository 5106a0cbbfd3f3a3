#pragma once
#include <QString>

namespace kvero {

// Multi-line editors keep one paragraph per line, separated by "\n"; the
// dictionaries and lists of the renamer end their lines with CR LF (read
// back with BoxText).
QString ToEditorLineEnds(const QString& text);

}  // namespace kvero
