#include "name_sort_keys.h"

#include <algorithm>

namespace kvero {

namespace {

// A name's key takes some tens of bytes: a block holds thousands.
constexpr qsizetype kBlockSize = 256 * 1024;

}  // namespace

const char* NameSortKeys::add(QStringView name)
{
    qsizetype size = order_.sortKey(name, next_, free_);
    if (size > free_) {
        const qsizetype blockSize = std::max(kBlockSize, size);
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(size_t(blockSize)));
        next_ = blocks_.back().get();
        free_ = blockSize;
        size = order_.sortKey(name, next_, free_);
    }
    const char* key = next_;
    next_ += size;
    free_ -= size;
    return key;
}

}  // namespace kvero
