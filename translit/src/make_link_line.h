#pragma once
#include <QString>

#include "new_name.h"

// The transliterator numbers a taken name with the number glued to the web
// name, as its links name the file.
inline constexpr kvero::ClashFormat kTranslitClashFormat = kvero::ClashFormat::Glued;

// One line of the link list kod.txt, ending with CR LF:
// prefix code, <a href="site folder + file name">link text</a>.
// The file name is the web name, the clash number (when 1 or more), "." and
// the extension, exactly the name the file got in the output folder. The
// pieces that come from file names are written so that a browser shows the
// same text and opens that file; the prefix code and the site folder are the
// user's own HTML and are written as they are.
QString MakeLinkLine(const QString& prefixCode, const QString& siteFolder, const QString& webName,
                     int clashNumber, const QString& extension, const QString& linkText,
                     bool hasDot = true);
