#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVarLengthArray>

#include <memory>
#include <optional>
#include <vector>

#include "text_encoding.h"
#include "file_write_out.h"

namespace kvero {

// What a run will do with one selected file.
struct PlannedFile {
    int listPosition = 0;  // among all entries of the file list, from 0
    TransferMode mode = TransferMode::Move;
    bool hasDot = true;
    int clashNumber = 0;
    QString newName;     // the first-choice new name: base name, "." when hasDot, extension
    qsizetype baseNameLength = 0;  // of newName
    QString targetName;  // the name it gets in the output folder; empty when refused
    QString refusal;     // why it will not be written, in Russian
    QByteArray rawName;  // the old name's real bytes
    // UTF-8 or the old code page the old name was read in; nothing: not known.
    std::optional<TextEncoding> oldNameEncoding = TextEncoding::Utf8;
    QString shownName;   // the old name as shown, where decoding rawName does not give it

    QString oldName() const;      // as the list shows it
    QString messageName() const;  // the old name as a message gives it
    QString newBaseName() const { return newName.first(baseNameLength); }
    QString extension() const { return hasDot ? newName.sliced(baseNameLength + 1) : QString(); }
    // The new name with a clash number's suffix before the extension.
    QString newNameWith(const QString& clashSuffix) const;
};

// The planned files of a run, in run order. A run of a large folder holds a
// million of them at once, so they are kept packed: a small entry per file,
// the old name's bytes where the file list keeps them (or, for a file not
// taken from it, in large blocks of the plan's own), the new name as the
// bytes by which it differs from the old one (a new name mostly keeps the
// old one's beginning and end), and the texts that few files have (a
// refusal, a shown name that decoding does not give, a target name that is
// not the first choice) beside them. A file is read back whole as a
// PlannedFile, and what a run asks of every file can be read without making
// one.
class PlannedFiles {
public:
    PlannedFiles() = default;
    PlannedFiles(const PlannedFiles& other) { *this = other; }
    PlannedFiles& operator=(const PlannedFiles& other);
    PlannedFiles(PlannedFiles&&) = default;
    PlannedFiles& operator=(PlannedFiles&&) = default;

    qsizetype size() const { return qsizetype(entries_.size()); }
    bool isEmpty() const { return entries_.empty(); }
    void reserve(qsizetype files) { entries_.reserve(size_t(files)); }
    void append(const PlannedFile& file);
    // The same, its old name's bytes not copied: they are file.rawName.size()
    // bytes at `at` in `names`, which the plan shares from then on (one such
    // array per plan; the names of another, or bytes there that are not the
    // name's, are copied).
    void append(const PlannedFile& file, const QByteArray& names, qsizetype at);
    PlannedFiles& operator<<(const PlannedFile& file)
    {
        append(file);
        return *this;
    }

    // A copy: a change to it does not reach the plan.
    const PlannedFile at(qsizetype i) const;
    const PlannedFile operator[](qsizetype i) const { return at(i); }

    QByteArrayView rawName(qsizetype i) const;  // the old name's bytes
    // The first-choice new name, and its bytes as the file system takes them.
    QString newName(qsizetype i) const;
    QByteArray newNameBytes(qsizetype i) const;
    // The same bytes joined in `buffer` rather than in an array of their own.
    using NameBuffer = QVarLengthArray<char, 256>;
    QByteArrayView newNameBytes(qsizetype i, NameBuffer& buffer) const;
    // The same split into base name and extension, where a clash number goes between them.
    struct NameBytesParts {
        QByteArrayView baseName;
        QByteArrayView extension;
        bool hasDot = true;
    };
    NameBytesParts newNameParts(qsizetype i, NameBuffer& buffer) const;
    // Whether the bytes of the first-choice new name are the old name's.
    bool keepsName(qsizetype i) const;
    TransferMode mode(qsizetype i) const { return TransferMode(entries_[size_t(i)].mode); }
    bool refused(qsizetype i) const;
    int clashNumber(qsizetype i) const;
    // Whether its target name is its first-choice new name.
    bool targetIsNewName(qsizetype i) const;

    // The clash number and target name the file gets: with a clash number of
    // 0 its first-choice new name, with another `name`.
    void setTarget(qsizetype i, int clashNumber, const QString& name = {});
    // It gets none.
    void clearTarget(qsizetype i);
    void setRefusal(qsizetype i, const QString& refusal);

    class Iterator {
    public:
        Iterator(const PlannedFiles* files, qsizetype i) : files_(files), i_(i) {}
        const PlannedFile operator*() const { return files_->at(i_); }
        Iterator& operator++()
        {
            ++i_;
            return *this;
        }
        bool operator==(const Iterator& other) const = default;

    private:
        const PlannedFiles* files_;
        qsizetype i_;
    };
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size()}; }

private:
    // The texts and numbers few files have; a null text: the file has none.
    struct Rare {
        QString shownName;
        QString refusal;
        QString targetName;  // when it is not the first-choice new name
        // The new name when UTF-8 cannot hold it exactly or it is too long
        // for the entry's counts, with the length of its base name.
        QString newName;
        qsizetype baseNameLength = 0;
        int clashNumber = 0;
    };
    struct Entry {
        quint64 at;  // the block in the high half, the place in it in the low: the file's own bytes
        quint32 sharedAt;  // where the old name's bytes are in shared_, or kOwn: first of the own bytes
        qint32 listPosition;
        qint32 rare;  // in rare_, or -1
        quint16 rawSize;
        // The new name: so many of the old name's first bytes, the middle
        // (the own bytes after those of the old name), so many of its last;
        // when patched, the old name with the bytes the middle lists, each
        // as its place and the byte.
        quint16 middleSize;
        quint16 baseNameSize;  // the new name's bytes before the extension's dot
        quint8 prefix;
        quint8 suffix;
        quint8 mode;
        qint8 encoding;  // a TextEncoding, or -1: not known
        bool hasDot : 1;
        bool hasTarget : 1;
        bool newNameInRare : 1;
        bool patched : 1;
    };
    static_assert(sizeof(Entry) == 32);  // a large run holds a million
    static constexpr quint32 kOwn = 0xFFFFFFFF;

    Rare& rareOf(Entry& entry);
    const Rare* rareOf(const Entry& entry) const;
    const char* ownBytesOf(const Entry& entry) const;

    // The new name's bytes joined in `buffer`; the size of its base name's.
    qsizetype joinNewName(const Entry& entry, qsizetype i, NameBuffer& buffer) const;
    // The file's own bytes: its old name's, unless shared, and the middle of its new name.
    void appendNames(Entry& entry, QByteArrayView rawName, QByteArrayView newName);

    // The own bytes in blocks that are never moved: an array grown by copying
    // would hold a large run's names twice for a moment. Copies share the
    // blocks, whose used bytes never change; each copy appends in blocks of
    // its own.
    static constexpr qsizetype kBlockSize = 1 << 20;
    QByteArray shared_;
    std::vector<std::shared_ptr<char[]>> blocks_;
    qsizetype lastBlockUsed_ = 0;
    std::vector<Entry> entries_;
    std::vector<Rare> rare_;
};

}  // namespace kvero
