/*
 * Packs each journal entry into a compact byte record and stores the records end to end in large
 * blocks, keeping one 64-bit place per entry: its block number in the high 32 bits and its byte
 * offset in the low 32. The append methods build a record on the stack with the Put helpers and
 * pass it to add; operator[] and dropUndone read it back with EntryReader in the same field order.
 * Folders are not stored: operator[] joins the stored names to the two folders given at
 * construction. dropUndone removes places only and leaves the bytes in their blocks.
 */
#include "journal_entries.h"

#include <QVarLengthArray>
#include <algorithm>

namespace kvero {

namespace {

// An entry's bytes: its kind, its index, the placed file's identity, and
// then a transfer's old name and its new name as what it changes of the old
// one (the bytes between the beginning and the end they share), or a
// written file's name and the path and identity of the file it replaced in
// the trash. Numbers take seven bits a byte: a million entries come to
// about 90 bytes each for names of 60.
enum Tag : char { kMove, kCopy, kWritten, kReplaced };

// New blocks reserve this much, or the record's size when larger, so a record never spans two
// blocks.
constexpr qsizetype kBlockSize = 1 << 20;

using EntryBytes = QVarLengthArray<char, 512>;

void PutNumber(EntryBytes& out, quint64 number)
{
    // Seven bits a byte, lowest first, with the high bit set while more follow: 300 becomes 0xAC
    // then 0x02.
    for (; number >= 0x80; number >>= 7) out.append(char(number | 0x80));
    out.append(char(number));
}

// A signed number with its sign in the lowest bit, so that a small one of
// either sign is short.
void PutSigned(EntryBytes& out, qint64 number)
{
    // Zigzag folding: 0, -1, 1 and -2 become 0, 1, 2 and 3, since number >> 63 is all ones for a
    // negative number.
    PutNumber(out, (quint64(number) << 1) ^ quint64(number >> 63));
}

void PutBytes(EntryBytes& out, QByteArrayView bytes)
{
    PutNumber(out, quint64(bytes.size()));
    out.append(bytes.data(), bytes.size());
}

void PutIdentity(EntryBytes& out, const FileIdentity& identity)
{
    PutNumber(out, identity.device);
    PutNumber(out, identity.inode);
    PutSigned(out, identity.size);
    PutSigned(out, identity.modifiedNs);
}

// Reads fields in the order the Put helpers wrote them, without bounds checks, so it must start at
// a record that add stored.
class EntryReader {
public:
    explicit EntryReader(const char* in) : in_(in) {}
    char tag() { return *in_++; }
    quint64 number()
    {
        quint64 number = 0;
        for (int shift = 0;; shift += 7) {
            const auto byte = static_cast<unsigned char>(*in_++);
            number |= quint64(byte & 0x7f) << shift;
            if (byte < 0x80) return number;
        }
    }
    qint64 signedNumber()
    {
        const quint64 folded = number();
        // Unfolds the zigzag: folded 3 gives 1 ^ -1, which is -2.
        return qint64(folded >> 1) ^ -qint64(folded & 1);
    }
    QByteArrayView bytes()
    {
        const auto size = qsizetype(number());
        const QByteArrayView bytes(in_, size);
        in_ += size;
        return bytes;
    }
    FileIdentity identity()
    {
        FileIdentity identity;
        identity.device = number();
        identity.inode = number();
        identity.size = signedNumber();
        identity.modifiedNs = signedNumber();
        return identity;
    }

private:
    const char* in_;
};

QByteArray Joined(const QByteArray& folder, QByteArrayView name)
{
    QByteArray path;
    path.reserve(folder.size() + name.size());
    return path.append(folder).append(name);
}

}  // namespace

const char* JournalEntries::entryAt(qsizetype i) const
{
    const quint64 place = places_[size_t(i)];
    return blocks_[qsizetype(place >> 32)].constData() + (place & 0xffffffff);
}

void JournalEntries::add(const char* bytes, qsizetype size)
{
    // A record goes into the last block only while it fits the reserved capacity; otherwise a
    // fresh block is started.
    if (blocks_.isEmpty() || blocks_.last().size() + size > blocks_.last().capacity()) {
        blocks_.append(QByteArray());
        blocks_.last().reserve(std::max(kBlockSize, size));
    }
    QByteArray& block = blocks_.last();
    // The place is taken before the append, so its offset is where the record begins.
    places_.push_back(quint64(blocks_.size() - 1) << 32 | quint64(block.size()));
    block.append(bytes, size);
}

void JournalEntries::appendTransfer(TransferMode mode, QByteArrayView oldName, QByteArrayView newName,
                                    const FileIdentity& identity)
{
    EntryBytes out;
    out.append(mode == TransferMode::Copy ? kCopy : kMove);
    PutNumber(out, quint64(appended_++));
    PutIdentity(out, identity);
    PutBytes(out, oldName);
    // Only the part of the new name that differs is kept, between the prefix and suffix it shares
    // with the old one. The suffix stops at most - start, so the two never overlap. For old
    // "IMG_0001.jpg" and new "Photo 1.jpg", start is 0, end is 5 ("1.jpg"), and "Photo " is
    // stored.
    const qsizetype most = std::min(oldName.size(), newName.size());
    qsizetype start = 0;
    while (start < most && oldName[start] == newName[start]) ++start;
    qsizetype end = 0;
    while (end < most - start && oldName[oldName.size() - 1 - end] == newName[newName.size() - 1 - end]) ++end;
    PutNumber(out, quint64(start));
    PutNumber(out, quint64(end));
    PutBytes(out, newName.sliced(start, newName.size() - start - end));
    add(out.constData(), out.size());
}

void JournalEntries::appendWritten(QByteArrayView newName, const FileIdentity& identity,
                                   const std::optional<TrashedFile>& replaced)
{
    EntryBytes out;
    out.append(replaced ? kReplaced : kWritten);
    PutNumber(out, quint64(appended_++));
    PutIdentity(out, identity);
    PutBytes(out, newName);
    if (replaced) {
        PutBytes(out, replaced->path);
        PutIdentity(out, replaced->identity);
    }
    add(out.constData(), out.size());
    ++written_;
}

JournalEntry JournalEntries::operator[](qsizetype i) const
{
    EntryReader in(entryAt(i));
    // The tag decides what follows the name: the transfer's start, end and middle, or, for a
    // replaced file, its trash path and identity.
    const char tag = in.tag();
    JournalEntry entry;
    entry.index = int(in.number());
    entry.identity = in.identity();
    const QByteArrayView name = in.bytes();
    if (tag == kMove || tag == kCopy) {
        entry.mode = tag == kCopy ? TransferMode::Copy : TransferMode::Move;
        entry.oldPath = Joined(sourceFolder_, name);
        const auto start = qsizetype(in.number());
        const auto end = qsizetype(in.number());
        // Rebuilds the new path as the output folder, then the old name's first start bytes, then
        // the stored middle, then its last end bytes.
        entry.newPath = Joined(outputFolder_, name.first(start));
        entry.newPath.append(in.bytes()).append(name.last(end));
        return entry;
    }
    entry.kind = JournalEntry::Kind::Written;
    entry.newPath = Joined(outputFolder_, name);
    if (tag == kReplaced) {
        const QByteArrayView path = in.bytes();
        entry.replaced = TrashedFile{path.toByteArray(), in.identity()};
    }
    return entry;
}

void JournalEntries::dropUndone(const std::vector<bool>& undone)
{
    // Reads only each record's tag and index. An index outside `undone` is kept. Later entries
    // move down, so their positions in operator[] change, but their stored indices do not.
    std::erase_if(places_, [this, &undone](quint64 place) {
        EntryReader in(blocks_[qsizetype(place >> 32)].constData() + (place & 0xffffffff));
        const char tag = in.tag();
        const quint64 index = in.number();
        if (index >= undone.size() || !undone[size_t(index)]) return false;
        // Keeps writtenCount equal to the written entries that remain.
        if (tag == kWritten || tag == kReplaced) --written_;
        return true;
    });
}

}  // namespace kvero
