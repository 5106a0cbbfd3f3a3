/*
 * Keeps a set of byte names in one growing array, each record a two-byte little-endian length and
 * then the bytes, with an open-addressing table of slots holding each name's offset and hash. The
 * table's size is a power of two, at least 16, and doubles before it would pass half full, so
 * every probe reaches a free slot. Removing frees the slot and shifts later slots of its run back,
 * leaving the bytes in place and counted as unused.
 */
#include "packed_names.h"

#include <QHash>
#include <algorithm>

namespace kvero {

namespace {

// Marks a free slot, so no name may start at this offset.
constexpr quint32 kFree = 0xFFFFFFFF;

}  // namespace

void PackedNames::clear() { *this = {}; }

void PackedNames::reserve(qsizetype names, qsizetype bytes)
{
    // Each name also takes two length bytes.
    data_.reserve(bytes + 2 * names);
    while (qsizetype(slots_.size()) < 2 * names) growSlots();
}

void PackedNames::squeeze() { data_.squeeze(); }

PackedNames::Id PackedNames::add(QByteArrayView name)
{
    // Grown before probing, since the probe uses the mask of the table the name lands in.
    if (2 * (count_ + 1) > qsizetype(slots_.size())) growSlots();
    // Each name is added once: the first free slot is its own, found without comparing names.
    const quint32 hash = hashOf(name);
    const size_t mask = slots_.size() - 1;
    size_t slot = hash & mask;
    while (slots_[slot].at != kFree) slot = (slot + 1) & mask;
    return place(name, hash, slot);
}

bool PackedNames::addNew(QByteArrayView name)
{
    // One hash and one probe for the test and the addition.
    if (2 * (count_ + 1) > qsizetype(slots_.size())) growSlots();
    const quint32 hash = hashOf(name);
    const size_t slot = slotFor(name, hash);
    if (slots_[slot].at != kFree) return false;
    place(name, hash, slot);
    return true;
}

PackedNames::Id PackedNames::place(QByteArrayView name, quint32 hash, size_t slot)
{
    Q_ASSERT(slots_[slot].at == kFree);
    const Id id = Id(data_.size());
    // The offset must stay below kFree, the free-slot mark.
    Q_ASSERT(id + 2 + name.size() < kFree);
    const auto size = quint16(name.size());
    // Low byte first: a 300-byte name's length is stored as 0x2C, then 0x01.
    data_.append(char(size & 0xFF));
    data_.append(char(size >> 8));
    data_.append(name);
    slots_[slot] = {quint32(id), hash};
    ++count_;
    return id;
}

// `id` must be a kept name's: the slot found is used without a check.
void PackedNames::remove(Id id) { removeSlot(*slotOf(id)); }

void PackedNames::remove(QByteArrayView name)
{
    // An empty table has no mask to probe with.
    if (slots_.empty()) return;
    const size_t slot = slotFor(name, hashOf(name));
    if (slots_[slot].at != kFree) removeSlot(slot);
}

void PackedNames::removeSlot(size_t freed)
{
    // The bytes stay in the array; only their count moves to unused.
    unused_ += 2 + bytes(slots_[freed].at).size();
    --count_;
    // Later names of the same run of slots move up into the freed one
    // where their probing passes it, so that no lookup stops short.
    const size_t mask = slots_.size() - 1;
    for (size_t next = (freed + 1) & mask; slots_[next].at != kFree; next = (next + 1) & mask) {
        const size_t wanted = slots_[next].hash & mask;
        // Whether next's home slot lies cyclically outside (freed, next]. With mask 15, freed 15,
        // next 0 and home 14, the name moves into slot 15; with home 0 it stays.
        const bool passesFreed = freed <= next ? wanted <= freed || wanted > next : wanted <= freed && wanted > next;
        if (!passesFreed) continue;
        slots_[freed] = slots_[next];
        freed = next;
    }
    slots_[freed].at = kFree;
}

QByteArrayView PackedNames::bytes(Id id) const
{
    const auto* at = reinterpret_cast<const uchar*>(data_.constData() + id);
    return {data_.constData() + id + 2, qsizetype(at[0] | at[1] << 8)};
}

std::optional<PackedNames::Id> PackedNames::find(QByteArrayView name) const
{
    if (slots_.empty()) return std::nullopt;
    const size_t slot = slotFor(name, hashOf(name));
    return slots_[slot].at == kFree ? std::nullopt : std::optional<Id>(slots_[slot].at);
}

std::vector<PackedNames::Id> PackedNames::ids() const
{
    std::vector<Id> ids;
    ids.reserve(size_t(count_));
    for (Id id = 0; id < size(); id += 2 + bytes(id).size())
        if (unused_ == 0 || slotOf(id)) ids.push_back(id);
    return ids;
}

// Seeded at random per process: names made to collide cannot be foretold.
quint32 PackedNames::hashOf(QByteArrayView name)
{
    return quint32(qHash(name, QHashSeed::globalSeed()));
}

// Nothing for a removed name.
std::optional<size_t> PackedNames::slotOf(Id id) const
{
    const size_t mask = slots_.size() - 1;
    // Matched by offset: a removed name added again has a new id, so the old one is not found.
    for (size_t slot = hashOf(bytes(id)) & mask; slots_[slot].at != kFree; slot = (slot + 1) & mask)
        if (slots_[slot].at == id) return slot;
    return std::nullopt;
}

size_t PackedNames::slotFor(QByteArrayView name, quint32 hash) const
{
    const size_t mask = slots_.size() - 1;
    size_t slot = hash & mask;
    while (slots_[slot].at != kFree && !(slots_[slot].hash == hash && bytes(slots_[slot].at) == name))
        slot = (slot + 1) & mask;
    return slot;
}

void PackedNames::growSlots()
{
    std::vector<Slot> old =
        std::exchange(slots_, std::vector<Slot>(std::max<size_t>(16, 2 * slots_.size()), Slot{kFree, 0}));
    const size_t mask = slots_.size() - 1;
    for (const Slot& named : old) {
        if (named.at == kFree) continue;
        size_t slot = named.hash & mask;
        while (slots_[slot].at != kFree) slot = (slot + 1) & mask;
        slots_[slot] = named;
    }
}

}  // namespace kvero
