#include "run_journal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "private_state_folder.h"
#include "record_field.h"

namespace kvero {

namespace {

const QByteArray kHeader = "kvero-run-journal 1\n";

// The journal file grows by blocks of this size.
constexpr qint64 kBlockSize = 1 << 20;
// It is read by blocks of this size.
constexpr qsizetype kReadSize = 1 << 20;


// `path` is `folder` followed by one file name.
bool IsFileOf(QByteArrayView path, const QByteArray& folder)
{
    if (!path.startsWith(folder)) return false;
    const QByteArrayView name = path.sliced(folder.size());
    return !name.isEmpty() && name != "." && name != ".." && name.indexOf('/') < 0 && name.indexOf('\0') < 0;
}

// " device inode size time", joined on the stack and appended at once: a
// run writes it for each file.
void AppendIdentity(QByteArray& line, const FileIdentity& id)
{
    constexpr qsizetype kField = 21;  // a space and up to 20 digits, or a sign and 19
    char text[4 * kField];
    qsizetype size = 0;
    const auto put = [&text, &size](auto number) {
        text[size] = ' ';
        size = std::to_chars(text + size + 1, text + size + kField, number).ptr - text;
    };
    put(id.device);
    put(id.inode);
    put(id.size);
    put(id.modifiedNs);
    line.append(text, size);
}

// A whole field as a number.
template <typename Number>
bool ReadNumber(QByteArrayView field, Number& number)
{
    const char* end = field.data() + field.size();
    const auto [stop, error] = std::from_chars(field.data(), end, number);
    return error == std::errc() && stop == end && !field.isEmpty();
}

// The identity in the four fields from `first`.
std::optional<FileIdentity> ReadIdentity(const QByteArrayView* fields, qsizetype first)
{
    FileIdentity id;
    if (!ReadNumber(fields[first], id.device) || !ReadNumber(fields[first + 1], id.inode) ||
        !ReadNumber(fields[first + 2], id.size) || !ReadNumber(fields[first + 3], id.modifiedNs))
        return std::nullopt;
    return id;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The bytes of a record field, into `bytes` (whose room a reader keeps for
// every line); false when a "%" is not followed by two hex digits.
bool Decode(QByteArrayView field, QByteArray& bytes)
{
    bytes.resize(field.size());
    char* out = bytes.data();
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] != '%') {
            *out++ = field[i];
            continue;
        }
        const int high = i + 2 < field.size() ? HexDigit(field[i + 1]) : -1;
        const int low = high >= 0 ? HexDigit(field[i + 2]) : -1;
        if (low < 0) return false;
        *out++ = char(high << 4 | low);
        i += 2;
    }
    bytes.truncate(out - bytes.constData());
    return true;
}

// A file right in the "files" folder of a trash.
bool IsTrashedFile(const QByteArray& path)
{
    const qsizetype files = path.lastIndexOf("/files/");
    const QByteArray name = path.mid(files + 7);
    return path.startsWith('/') && files >= 0 && !name.isEmpty() && name != "." && name != ".." &&
           !name.contains('/') && !name.contains('\0') && !path.contains("/../") && !path.contains("/./");
}

// The lines of a journal, one by one, into `read`: the header, the two
// folders, then an entry or an undone mark each.
class JournalLines {
public:
    explicit JournalLines(JournalRead& read) : read_(read) {}

    // False when the line is not one a journal holds.
    bool take(QByteArrayView line)
    {
        switch (++count_) {
        case 1: return line == QByteArrayView(kHeader).chopped(1);
        case 2: return folder(line, "source ", read_.sourceFolder);
        case 3:
            if (!folder(line, "output ", read_.outputFolder)) return false;
            read_.entries = JournalEntries(read_.sourceFolder, read_.outputFolder);
            return true;
        default: return entry(line);
        }
    }
    // Whether the journal had its header, and leaves out the entries marked undone.
    bool complete()
    {
        read_.entries.dropUndone(undone_);
        return count_ >= 3;
    }

private:
    static bool folder(QByteArrayView line, const char* key, QByteArray& folder)
    {
        if (!line.startsWith(key)) return false;
        return Decode(line.sliced(qstrlen(key)), folder) && folder.endsWith('/');
    }

    bool entry(QByteArrayView line)
    {
        constexpr qsizetype kMostFields = 11;
        QByteArrayView fields[kMostFields];
        qsizetype count = 0;
        for (qsizetype start = 0;;) {
            if (count == kMostFields) return false;
            const qsizetype space = line.indexOf(' ', start);
            fields[count++] = line.sliced(start, (space < 0 ? line.size() : space) - start);
            if (space < 0) break;
            start = space + 1;
        }
        if (count == 2 && fields[0] == "undone") {
            int index = 0;
            if (!ReadNumber(fields[1], index)) return false;
            // A mark follows its entry; one of no entry marks nothing.
            if (index >= 0 && index < read_.entries.size()) undone_[size_t(index)] = true;
            return true;
        }
        if (count == 7 && (fields[0] == "move" || fields[0] == "copy")) {
            const std::optional<FileIdentity> id = ReadIdentity(fields, 3);
            if (!id || !Decode(fields[1], oldPath_) || !Decode(fields[2], newPath_) ||
                !IsFileOf(oldPath_, read_.sourceFolder) || !IsFileOf(newPath_, read_.outputFolder))
                return false;
            undone_.push_back(false);
            read_.entries.appendTransfer(fields[0] == "copy" ? TransferMode::Copy : TransferMode::Move,
                                         QByteArrayView(oldPath_).sliced(read_.sourceFolder.size()),
                                         QByteArrayView(newPath_).sliced(read_.outputFolder.size()), *id);
            return true;
        }
        if ((count == 6 && fields[0] == "written") || (count == 11 && fields[0] == "replaced")) {
            const std::optional<FileIdentity> id = ReadIdentity(fields, 2);
            if (!id || !Decode(fields[1], newPath_) || !IsFileOf(newPath_, read_.outputFolder)) return false;
            std::optional<TrashedFile> replaced;
            if (count == 11) {
                const std::optional<FileIdentity> trashed = ReadIdentity(fields, 7);
                replaced = TrashedFile{{}, trashed.value_or(FileIdentity())};
                if (!trashed || !Decode(fields[6], replaced->path) || !IsTrashedFile(replaced->path)) return false;
            }
            undone_.push_back(false);
            read_.entries.appendWritten(QByteArrayView(newPath_).sliced(read_.outputFolder.size()), *id, replaced);
            return true;
        }
        return false;
    }

    JournalRead& read_;
    QByteArray oldPath_;  // the paths of the line being read
    QByteArray newPath_;
    qsizetype count_ = 0;
    std::vector<bool> undone_;
};

}  // namespace

FileIdentity IdentityOf(const struct stat& st)
{
    return {quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size),
            qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

bool SameFile(const FileIdentity& then, const FileIdentity& now, bool stableInodes)
{
    if (then.size != now.size) return false;
    if (stableInodes && then.device == now.device)
        return then.inode == now.inode && then.modifiedNs == now.modifiedNs;
    return std::abs(then.modifiedNs - now.modifiedNs) < 2'000'000'000;
}

std::optional<FileIdentity> IdentityOf(const QByteArray& path)
{
    struct stat st;
    if (::lstat(path.constData(), &st) != 0) return std::nullopt;
    return IdentityOf(st);
}

QString JournalPath(const QString& program)
{
    return QFile::decodeName(PrivateStateFolderPath()) + program + QStringLiteral(".journal");
}

RunJournal::RunJournal(const QString& path, const QByteArray& sourceFolder, const QByteArray& outputFolder,
                       FileOps& ops)
    : path_(path), ops_(ops), sourceFolder_(sourceFolder), outputFolder_(outputFolder)
{
}

RunJournal::~RunJournal()
{
    if (block_) ::munmap(block_, kBlockSize);
    if (outputFd_ >= 0) ::close(outputFd_);
    if (fd_ < 0) return;
    // The reserve beyond the last line goes; a journal left by a killed run
    // keeps it, and its reader skips it.
    if (ops_.cutFile(fd_, length_) != 0) qWarning("journal %s not cut to its lines", qPrintable(path_));
    ops_.closeFile(fd_);
}

bool RunJournal::reserveNextBlock()
{
    if (block_) {
        ::munmap(block_, kBlockSize);
        block_ = nullptr;
        blockStart_ += kBlockSize;
    }
    if (const int error = ops_.reserve(fd_, blockStart_, kBlockSize)) {
        error_ = ErrorText(error);
        return false;
    }
    void* block = ::mmap(nullptr, kBlockSize, PROT_WRITE, MAP_SHARED, fd_, blockStart_);
    if (block == MAP_FAILED) {
        error_ = ErrorText(errno);
        return false;
    }
    // Its pages are made writable at once: a fault per page as the lines
    // reach it costs several times as much. Older kernels do without.
    ::madvise(block, kBlockSize, MADV_POPULATE_WRITE);
    block_ = static_cast<char*>(block);
    return true;
}

// Opens the journal at the first record, in place of the last run's.
bool RunJournal::open()
{
    if (!error_.isEmpty()) return false;
    if (fd_ >= 0) return true;
    const QString folder = QFileInfo(path_).path();
    if (!QDir().mkpath(folder)) {
        error_ = QStringLiteral("нельзя создать папку %1").arg(folder);
        return false;
    }
    // Never through a link: the journal is the user's own file.
    fd_ = ops_.openAt(AT_FDCWD, QFile::encodeName(path_), O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        error_ = ErrorText(-fd_);
        fd_ = -1;
        return false;
    }
    sourceField_ = RecordField(sourceFolder_);
    outputField_ = RecordField(outputFolder_);
    if (!append(kHeader + "source " + sourceField_ + "\noutput " + outputField_ + '\n')) return false;
    outputFd_ = ::open(outputFolder_.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (outputFd_ < 0) {
        error_ = ErrorText(errno);
        return false;
    }
    return true;
}

bool RunJournal::append(const QByteArray& line)
{
    for (qsizetype done = 0; done < line.size();) {
        if (!block_ || length_ == blockStart_ + kBlockSize) {
            if (!reserveNextBlock()) return false;
        }
        const qsizetype part = std::min(line.size() - done, qsizetype(blockStart_ + kBlockSize - length_));
        std::memcpy(block_ + (length_ - blockStart_), line.constData() + done, size_t(part));
        done += part;
        length_ += part;
    }
    return true;
}

void RunJournal::record(TransferMode mode, QByteArrayView oldName, const QByteArray& newName,
                        std::optional<FileIdentity> known)
{
    if (!open()) return;
    if (!known) {
        struct stat st;
        if (::fstatat(outputFd_, newName.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return;  // gone already
        known = IdentityOf(st);
    }
    // A path's field is its folder's and its name's, since "/" stays as it is.
    // One buffer serves every line of the run.
    line_.truncate(0);
    line_.append(mode == TransferMode::Copy ? "copy " : "move ").append(sourceField_);
    AppendRecordField(line_, oldName);
    line_.append(' ').append(outputField_);
    AppendRecordField(line_, newName);
    AppendIdentity(line_, *known);
    append(line_.append('\n'));
}

void RunJournal::recordWritten(const QByteArray& newName, const FileIdentity& written,
                               const std::optional<TrashedFile>& replaced)
{
    if (!open()) return;
    QByteArray line = replaced ? "replaced " : "written ";
    line.append(outputField_).append(RecordField(newName));
    AppendIdentity(line, written);
    if (replaced) {
        line.append(' ').append(RecordField(replaced->path));
        AppendIdentity(line, replaced->identity);
    }
    append(line.append('\n'));
}

JournalRead ReadJournal(const QString& path, FileOps& ops)
{
    JournalRead read;
    const int fd = ops.openAt(AT_FDCWD, QFile::encodeName(path), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (fd != -ENOENT) read.state = JournalRead::State::Unreadable;
        return read;
    }
    read.state = JournalRead::State::Unreadable;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        ops.closeFile(fd);
        return read;
    }
    JournalLines lines(read);
    // Each whole line as it comes; after the last line end are a line cut
    // off by the end of a killed run, and the zeros of the space it had
    // reserved.
    QByteArray buffer(kReadSize, Qt::Uninitialized);
    qsizetype kept = 0;  // bytes of a line begun in the last block
    bool good = true;
    for (;;) {
        const qsizetype got = ops.readSome(fd, buffer.data() + kept, buffer.size() - kept);
        if (got <= 0) {
            good = got == 0;
            break;
        }
        const QByteArrayView bytes(buffer.constData(), kept + got);
        qsizetype start = 0;
        for (qsizetype end; good && (end = bytes.indexOf('\n', start)) >= 0; start = end + 1)
            good = lines.take(bytes.sliced(start, end - start));
        read.length += start;
        kept = bytes.size() - start;
        // A line longer than a block is none that a run writes.
        if (!good || kept == buffer.size()) {
            good = false;
            break;
        }
        std::memmove(buffer.data(), buffer.constData() + start, size_t(kept));
    }
    ops.closeFile(fd);
    if (good && lines.complete()) read.state = JournalRead::State::Read;
    return read;
}

UndoneMarks::UndoneMarks(const QString& path, const JournalRead& read, FileOps& ops) : ops_(ops)
{
    // A journal not read whole is left as it is: cut to what was read, it would lose the rest.
    if (read.state != JournalRead::State::Read) return;
    fd_ = ops_.openAt(AT_FDCWD, QFile::encodeName(path), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    // The space a killed run had reserved goes before the marks follow its lines.
    if (fd_ >= 0 && (ops_.cutFile(fd_, read.length) != 0 || ::lseek(fd_, 0, SEEK_END) < 0)) {
        ops_.closeFile(fd_);
        fd_ = -1;
    }
}

UndoneMarks::~UndoneMarks()
{
    if (fd_ >= 0) ops_.closeFile(fd_);
}

void UndoneMarks::mark(const JournalEntry& entry)
{
    if (fd_ < 0) return;
    const QByteArray line = "undone " + QByteArray::number(entry.index) + '\n';
    if (ops_.writeAll(fd_, line) != 0) qWarning("journal not marked");
}

}  // namespace kvero
