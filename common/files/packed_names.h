#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <optional>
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
    // Gives back the room that reserve() or growing kept for more names.
    void squeeze();
    Id add(QByteArrayView name);
    void remove(Id id);
    QByteArrayView bytes(Id id) const;
    std::optional<Id> find(QByteArrayView name) const;
    bool contains(QByteArrayView name) const { return find(name).has_value(); }
    // The names kept, in the order they were added.
    std::vector<Id> ids() const;
    qsizetype count() const { return count_; }
    // The bytes of the array, and those of them that no kept name uses.
    qsizetype size() const { return data_.size(); }
    qsizetype unused() const { return unused_; }

private:
    size_t home(QByteArrayView name) const;
    std::optional<size_t> slotOf(Id id) const;
    void growSlots();

    // Each name: its length in two bytes, then its bytes. Grown in place
    // where the allocator can: a large folder is read without a copy.
    QByteArray data_;
    std::vector<Id> slots_;  // the names by the hash of their bytes, probed in turn; -1: free
    qsizetype count_ = 0;
    qsizetype unused_ = 0;
};

}  // namespace kvero
