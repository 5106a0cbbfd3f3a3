#include "journal_entries.h"

#include <algorithm>
#include <cstring>

namespace kvero {

namespace {

// An entry's bytes: its kind, its index, the placed file's identity, two
// byte strings each after its length (a transfer's old and new name, a
// written file's name and the path of the file it replaced in the trash),
// and that file's identity.
enum Tag : char { kMove, kCopy, kWritten, kReplaced };

constexpr qsizetype kBlockSize = 1 << 20;
constexpr qsizetype kFixedSize = 1 + sizeof(qint32) + sizeof(FileIdentity);

char* Put(char* out, const void* bytes, size_t size)
{
    if (size > 0) std::memcpy(out, bytes, size);  // an empty view's bytes may be null
    return out + size;
}

char* PutBytes(char* out, QByteArrayView bytes)
{
    const auto size = quint32(bytes.size());
    return Put(Put(out, &size, sizeof size), bytes.data(), size_t(bytes.size()));
}

template <typename T>
const char* Take(const char* in, T& value)
{
    std::memcpy(&value, in, sizeof value);
    return in + sizeof value;
}

const char* TakeBytes(const char* in, QByteArrayView& bytes)
{
    quint32 size = 0;
    in = Take(in, size);
    bytes = QByteArrayView(in, size);
    return in + size;
}

QByteArray Joined(const QByteArray& folder, QByteArrayView name)
{
    QByteArray path;
    path.reserve(folder.size() + name.size());
    return path.append(folder).append(name);
}

}  // namespace

char* JournalEntries::room(qsizetype size)
{
    if (blocks_.isEmpty() || blocks_.last().size() + size > blocks_.last().capacity()) {
        blocks_.append(QByteArray());
        blocks_.last().reserve(std::max(kBlockSize, size));
    }
    QByteArray& block = blocks_.last();
    const qsizetype at = block.size();
    places_.push_back(quint64(blocks_.size() - 1) << 32 | quint64(at));
    block.resize(at + size);
    return block.data() + at;
}

void JournalEntries::appendTransfer(TransferMode mode, QByteArrayView oldName, QByteArrayView newName,
                                    const FileIdentity& identity)
{
    char* out = room(kFixedSize + 2 * sizeof(quint32) + oldName.size() + newName.size());
    const char tag = mode == TransferMode::Copy ? kCopy : kMove;
    const qint32 index = appended_++;
    out = Put(Put(Put(out, &tag, 1), &index, sizeof index), &identity, sizeof identity);
    PutBytes(PutBytes(out, oldName), newName);
}

void JournalEntries::appendWritten(QByteArrayView newName, const FileIdentity& identity,
                                   const std::optional<TrashedFile>& replaced)
{
    const QByteArrayView trashed = replaced ? QByteArrayView(replaced->path) : QByteArrayView();
    char* out = room(kFixedSize + 2 * sizeof(quint32) + newName.size() + trashed.size() +
                     (replaced ? sizeof(FileIdentity) : 0));
    const char tag = replaced ? kReplaced : kWritten;
    const qint32 index = appended_++;
    out = Put(Put(Put(out, &tag, 1), &index, sizeof index), &identity, sizeof identity);
    out = PutBytes(PutBytes(out, newName), trashed);
    if (replaced) Put(out, &replaced->identity, sizeof replaced->identity);
    ++written_;
}

JournalEntry JournalEntries::operator[](qsizetype i) const
{
    const quint64 place = places_[size_t(i)];
    const char* in = blocks_[qsizetype(place >> 32)].constData() + (place & 0xffffffff);
    char tag = 0;
    qint32 index = 0;
    JournalEntry entry;
    in = Take(Take(Take(in, tag), index), entry.identity);
    entry.index = index;
    QByteArrayView first, second;
    in = TakeBytes(TakeBytes(in, first), second);
    if (tag == kMove || tag == kCopy) {
        entry.mode = tag == kCopy ? TransferMode::Copy : TransferMode::Move;
        entry.oldPath = Joined(sourceFolder_, first);
        entry.newPath = Joined(outputFolder_, second);
        return entry;
    }
    entry.kind = JournalEntry::Kind::Written;
    entry.newPath = Joined(outputFolder_, first);
    if (tag == kReplaced) {
        entry.replaced = TrashedFile{second.toByteArray(), {}};
        Take(in, entry.replaced->identity);
    }
    return entry;
}

void JournalEntries::dropUndone(const std::vector<bool>& undone)
{
    std::erase_if(places_, [this, &undone](quint64 place) {
        const char* in = blocks_[qsizetype(place >> 32)].constData() + (place & 0xffffffff);
        char tag = 0;
        qint32 index = 0;
        Take(Take(in, tag), index);
        if (size_t(index) >= undone.size() || !undone[size_t(index)]) return false;
        if (tag == kWritten || tag == kReplaced) --written_;
        return true;
    });
}

}  // namespace kvero
