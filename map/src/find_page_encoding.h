#pragma once
#include <QByteArray>

#include "text_encoding.h"

struct PageEncoding {
    kvero::TextEncoding encoding = kvero::TextEncoding::Utf8;
    // A byte-order mark, a known declaration or text beyond ASCII: the page
    // has a say in the encoding of the site map.
    bool telling = false;
    QByteArray unknownLabel;  // a declared encoding that is not known; the page is read as Windows-1251
    // Neither marked, declared nor UTF-8: read as Windows-1251 unless its
    // title tells an old code page.
    bool guessed = false;
};

// The encoding of a web page, found as browsers find it: a byte-order mark,
// then the charset declared in the first 1024 bytes, then valid UTF-8, else
// Windows-1251. A page in UTF-16 (by its mark) is turned into UTF-8 in place,
// since titles are looked for in bytes; a UTF-8 mark is dropped.
PageEncoding FindPageEncoding(QByteArray& page);
