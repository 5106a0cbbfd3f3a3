#include "name_order.h"

#include <QLocale>
#include <algorithm>
#include <climits>
#include <unicode/ucol.h>
#include <utility>

#include "name_collator.h"

namespace kvero {

namespace {

const UChar* Utf16(QStringView text) { return reinterpret_cast<const UChar*>(text.utf16()); }

}  // namespace

// Set as Qt sets its collator for NameCollator(true): canonical equivalents
// alike, letter case ignored (the secondary strength), digits by value,
// punctuation and spaces counted.
NameOrder::NameOrder()
{
    UErrorCode status = U_ZERO_ERROR;
    collator_ = ucol_open(NameCollationLocale().bcp47Name().replace('-', '_').toLatin1().constData(), &status);
    if (U_FAILURE(status)) {
        // The root collation: ICU's data always has it.
        status = U_ZERO_ERROR;
        collator_ = ucol_open("", &status);
    }
    for (const auto& [attribute, value] : {std::pair{UCOL_NORMALIZATION_MODE, UCOL_ON}, {UCOL_STRENGTH, UCOL_SECONDARY},
                                          {UCOL_NUMERIC_COLLATION, UCOL_ON},
                                          {UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE}}) {
        status = U_ZERO_ERROR;
        ucol_setAttribute(collator_, attribute, value, &status);
    }
}

NameOrder::~NameOrder() { ucol_close(collator_); }

int NameOrder::compare(QStringView a, QStringView b) const
{
    return ucol_strcoll(collator_, Utf16(a), int32_t(a.size()), Utf16(b), int32_t(b.size()));
}

qsizetype NameOrder::sortKey(QStringView name, char* key, qsizetype capacity) const
{
    const int32_t size = ucol_getSortKey(collator_, Utf16(name), int32_t(name.size()), reinterpret_cast<uint8_t*>(key),
                                         int32_t(std::min<qsizetype>(capacity, INT32_MAX)));
    if (size > 0) return size;
    // ICU failed: an empty key, before every other.
    if (capacity > 0) key[0] = 0;
    return 1;
}

}  // namespace kvero
