#include "run_journal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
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


// `path` is `folder` followed by one file name.
bool IsFileOf(const QByteArray& path, const QByteArray& folder)
{
    if (!path.startsWith(folder)) return false;
    const QByteArray name = path.mid(folder.size());
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\0');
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

// The identity in the four fields from `first`.
std::optional<FileIdentity> ReadIdentity(const QList<QByteArray>& fields, qsizetype first)
{
    bool ok[4];
    const FileIdentity id{fields[first].toULongLong(&ok[0]), fields[first + 1].toULongLong(&ok[1]),
                          fields[first + 2].toLongLong(&ok[2]), fields[first + 3].toLongLong(&ok[3])};
    if (!(ok[0] && ok[1] && ok[2] && ok[3])) return std::nullopt;
    return id;
}

// A file right in the "files" folder of a trash.
bool IsTrashedFile(const QByteArray& path)
{
    const qsizetype files = path.lastIndexOf("/files/");
    const QByteArray name = path.mid(files + 7);
    return path.startsWith('/') && files >= 0 && !name.isEmpty() && name != "." && name != ".." &&
           !name.contains('/') && !name.contains('\0') && !path.contains("/../") && !path.contains("/./");
}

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

RunJournal::RunJournal(const QString& path, const QByteArray& sourceFolder, const QByteArray& outputFolder)
    : path_(path), sourceFolder_(sourceFolder), outputFolder_(outputFolder)
{
}

RunJournal::~RunJournal()
{
    if (block_) ::munmap(block_, kBlockSize);
    if (outputFd_ >= 0) ::close(outputFd_);
    if (fd_ < 0) return;
    // The reserve beyond the last line goes; a journal left by a killed run
    // keeps it, and its reader skips it.
    if (::ftruncate(fd_, length_) != 0) qWarning("journal %s not cut to its lines", qPrintable(path_));
    ::close(fd_);
}

bool RunJournal::reserveNextBlock()
{
    if (block_) {
        ::munmap(block_, kBlockSize);
        block_ = nullptr;
        blockStart_ += kBlockSize;
    }
    if (const int error = ::posix_fallocate(fd_, blockStart_, kBlockSize)) {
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
    const QByteArray local = QFile::encodeName(path_);
    fd_ = ::open(local.constData(), O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        error_ = ErrorText(errno);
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

JournalRead ReadJournal(const QString& path)
{
    JournalRead read;
    const QByteArray local = QFile::encodeName(path);
    const int fd = ::open(local.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno != ENOENT) read.state = JournalRead::State::Unreadable;
        return read;
    }
    read.state = JournalRead::State::Unreadable;
    QFile file;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return read;
    }
    QByteArray text = file.readAll();
    // After the last line end: a line cut off by the end of a killed run, and
    // the zeros of the space it had reserved.
    text.truncate(text.lastIndexOf('\n') + 1);
    QList<QByteArray> lines = text.split('\n');
    lines.removeLast();
    if (lines.size() < 3 || lines[0] + '\n' != kHeader || !lines[1].startsWith("source ") ||
        !lines[2].startsWith("output "))
        return read;
    read.sourceFolder = QByteArray::fromPercentEncoding(lines[1].mid(7));
    read.outputFolder = QByteArray::fromPercentEncoding(lines[2].mid(7));
    if (!read.sourceFolder.endsWith('/') || !read.outputFolder.endsWith('/')) return read;
    QSet<int> undone;
    for (qsizetype i = 3; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].split(' ');
        if (fields.size() == 2 && fields[0] == "undone") {
            bool ok = false;
            undone.insert(fields[1].toInt(&ok));
            if (!ok) return read;
            continue;
        }
        JournalEntry entry;
        std::optional<FileIdentity> id;
        if (fields.size() == 7 && (fields[0] == "move" || fields[0] == "copy")) {
            entry.mode = fields[0] == "copy" ? TransferMode::Copy : TransferMode::Move;
            entry.oldPath = QByteArray::fromPercentEncoding(fields[1]);
            entry.newPath = QByteArray::fromPercentEncoding(fields[2]);
            id = ReadIdentity(fields, 3);
            if (!IsFileOf(entry.oldPath, read.sourceFolder)) return read;
        } else if ((fields.size() == 6 && fields[0] == "written") || (fields.size() == 11 && fields[0] == "replaced")) {
            entry.kind = JournalEntry::Kind::Written;
            entry.newPath = QByteArray::fromPercentEncoding(fields[1]);
            id = ReadIdentity(fields, 2);
            if (fields.size() == 11) {
                const std::optional<FileIdentity> trashed = ReadIdentity(fields, 7);
                entry.replaced = TrashedFile{QByteArray::fromPercentEncoding(fields[6]), trashed.value_or(FileIdentity())};
                if (!trashed || !IsTrashedFile(entry.replaced->path)) return read;
            }
        } else {
            return read;
        }
        if (!id || !IsFileOf(entry.newPath, read.outputFolder)) return read;
        entry.identity = *id;
        entry.index = int(read.entries.size());
        read.entries << entry;
    }
    read.entries.removeIf([&](const JournalEntry& entry) { return undone.contains(entry.index); });
    read.length = text.size();
    read.state = JournalRead::State::Read;
    return read;
}

UndoneMarks::UndoneMarks(const QString& path, const JournalRead& read)
{
    fd_ = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    // The space a killed run had reserved goes before the marks follow its lines.
    if (fd_ >= 0 && (::ftruncate(fd_, read.length) != 0 || ::lseek(fd_, 0, SEEK_END) < 0)) {
        ::close(fd_);
        fd_ = -1;
    }
}

UndoneMarks::~UndoneMarks()
{
    if (fd_ >= 0) ::close(fd_);
}

void UndoneMarks::mark(const JournalEntry& entry)
{
    if (fd_ < 0) return;
    const QByteArray line = "undone " + QByteArray::number(entry.index) + '\n';
    if (::write(fd_, line.constData(), size_t(line.size())) != line.size()) qWarning("journal not marked");
}

}  // namespace kvero
