#pragma once
#include <QString>

namespace kvero {

// A file name as one line of a message: a line break in it is shown as "⏎"
// and any other control character as its picture (U+2400 block), so a name
// can never split its line or hide part of itself.
QString VisibleName(const QString& name);

}  // namespace kvero
