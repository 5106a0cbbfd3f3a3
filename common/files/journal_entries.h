#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <iterator>
#include <optional>
#include <vector>

#include "file_write_out.h"

namespace kvero {

// Enough of a file to know it is still the one a run placed.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    bool operator==(const FileIdentity&) const = default;
};

// A file a run moved to the desktop trash to make room for one it wrote.
struct TrashedFile {
    QByteArray path;  // in the trash's "files" folder
    FileIdentity identity;
};

// One file a run placed: a file it copied or moved (where it was, where it
// went), or one it wrote (a list, a page), maybe in place of a file it
// trashed; with what the placed file was then.
struct JournalEntry {
    enum class Kind { Transfer, Written };
    Kind kind = Kind::Transfer;
    TransferMode mode = TransferMode::Move;
    QByteArray oldPath;  // of a transfer
    QByteArray newPath;
    FileIdentity identity;
    std::optional<TrashedFile> replaced;  // of a written file
    int index = 0;  // its place among the entries the run wrote, from 0
};

// The entries of a journal, in run order. The journal of a run over a
// million files is read whole before its undo asks the user, so they are
// kept packed: each as its names' bytes (the folders are the run's two) and
// its identity in large blocks, read back as a JournalEntry one at a time.
class JournalEntries {
public:
    class Iterator {
    public:
        using iterator_concept = std::forward_iterator_tag;
        using iterator_category = std::input_iterator_tag;  // gives entries by value
        using value_type = JournalEntry;
        using reference = JournalEntry;
        using pointer = void;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        Iterator(const JournalEntries* entries, qsizetype at) : entries_(entries), at_(at) {}
        JournalEntry operator*() const { return (*entries_)[at_]; }
        Iterator& operator++()
        {
            ++at_;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++at_;
            return before;
        }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

    private:
        const JournalEntries* entries_ = nullptr;
        qsizetype at_ = 0;
    };

    JournalEntries() = default;
    JournalEntries(const QByteArray& sourceFolder, const QByteArray& outputFolder)
        : sourceFolder_(sourceFolder), outputFolder_(outputFolder)
    {
    }

    qsizetype size() const { return qsizetype(places_.size()); }
    bool isEmpty() const { return places_.empty(); }
    JournalEntry operator[](qsizetype i) const;
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size()}; }
    // How many of them are files the run wrote.
    qsizetype writtenCount() const { return written_; }

    // A file moved or copied from `oldName` of the source folder to
    // `newName` of the output folder.
    void appendTransfer(TransferMode mode, QByteArrayView oldName, QByteArrayView newName, const FileIdentity& identity);
    // A file written as `newName` of the output folder, maybe in place of
    // one now in the trash.
    void appendWritten(QByteArrayView newName, const FileIdentity& identity, const std::optional<TrashedFile>& replaced);
    // Leaves out the entries whose index `undone` holds as true.
    void dropUndone(const std::vector<bool>& undone);

private:
    const char* entryAt(qsizetype i) const;
    void add(const char* bytes, qsizetype size);

    QByteArray sourceFolder_;
    QByteArray outputFolder_;
    QList<QByteArray> blocks_;
    std::vector<quint64> places_;  // of each entry: its block, then its offset there
    qsizetype written_ = 0;
    int appended_ = 0;  // the next entry's index
};

}  // namespace kvero
