#pragma once
#include <QString>

#include "translit_rows.h"

// The file name a web server accepts, without extension: the cleaned base name
// in lower case, punctuation turned into "_", transliterated row by row
// through the alphabet's `rows` (digits always kept), cut to `limit`
// characters. A negative limit means no limit.
QString MakeWebName(const QString& cleanedBaseName, const TranslitRows& rows, int limit);
