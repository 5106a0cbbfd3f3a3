#include "packed_names.h"

#include <QHash>
#include <algorithm>

namespace kvero {

namespace {

constexpr PackedNames::Id kFree = -1;

}  // namespace

void PackedNames::clear() { *this = {}; }

void PackedNames::reserve(qsizetype names, qsizetype bytes)
{
    data_.reserve(bytes + 2 * names);
    while (qsizetype(slots_.size()) < 2 * names) growSlots();
}

void PackedNames::squeeze() { data_.squeeze(); }

PackedNames::Id PackedNames::add(QByteArrayView name)
{
    if (2 * (count_ + 1) > qsizetype(slots_.size())) growSlots();
    const Id id = Id(data_.size());
    const auto size = quint16(name.size());
    data_.append(char(size & 0xFF));
    data_.append(char(size >> 8));
    data_.append(name);
    const size_t mask = slots_.size() - 1;
    size_t slot = home(name);
    while (slots_[slot] != kFree) slot = (slot + 1) & mask;
    slots_[slot] = id;
    ++count_;
    return id;
}

void PackedNames::remove(Id id)
{
    // Later names of the same run of slots move up into the freed one
    // where their probing passes it, so that no lookup stops short.
    const size_t mask = slots_.size() - 1;
    size_t freed = *slotOf(id);
    for (size_t next = (freed + 1) & mask; slots_[next] != kFree; next = (next + 1) & mask) {
        const size_t wanted = home(bytes(slots_[next]));
        const bool passesFreed = freed <= next ? wanted <= freed || wanted > next : wanted <= freed && wanted > next;
        if (!passesFreed) continue;
        slots_[freed] = slots_[next];
        freed = next;
    }
    slots_[freed] = kFree;
    --count_;
    unused_ += 2 + bytes(id).size();
}

QByteArrayView PackedNames::bytes(Id id) const
{
    const auto* at = reinterpret_cast<const uchar*>(data_.constData() + id);
    return {data_.constData() + id + 2, qsizetype(at[0] | at[1] << 8)};
}

std::optional<PackedNames::Id> PackedNames::find(QByteArrayView name) const
{
    if (slots_.empty()) return std::nullopt;
    const size_t mask = slots_.size() - 1;
    for (size_t slot = home(name); slots_[slot] != kFree; slot = (slot + 1) & mask)
        if (bytes(slots_[slot]) == name) return slots_[slot];
    return std::nullopt;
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
size_t PackedNames::home(QByteArrayView name) const
{
    return qHash(name, QHashSeed::globalSeed()) & (slots_.size() - 1);
}

// Nothing for a removed name.
std::optional<size_t> PackedNames::slotOf(Id id) const
{
    const size_t mask = slots_.size() - 1;
    for (size_t slot = home(bytes(id)); slots_[slot] != kFree; slot = (slot + 1) & mask)
        if (slots_[slot] == id) return slot;
    return std::nullopt;
}

void PackedNames::growSlots()
{
    std::vector<Id> old = std::exchange(slots_, std::vector<Id>(std::max<size_t>(16, 2 * slots_.size()), kFree));
    const size_t mask = slots_.size() - 1;
    for (const Id id : old) {
        if (id == kFree) continue;
        size_t slot = home(bytes(id));
        while (slots_[slot] != kFree) slot = (slot + 1) & mask;
        slots_[slot] = id;
    }
}

}  // namespace kvero
