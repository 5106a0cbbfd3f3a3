#pragma once
#include <QStringView>

struct UCollator;

namespace kvero {

// The order of names that NameCollator(true) gives (the same locale and
// settings), taken from ICU itself: besides comparing two names, it writes a
// name's sort key wherever the caller keeps it, so that the keys of a million
// names need not be an object each. One per thread.
class NameOrder {
public:
    NameOrder();
    ~NameOrder();
    NameOrder(const NameOrder&) = delete;
    NameOrder& operator=(const NameOrder&) = delete;

    // Below, at or above zero as `a` comes before, with or after `b`.
    int compare(QStringView a, QStringView b) const;

    // Writes the sort key of `name` to `key` when `capacity` bytes hold it:
    // bytes ending with the only zero byte, which compare with strcmp() as the
    // names compare. Returns its size with the zero byte; when that is more
    // than `capacity`, what was written is of no use.
    qsizetype sortKey(QStringView name, char* key, qsizetype capacity) const;

private:
    UCollator* collator_ = nullptr;
};

}  // namespace kvero
