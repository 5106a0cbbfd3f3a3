#pragma once
#include <QString>

#include "translit_alphabet.h"

// The file name a web server accepts, without extension: the cleaned base name
// in lower case, punctuation turned into "_", transliterated row by row
// through `alphabet` (digits always kept), cut to `limit` characters.
// A negative limit means no limit.
QString MakeWebName(const QString& cleanedBaseName, const TranslitAlphabet& alphabet, int limit);
