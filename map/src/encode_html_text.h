#pragma once
#include <QByteArray>
#include <QStringView>

#include "text_encoding.h"

// HTML text written in `encoding`: a character that the encoding cannot hold
// becomes a numeric character reference ("&#8470;"), never a "?".
QByteArray EncodeHtmlText(QStringView text, kvero::TextEncoding encoding);
