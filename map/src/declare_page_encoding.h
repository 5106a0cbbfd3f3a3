#pragma once
#include <QString>

#include "text_encoding.h"

// `header` with `<meta charset="...">` for `encoding` right after its
// `<head>` tag, so that browsers read the site map in the encoding it is
// written in. A header that declares an encoding itself, or has no `<head>`
// tag, stays as it is.
QString DeclarePageEncoding(const QString& header, kvero::TextEncoding encoding);
