#pragma once
#include <QStringView>
#include <memory>
#include <vector>

#include "name_order.h"

namespace kvero {

// The NameOrder sort keys of many names, one after another in a few large
// blocks instead of an object each; a key stays where it was written while
// more are added, until the keys are destroyed. One per thread.
class NameSortKeys {
public:
    // The sort key of `name`: bytes ending with a zero byte; keys compare
    // with strcmp() as their names do.
    const char* add(QStringView name);

private:
    struct Unmap {
        size_t size;
        void operator()(char* pages) const;
    };
    using Block = std::unique_ptr<char[], Unmap>;

    NameOrder order_;
    std::vector<Block> blocks_;
    char* next_ = nullptr;  // the free end of the last block
    qsizetype free_ = 0;
};

}  // namespace kvero
