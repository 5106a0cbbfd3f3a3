#pragma once
#include <QCollator>
#include <QLocale>

namespace kvero {

// The locale whose collation sorts names: the user's; under the bare C locale
// the Russian one, so that Cyrillic names sort alphabetically.
QLocale NameCollationLocale();

// Case-insensitive collation of NameCollationLocale() for sorting names.
// `numeric`: digits compare by value ("track2" before "track10").
QCollator NameCollator(bool numeric);

}  // namespace kvero
