#pragma once
#include <QString>

// Every character of the text as an HTML numeric character reference of its
// Unicode code point ("&#1025;"), so no plain address is left in a page's
// source. A CR LF pair passes through as a line break; a lone CR or LF is
// encoded like any other character.
QString EncodeCharacterReferences(const QString& text);
