#include "planned_files.h"

#include <QFile>

#include <algorithm>
#include <cstring>

#include "file_name_for_message.h"

namespace kvero {

QString PlannedFile::oldName() const
{
    return shownName.isNull() && oldNameEncoding ? DecodeText(rawName, *oldNameEncoding) : shownName;
}

QString PlannedFile::messageName() const { return FileNameForMessage(oldName(), rawName); }

QString PlannedFile::newNameWith(const QString& clashSuffix) const
{
    if (clashSuffix.isEmpty()) return newName;
    QString name = newName;
    return name.insert(baseNameLength, clashSuffix);
}

PlannedFiles& PlannedFiles::operator=(const PlannedFiles& other)
{
    blocks_ = other.blocks_;
    lastBlockUsed_ = kBlockSize;  // the last block's free bytes stay the other's
    entries_ = other.entries_;
    rare_ = other.rare_;
    return *this;
}

void PlannedFiles::append(const PlannedFile& file)
{
    const QByteArray newBytes = QFile::encodeName(file.newName);
    const qsizetype size = file.rawName.size() + newBytes.size() + 2;
    // A name pair larger than a block gets a block of its own.
    if (blocks_.empty() || lastBlockUsed_ + size > kBlockSize) {
        blocks_.push_back(std::make_shared_for_overwrite<char[]>(size_t(std::max(size, kBlockSize))));
        lastBlockUsed_ = 0;
    }
    char* names = blocks_.back().get() + lastBlockUsed_;
    std::memcpy(names, file.rawName.constData(), size_t(file.rawName.size()));
    names[file.rawName.size()] = '\0';
    std::memcpy(names + file.rawName.size() + 1, newBytes.constData(), size_t(newBytes.size()));
    names[size - 1] = '\0';
    Entry entry{};
    entry.at = (quint64(blocks_.size() - 1) << 32) | quint64(lastBlockUsed_);
    lastBlockUsed_ += size;
    entry.listPosition = file.listPosition;
    entry.clashNumber = file.clashNumber;
    entry.baseNameLength = qint32(file.baseNameLength);
    entry.rare = -1;
    entry.mode = quint8(file.mode);
    entry.encoding = file.oldNameEncoding ? qint8(*file.oldNameEncoding) : qint8(-1);
    entry.hasDot = file.hasDot;
    entry.hasTarget = !file.targetName.isEmpty();
    entry.rawSize = quint32(file.rawName.size());
    entry.newSize = quint32(newBytes.size());
    entries_.push_back(entry);
    Entry& kept = entries_.back();
    // A lone surrogate does not survive UTF-8; such a name is kept as it is.
    if (!file.newName.isValidUtf16()) rareOf(kept).newName = file.newName;
    if (!file.shownName.isNull()) rareOf(kept).shownName = file.shownName;
    if (!file.refusal.isEmpty()) rareOf(kept).refusal = file.refusal;
    if (entry.hasTarget && file.targetName != file.newName) rareOf(kept).targetName = file.targetName;
}

const PlannedFile PlannedFiles::at(qsizetype i) const
{
    const Entry& entry = entries_[size_t(i)];
    const Rare* rare = rareOf(entry);
    PlannedFile file;
    file.listPosition = entry.listPosition;
    file.mode = TransferMode(entry.mode);
    file.hasDot = entry.hasDot;
    file.clashNumber = entry.clashNumber;
    file.newName = newName(i);
    file.baseNameLength = entry.baseNameLength;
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
    return QByteArrayView(namesOf(entry), entry.rawSize);
}

QString PlannedFiles::newName(qsizetype i) const
{
    const Entry& entry = entries_[size_t(i)];
    if (const Rare* rare = rareOf(entry); rare && !rare->newName.isNull()) return rare->newName;
    return QString::fromUtf8(newNameBytes(i));
}

QByteArrayView PlannedFiles::newNameBytes(qsizetype i) const
{
    const Entry& entry = entries_[size_t(i)];
    return QByteArrayView(namesOf(entry) + entry.rawSize + 1, entry.newSize);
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
    return entry.hasTarget && !(rare && !rare->targetName.isNull());
}

void PlannedFiles::setTarget(qsizetype i, const QString& name, int clashNumber)
{
    Entry& entry = entries_[size_t(i)];
    entry.clashNumber = clashNumber;
    entry.hasTarget = !name.isEmpty();
    // With no clash number the target name is the first choice.
    if (entry.hasTarget && clashNumber != 0)
        rareOf(entry).targetName = name;
    else if (entry.rare >= 0)
        rare_[size_t(entry.rare)].targetName = QString();
}

void PlannedFiles::setRefusal(qsizetype i, const QString& refusal)
{
    Entry& entry = entries_[size_t(i)];
    if (!refusal.isEmpty())
        rareOf(entry).refusal = refusal;
    else if (entry.rare >= 0)
        rare_[size_t(entry.rare)].refusal = QString();
}

const char* PlannedFiles::namesOf(const Entry& entry) const
{
    return blocks_[size_t(entry.at >> 32)].get() + (entry.at & 0xffffffffu);
}

PlannedFiles::Rare& PlannedFiles::rareOf(Entry& entry)
{
    if (entry.rare < 0) {
        entry.rare = qint32(rare_.size());
        rare_.emplace_back();
    }
    return rare_[size_t(entry.rare)];
}

const PlannedFiles::Rare* PlannedFiles::rareOf(const Entry& entry) const
{
    return entry.rare < 0 ? nullptr : &rare_[size_t(entry.rare)];
}

}  // namespace kvero
