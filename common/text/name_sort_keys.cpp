#include "name_sort_keys.h"

#include <sys/mman.h>

#include <algorithm>
#include <new>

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
        // Pages of their own, not the allocator's: keys are made on helper
        // threads, whose freed blocks would stay in those threads' arenas,
        // out of reach of the main thread's later work (tens of megabytes
        // for a large folder). Unmapped, they go back to the system at once.
        void* pages = ::mmap(nullptr, size_t(blockSize), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages == MAP_FAILED) throw std::bad_alloc();
        blocks_.emplace_back(static_cast<char*>(pages), Unmap{size_t(blockSize)});
        next_ = blocks_.back().get();
        free_ = blockSize;
        size = order_.sortKey(name, next_, free_);
    }
    const char* key = next_;
    next_ += size;
    free_ -= size;
    return key;
}

void NameSortKeys::Unmap::operator()(char* pages) const
{
    ::munmap(pages, size);
}

}  // namespace kvero
