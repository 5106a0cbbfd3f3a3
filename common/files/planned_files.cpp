/*
 * Packs each planned file into a 32-byte entry. The old name's bytes point into one array shared
 * from the file list or are copied into blocks of at least 1 MiB. The new name is kept as its
 * UTF-8 bytes' difference from the old one: counts of shared first and last bytes around a middle,
 * or a list of changed bytes. Texts few files carry live in a side vector that an entry points
 * into only once one is set. Every reader rebuilds the new name through joinNewName, and a copy
 * shares the blocks and the array but appends into blocks of its own.
 */
#include "planned_files.h"

#include <QFile>
#include <QStringEncoder>

#include <algorithm>

#include "file_name_for_message.h"

namespace kvero {

QString PlannedFile::oldName() const
{
    // A shown name wins; with neither it nor a known encoding, the null shownName is returned.
    return shownName.isNull() && oldNameEncoding ? DecodeText(rawName, *oldNameEncoding) : shownName;
}

QString PlannedFile::messageName() const { return FileNameForMessage(oldName(), rawName); }

// The suffix goes at the base name's end: "a.txt" with base length 1 and " (2)" gives "a (2).txt".
QString PlannedFile::newNameWith(const QString& clashSuffix) const
{
    if (clashSuffix.isEmpty()) return newName;
    QString name = newName;
    return name.insert(baseNameLength, clashSuffix);
}

PlannedFiles& PlannedFiles::operator=(const PlannedFiles& other)
{
    shared_ = other.shared_;
    // The block pointers are copied, not their bytes, so both plans hold the same blocks.
    blocks_ = other.blocks_;
    lastBlockUsed_ = kBlockSize;  // the last block's free bytes stay the other's
    entries_ = other.entries_;
    rare_ = other.rare_;
    return *this;
}

// With no array and a place of -1, the old name's bytes are copied.
void PlannedFiles::append(const PlannedFile& file) { append(file, {}, -1); }

void PlannedFiles::append(const PlannedFile& file, const QByteArray& names, qsizetype at)
{
    // rawSize is 16 bits.
    Q_ASSERT(file.rawName.size() <= 0xFFFF);
    Entry entry{};
    entry.sharedAt = kOwn;
    // Shared only where the bytes there are the name's: a place worked out
    // against an array the list has since replaced would name another file.
    if (at >= 0 && at + file.rawName.size() <= names.size() && at < qsizetype(kOwn) &&
        QByteArrayView(names).sliced(at, file.rawName.size()) == file.rawName) {
        // The first array given becomes the plan's one shared array; a later one is shared only if
        // it points at the same data.
        if (shared_.isNull()) shared_ = names;
        if (shared_.constData() == names.constData()) entry.sharedAt = quint32(at);
    }
    entry.listPosition = file.listPosition;
    // No Rare until a field needs one.
    entry.rare = -1;
    entry.mode = quint8(file.mode);
    entry.encoding = file.oldNameEncoding ? qint8(*file.oldNameEncoding) : qint8(-1);
    entry.hasDot = file.hasDot;
    entry.hasTarget = !file.targetName.isEmpty();
    entry.rawSize = quint16(file.rawName.size());
    // Encoded on the stack, the base name apart to know its size: a plan
    // appends every selected file.
    const QStringView newName(file.newName);
    // Clamped so the slices below stay inside the name.
    const qsizetype baseNameLength = std::clamp<qsizetype>(file.baseNameLength, 0, newName.size());
    // Room for the worst case, 3 bytes per UTF-16 unit; up to 256 units need no heap block.
    QVarLengthArray<char, 768> newBytes(newName.size() * 3);
    QStringEncoder toUtf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    // The base name is encoded first, so its byte count is where this call stops.
    char* const baseEnd = toUtf8.appendToBuffer(newBytes.data(), newName.first(baseNameLength));
    newBytes.resize(toUtf8.appendToBuffer(baseEnd, newName.sliced(baseNameLength)) - newBytes.data());
    // A lone surrogate does not survive UTF-8; such a name is kept as it is.
    entry.newNameInRare = !newName.isValidUtf16() || newBytes.size() > 0xFFFF;
    entry.baseNameSize = entry.newNameInRare ? 0 : quint16(baseEnd - newBytes.data());
    // For a name kept in Rare an empty new name is passed, so only the old name's bytes are
    // stored.
    appendNames(entry, file.rawName,
                entry.newNameInRare ? QByteArrayView() : QByteArrayView(newBytes.constData(), newBytes.size()));
    entries_.push_back(entry);
    // The stored entry, not the local one: rareOf records its Rare index in the entry it is given.
    Entry& kept = entries_.back();
    if (kept.newNameInRare) {
        rareOf(kept).newName = file.newName;
        rareOf(kept).baseNameLength = baseNameLength;
    }
    // Only values that differ from the defaults make a Rare, so most files have none.
    if (file.clashNumber != 0) rareOf(kept).clashNumber = file.clashNumber;
    if (!file.shownName.isNull()) rareOf(kept).shownName = file.shownName;
    if (!file.refusal.isEmpty()) rareOf(kept).refusal = file.refusal;
    // A target equal to the new name is not stored; at() rebuilds it from newName.
    if (entry.hasTarget && file.targetName != file.newName) rareOf(kept).targetName = file.targetName;
}

void PlannedFiles::appendNames(Entry& entry, QByteArrayView rawName, QByteArrayView newName)
{
    // The counts are kept in a byte: a longer run of shared bytes is partly in the middle.
    const qsizetype common = std::min(rawName.size(), newName.size());
    qsizetype prefix = 0;
    while (prefix < common && prefix < 0xFF && rawName[prefix] == newName[prefix]) ++prefix;
    qsizetype suffix = 0;
    // Limited so the suffix never reaches into the prefix of the shorter name. "IMG_0001.JPG" to
    // "photo_0001.JPG" gives prefix 0, suffix 9 ("_0001.JPG") and middle "photo".
    while (suffix < common - prefix && suffix < 0xFF &&
           rawName[rawName.size() - 1 - suffix] == newName[newName.size() - 1 - suffix])
        ++suffix;
    QByteArrayView middle = newName.sliced(prefix, newName.size() - prefix - suffix);
    // A change of letter case keeps the length and changes bytes here and
    // there, the first and last of them far apart: those bytes alone are
    // fewer.
    QVarLengthArray<char, 256> patch;
    // Same length only, and a place must fit in a byte. The loop stops once the pairs are no fewer
    // than the middle's bytes.
    if (rawName.size() == newName.size() && rawName.size() <= 0x100) {
        for (qsizetype at = prefix; at < newName.size() - suffix && patch.size() < middle.size(); ++at) {
            if (rawName[at] == newName[at]) continue;
            patch.append(char(at));
            patch.append(newName[at]);
        }
        // "Report_2020_final.txt" to "report_2020_Final.txt" has middle "report_2020_F" (13 bytes)
        // but two changed bytes, at 0 and 12: 4 bytes of patch, so it is patched.
        if (patch.size() < middle.size()) {
            middle = QByteArrayView(patch.constData(), patch.size());
            // A patched name starts from the whole old name, so no head or tail counts are used.
            prefix = suffix = 0;
            entry.patched = true;
        }
    }
    entry.prefix = quint8(prefix);
    entry.suffix = quint8(suffix);
    entry.middleSize = quint16(middle.size());

    // A shared old name is not copied; only the middle goes into the block.
    const QByteArrayView ownRawName = entry.sharedAt == kOwn ? rawName : QByteArrayView();
    const qsizetype size = ownRawName.size() + middle.size();
    // Bytes larger than a block get a block of their own.
    if (blocks_.empty() || lastBlockUsed_ + size > kBlockSize) {
        // The bytes are written before being read, so they are left unset.
        blocks_.push_back(std::make_shared_for_overwrite<char[]>(size_t(std::max(size, kBlockSize))));
        lastBlockUsed_ = 0;
    }
    char* own = blocks_.back().get() + lastBlockUsed_;
    // Either may be empty, without bytes to point at.
    std::copy_n(ownRawName.data(), ownRawName.size(), own);
    std::copy_n(middle.data(), middle.size(), own + ownRawName.size());
    // Example: block 2, offset 4096 gives 0x0000000200001000.
    entry.at = (quint64(blocks_.size() - 1) << 32) | quint64(lastBlockUsed_);
    lastBlockUsed_ += size;
}

const PlannedFile PlannedFiles::at(qsizetype i) const
{
    const Entry& entry = entries_[size_t(i)];
    const Rare* rare = rareOf(entry);
    PlannedFile file;
    file.listPosition = entry.listPosition;
    file.mode = TransferMode(entry.mode);
    file.hasDot = entry.hasDot;
    // Taken from the Rare, 0 when there is none.
    file.clashNumber = clashNumber(i);
    if (entry.newNameInRare) {
        file.newName = rare->newName;
        file.baseNameLength = rare->baseNameLength;
    } else {
        NameBuffer buffer;
        const QByteArrayView bytes = newNameBytes(i, buffer);
        file.newName = QString::fromUtf8(bytes);
        // Counted from the end: decoding drops a byte-order mark at the start.
        file.baseNameLength = file.newName.size() - Utf16Length(bytes.sliced(entry.baseNameSize));
    }
    // A stored target wins; otherwise the target is the new name.
    if (entry.hasTarget) file.targetName = rare && !rare->targetName.isNull() ? rare->targetName : file.newName;
    file.rawName = rawName(i).toByteArray();
    file.oldNameEncoding =
        entry.encoding < 0 ? std::nullopt : std::optional<TextEncoding>(TextEncoding(entry.encoding));
    if (rare) {
        file.refusal = rare->refusal;
        file.shownName = rare->shownName;
    }
    return file;
}

QByteArrayView PlannedFiles::rawName(qsizetype i) const
{
    const Entry& entry = entries_[size_t(i)];
    // Own bytes begin with the old name only when it is not shared.
    const char* bytes = entry.sharedAt == kOwn ? ownBytesOf(entry) : shared_.constData() + entry.sharedAt;
    return QByteArrayView(bytes, entry.rawSize);
}

QString PlannedFiles::newName(qsizetype i) const
{
    const Entry& entry = entries_[size_t(i)];
    if (entry.newNameInRare) return rareOf(entry)->newName;
    NameBuffer buffer;
    return QString::fromUtf8(newNameBytes(i, buffer));
}

QByteArray PlannedFiles::newNameBytes(qsizetype i) const
{
    NameBuffer buffer;
    return newNameBytes(i, buffer).toByteArray();
}

QByteArrayView PlannedFiles::newNameBytes(qsizetype i, NameBuffer& buffer) const
{
    joinNewName(entries_[size_t(i)], i, buffer);
    return QByteArrayView(buffer.constData(), buffer.size());
}

PlannedFiles::NameBytesParts PlannedFiles::newNameParts(qsizetype i, NameBuffer& buffer) const
{
    const Entry& entry = entries_[size_t(i)];
    const qsizetype base = joinNewName(entry, i, buffer);
    const QByteArrayView bytes(buffer.constData(), buffer.size());
    // The extension starts after the dot, one byte past the base name.
    return {bytes.first(base), entry.hasDot ? bytes.sliced(base + 1) : QByteArrayView(), entry.hasDot};
}

qsizetype PlannedFiles::joinNewName(const Entry& entry, qsizetype i, NameBuffer& buffer) const
{
    buffer.clear();
    if (entry.newNameInRare) {
        // Encoded part by part: a surrogate the dot parts from its pair is invalid in either.
        const Rare& rare = *rareOf(entry);
        // The base name's byte count comes from encoding it apart.
        const QByteArray base = QFile::encodeName(rare.newName.first(rare.baseNameLength));
        const QByteArray rest = QFile::encodeName(rare.newName.sliced(rare.baseNameLength));
        buffer.append(base.constData(), base.size());
        buffer.append(rest.constData(), rest.size());
        return base.size();
    }
    const QByteArrayView rawName = this->rawName(i);
    // The middle follows the copied old name in the own bytes, or begins them when the old name is
    // shared.
    const char* middle = ownBytesOf(entry) + (entry.sharedAt == kOwn ? entry.rawSize : 0);
    if (entry.patched) {
        buffer.append(rawName.data(), rawName.size());
        // Each pair is a place in the old name, read as an unsigned byte, and the new byte there.
        for (qsizetype at = 0; at < entry.middleSize; at += 2) buffer[quint8(middle[at])] = middle[at + 1];
    } else {
        buffer.append(rawName.data(), entry.prefix);
        buffer.append(middle, entry.middleSize);
        buffer.append(rawName.data() + rawName.size() - entry.suffix, entry.suffix);
    }
    return entry.baseNameSize;
}

bool PlannedFiles::keepsName(qsizetype i) const
{
    const Entry& entry = entries_[size_t(i)];
    if (entry.newNameInRare) return newNameBytes(i) == rawName(i);
    if (entry.patched) return false;  // a byte is changed
    // With no middle the new name is the old name's head and tail, which are the whole old name
    // only when they add up to its size.
    if (entry.middleSize == 0) return entry.prefix + entry.suffix == entry.rawSize;
    // Only a name longer than the bytes counted at its ends can be its own and still have a middle.
    return entry.prefix == 0xFF && entry.prefix + entry.middleSize + entry.suffix == entry.rawSize &&
           newNameBytes(i) == rawName(i);
}

int PlannedFiles::clashNumber(qsizetype i) const
{
    const Rare* rare = rareOf(entries_[size_t(i)]);
    return rare ? rare->clashNumber : 0;
}

bool PlannedFiles::refused(qsizetype i) const
{
    const Rare* rare = rareOf(entries_[size_t(i)]);
    return rare && !rare->refusal.isEmpty();
}

bool PlannedFiles::targetIsNewName(qsizetype i) const
{
    const Entry& entry = entries_[size_t(i)];
    const Rare* rare = rareOf(entry);
    // Without a stored target name, a target means the new name.
    return entry.hasTarget && !(rare && !rare->targetName.isNull());
}

void PlannedFiles::setTarget(qsizetype i, int clashNumber, const QString& name)
{
    Entry& entry = entries_[size_t(i)];
    entry.hasTarget = true;
    // A clash number of 0 clears the stored fields and makes no Rare for a file without one.
    if (clashNumber != 0) {
        Rare& rare = rareOf(entry);
        rare.clashNumber = clashNumber;
        rare.targetName = name;
    } else if (entry.rare >= 0) {
        rare_[size_t(entry.rare)].clashNumber = 0;
        rare_[size_t(entry.rare)].targetName = QString();
    }
}

void PlannedFiles::clearTarget(qsizetype i)
{
    // Clears the stored target first, then marks that there is none.
    setTarget(i, 0);
    entries_[size_t(i)].hasTarget = false;
}

void PlannedFiles::setRefusal(qsizetype i, const QString& refusal)
{
    Entry& entry = entries_[size_t(i)];
    // An empty refusal clears a stored one without making a Rare.
    if (!refusal.isEmpty())
        rareOf(entry).refusal = refusal;
    else if (entry.rare >= 0)
        rare_[size_t(entry.rare)].refusal = QString();
}

const char* PlannedFiles::ownBytesOf(const Entry& entry) const
{
    // The block index is the high 32 bits and the offset the low 32.
    return blocks_[size_t(entry.at >> 32)].get() + (entry.at & 0xffffffffu);
}

PlannedFiles::Rare& PlannedFiles::rareOf(Entry& entry)
{
    // Made on demand; the reference is into rare_, so it holds only until another Rare is added.
    if (entry.rare < 0) {
        entry.rare = qint32(rare_.size());
        rare_.emplace_back();
    }
    return rare_[size_t(entry.rare)];
}

const PlannedFiles::Rare* PlannedFiles::rareOf(const Entry& entry) const
{
    // Null for a file with no Rare.
    return entry.rare < 0 ? nullptr : &rare_[size_t(entry.rare)];
}

}  // namespace kvero
