#pragma once
#include <QByteArrayView>
#include <QString>
#include <optional>

#include "text_encoding.h"

namespace kvero {

// A file name's bytes as they are shown and worked on.
struct DecodedFileName {
    QString shown;
    // UTF-8, or the old code page the name was read in; nothing when its
    // code page is not known: `shown` then has U+FFFD for what is not UTF-8,
    // and the name must keep its bytes.
    std::optional<TextEncoding> encoding;
};

// The old code page of a folder's names that are not UTF-8: the one they
// tell together, or the user's choice.
struct FolderEncoding {
    std::optional<TextEncoding> encoding;
    bool chosen = false;
};

// Valid UTF-8 as it is. Other bytes in the code page that the name alone
// tells with confidence, else in the folder's where they read as a Russian
// name in it, else unknown; a code page the user chose comes first.
DecodedFileName DecodeFileName(QByteArrayView bytes, FolderEncoding folder = {});

}  // namespace kvero
