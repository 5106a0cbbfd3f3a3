#pragma once
#include <QCollator>

namespace kvero {

// Case-insensitive collation of the user's locale for sorting names; under the
// bare C locale the Russian one, so that Cyrillic names sort alphabetically.
// `numeric`: digits compare by value ("track2" before "track10").
QCollator NameCollator(bool numeric);

}  // namespace kvero
