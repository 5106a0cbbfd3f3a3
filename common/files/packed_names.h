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
// at most 255), all of them with their lengths at most 4 GiB, and each is
// added once.
class PackedNames {
public:
    using Id = qsizetype;

    void clear();  // gives the memory back too
    void reserve(qsizetype names, qsizetype bytes);
    // Gives back the room that reserve() or growing kept for more names.
    void squeeze();
    Id add(QByteArrayView name);
    // Adds `name` unless it is kept already; whether it was added.
    bool addNew(QByteArrayView name);
    void remove(Id id);
    void remove(QByteArrayView name);  // if it is kept
    QByteArrayView bytes(Id id) const;
    std::optional<Id> find(QByteArrayView name) const;
    bool contains(QByteArrayView name) const { return find(name).has_value(); }
    // The names kept, in the order they were added.
    std::vector<Id> ids() const;
    qsizetype count() const { return count_; }
    // The bytes of the array, and those of them that no kept name uses.
    qsizetype size() const { return data_.size(); }
    // The array itself: every name's bytes are in it.
    const QByteArray& data() const { return data_; }
    qsizetype unused() const { return unused_; }

private:
    // A name's place in the array with its hash: probing and moving names
    // within the lookup read no name whose hash differs, so a lookup in a
    // large set touches the array only for the name it finds.
    struct Slot {
        quint32 at;
        quint32 hash;
    };

    static quint32 hashOf(QByteArrayView name);
    std::optional<size_t> slotOf(Id id) const;
    // The slot that holds `name`, or the free one where it would go.
    size_t slotFor(QByteArrayView name, quint32 hash) const;
    Id place(QByteArrayView name, quint32 hash, size_t slot);
    void removeSlot(size_t slot);
    void growSlots();

    // Each name: its length in two bytes, then its bytes. Grown in place
    // where the allocator can: a large folder is read without a copy.
    QByteArray data_;
    std::vector<Slot> slots_;  // the names by the hash of their bytes, probed in turn
    qsizetype count_ = 0;
    qsizetype unused_ = 0;
};

}  // namespace kvero
