/*
 * Keeps a private, append-only text record of one run's staging folder and reads such records back
 * for recovery. StagingRecord::create makes the record exclusively, locks it with flock for as
 * long as the object holds it, and writes the header, output folder, staging name and clash
 * format; each later step appends one line through note(). IdleStagingRecords walks the record
 * folder, skips records whose lock is held, parses the rest with ReadRecord and returns each still
 * open and locked, so adopt() can take it over and keep appending.
 */
#include "staging_record.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "private_state_folder.h"
#include "record_field.h"

namespace kvero {

namespace {

// Every record must begin with exactly this line; ReadRecord refuses any other first line.
const QByteArray kHeader = "kvero-staging 1\n";

// Loops until every byte is written and retries on EINTR; a failed or zero-length write returns
// false.
bool WriteAll(int fd, const QByteArray& bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t put = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        done += put;
    }
    return true;
}

// A name that stays inside one folder. Staged, placed and staging names read back must pass it, so
// a record cannot steer recovery into another path.
bool IsPlainName(const QByteArray& name)
{
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\0');
}

// Reads the record open as `fd`; nothing when it is damaged.
std::optional<StagingRecordRead> ReadRecord(int fd, const QByteArray& path)
{
    struct stat st;
    // Only a regular file owned by the effective user is read; anything else counts as damaged.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) return std::nullopt;
    QByteArray text;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::pread(fd, buffer, sizeof buffer, text.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        text.append(buffer, got);
    }
    // Drops a trailing partial line: "a\nb\nc" has its last newline at index 3 and becomes
    // "a\nb\n"; text with no newline becomes empty.
    text.truncate(text.lastIndexOf('\n') + 1);  // a line cut by a kill
    QList<QByteArray> lines = text.split('\n');
    // split leaves an empty element after the final newline; removing it leaves one entry per
    // complete line.
    lines.removeLast();
    if (lines.size() < 3 || lines[0] + '\n' != kHeader) return std::nullopt;
    StagingRecordRead read;
    read.path = path;
    // Lines are applied in order. A copy or move line resets a file's entry, placed adds its
    // placed name and done erases it, so only files not ended by done remain.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].split(' ');
        const QByteArray& kind = fields[0];
        auto field = [&](int n) { return QByteArray::fromPercentEncoding(fields.value(n)); };
        if (kind == "output" && fields.size() == 2) {
            read.outputFolder = field(1);
        } else if (kind == "staging" && fields.size() == 2) {
            read.stagingName = field(1);
        } else if (kind == "clash" && fields.size() == 2) {
            const std::optional<ClashFormat> format = ClashFormatOfWord(fields[1]);
            if (!format) return std::nullopt;
            read.clashFormat = *format;
        } else if (kind == "folder" && fields.size() == 3) {
            bool okDevice = false, okInode = false;
            read.device = fields[1].toULongLong(&okDevice);
            read.inode = fields[2].toULongLong(&okInode);
            // The folder counts as identified only when both numbers parse.
            read.identified = okDevice && okInode;
        } else if (fields.size() >= 2 && IsPlainName(field(1))) {
            const QByteArray name = field(1);
            // operator[] makes an empty entry when a placed line has no earlier copy or move,
            // leaving source empty and move false.
            StagingRecordRead::Staged& staged = read.files[name];
            if (kind == "copy" && fields.size() == 3) {
                staged = {field(2), false, {}};
            } else if (kind == "move" && fields.size() == 3) {
                staged = {field(2), true, {}};
            } else if (kind == "placed" && fields.size() == 3 && IsPlainName(field(2))) {
                staged.placedName = field(2);
            } else if (kind == "done" && fields.size() == 2) {
                read.files.remove(name);
            } else {
                return std::nullopt;
            }
        } else {
            return std::nullopt;
        }
    }
    // Records missing their output or staging line fail here, since both fields default to empty.
    if (!read.outputFolder.startsWith('/') || !read.outputFolder.endsWith('/') || !IsPlainName(read.stagingName))
        return std::nullopt;
    return read;
}

}  // namespace

QByteArray StagingRecordFolder()
{
    const QByteArray state = PrivateStateFolder();
    if (state.isEmpty()) return {};
    const QByteArray folder = state + "staging/";
    ::mkdir(folder.constData(), 0700);
    struct stat st;
    if (::lstat(folder.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return {};
    return folder;
}

StagingRecord::~StagingRecord()
{
    if (fd_ >= 0) ::close(fd_);
}

int StagingRecord::create(const QByteArray& outputFolder, const QByteArray& stagingName, ClashFormat clashFormat)
{
    const QByteArray folder = StagingRecordFolder();
    if (folder.isEmpty()) return EACCES;
    path_ = folder + stagingName + ".record";
    // O_EXCL and O_NOFOLLOW refuse an existing path or link; O_APPEND puts every note at the end.
    fd_ = ::open(path_.constData(), O_RDWR | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ < 0) return errno;
    if (::flock(fd_, LOCK_EX) != 0 ||
        !note(kHeader + "output " + RecordField(outputFolder) + "\nstaging " + RecordField(stagingName) + "\nclash " +
              ClashFormatWord(clashFormat) + '\n')) {
        // A short write can leave errno at zero, so EIO stands in; remove() then unlinks the
        // half-written record.
        const int error = errno ? errno : EIO;
        remove();
        return error;
    }
    return 0;
}

bool StagingRecord::note(const QByteArray& line) { return fd_ >= 0 && WriteAll(fd_, line); }

bool StagingRecord::noteFolder(quint64 device, quint64 inode)
{
    return note("folder " + QByteArray::number(device) + ' ' + QByteArray::number(inode) + '\n');
}

bool StagingRecord::noteCopy(const QByteArray& name, const QByteArray& source)
{
    return note("copy " + RecordField(name) + ' ' + RecordField(source) + '\n');
}

bool StagingRecord::noteMove(const QByteArray& name, const QByteArray& source)
{
    return note("move " + RecordField(name) + ' ' + RecordField(source) + '\n');
}

bool StagingRecord::notePlaced(const QByteArray& name, const QByteArray& placedName)
{
    return note("placed " + RecordField(name) + ' ' + RecordField(placedName) + '\n');
}

bool StagingRecord::noteDone(const QByteArray& name) { return note("done " + RecordField(name) + '\n'); }

// Takes ownership of `fd`, which the destructor closes.
void StagingRecord::adopt(int fd, const QByteArray& path)
{
    fd_ = fd;
    path_ = path;
}

void StagingRecord::remove()
{
    if (fd_ < 0) return;
    ::unlink(path_.constData());
    ::close(fd_);
    fd_ = -1;
}

QList<StagingRecordRead> IdleStagingRecords(const QByteArray& outputFolder)
{
    QList<StagingRecordRead> records;
    const QByteArray folder = StagingRecordFolder();
    DIR* dir = folder.isEmpty() ? nullptr : ::opendir(folder.constData());
    if (!dir) return records;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!name.endsWith(".record")) continue;
        // O_NONBLOCK keeps the open from waiting on a special file, which ReadRecord then rejects.
        const int fd = ::openat(::dirfd(dir), name.constData(), O_RDWR | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) continue;
        // A record still locked belongs to a run under way, in this process or another.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            continue;
        }
        const std::optional<StagingRecordRead> read = ReadRecord(fd, folder + name);
        // Damaged records and those of other output folders are closed, which releases their lock;
        // the folder bytes must match exactly, trailing slash included.
        if (!read || (!outputFolder.isEmpty() && read->outputFolder != outputFolder)) {
            ::close(fd);
            continue;
        }
        records << *read;
        // The open, locked descriptor now belongs to the caller.
        records.last().fd = fd;
    }
    ::closedir(dir);
    return records;
}

}  // namespace kvero
