#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

#include "text_encoding.h"

namespace kvero {

// A file selected in a folder's list, with its list position: the name as
// shown (decoded from an old Russian code page where the bytes are not UTF-8)
// and the name's real bytes, under which the file is opened. `encoding`:
// UTF-8, the old code page the name was read in, or nothing when it is not
// known (such a name is to keep its bytes).
struct SelectedFile {
    int position;
    QString name;
    QByteArray rawName;
    std::optional<TextEncoding> encoding = TextEncoding::Utf8;
};

}  // namespace kvero
