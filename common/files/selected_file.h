#pragma once
#include <QByteArray>
#include <QString>
#include <functional>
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

// Selected files handed over one at a time, in list order: `count` of them,
// the i-th made by `at(i)` only when asked for, so that a large selection is
// never held whole beside what is made of it.
struct SelectedFileSource {
    qsizetype count = 0;
    std::function<SelectedFile(qsizetype)> at;
    // The array that holds every file's name bytes, shared with the list, and
    // where the i-th file's bytes are in it; empty: none.
    QByteArray names;
    std::function<qsizetype(qsizetype)> nameAt;
};

}  // namespace kvero
