#pragma once
#include <QByteArrayView>
#include <vector>

namespace kvero {

// Names' bytes one after another in one array, each found again by its
// bytes: the names of a folder of a million files without an object and a
// heap block per name. A name is known by its place in the array, which
// stays while the name is kept; a removed name's bytes stay unused in the
// array until it is cleared. Names are at most 65,535 bytes (a file name is
// at most 255) and each is added once.
class PackedNames {
public:
    using Id = qsizetype;

    void clear();  // gives the memory back too
    void reserve(qsizetype names, qsizetype bytes);
    Id add(QByteArrayView name);
    void remove(Id id);
    QByteArrayView bytes(Id id) const;
    bool contains(QByteArrayView name) const;
    qsizetype count() const { return count_; }
    // The bytes of the array, and those of them that no kept name uses.
    qsizetype size() const { return qsizetype(data_.size()); }
    qsizetype unused() const { return unused_; }

private:
    size_t home(QByteArrayView name) const;
    size_t slotOf(Id id) const;
    void growSlots();

    std::vector<char> data_;  // each name: its length in two bytes, then its bytes
    std::vector<Id> slots_;   // the names by the hash of their bytes, probed in turn; -1: free
    qsizetype count_ = 0;
    qsizetype unused_ = 0;
};

}  // namespace kvero
