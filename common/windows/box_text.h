#pragma once
#include <QString>

class QPlainTextEdit;

namespace kvero {

// The text of a multi-line box with CR LF line ends, the form of the suite's
// files, pages and clipboard texts. Every other character stays as typed: a
// no-break space is not turned into a space.
QString BoxText(const QPlainTextEdit* box);

}  // namespace kvero
