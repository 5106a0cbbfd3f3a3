#include "text_file.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <limits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "decode_folder_path.h"

namespace kvero {

namespace {

constexpr qsizetype kNoLimit = std::numeric_limits<qsizetype>::max() / 2;

// Reads a regular file up to its end or `limit` bytes and closes it;
// `owned`: only a file of this user; `whole`: the end was met.
std::optional<QByteArray> ReadOpenFile(int fd, bool owned, qsizetype limit = kNoLimit, bool* whole = nullptr)
{
    if (fd < 0) return std::nullopt;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (owned && st.st_uid != ::geteuid())) {
        ::close(fd);
        return std::nullopt;
    }
    // Room for one byte more than the size seen, so that the read that meets
    // the end needs no second buffer; a file that grows gets more room.
    QByteArray data(std::min(qsizetype(st.st_size) + 1, limit), Qt::Uninitialized);
    qsizetype size = 0;
    bool failed = false;
    bool ended = false;
    while (size < limit) {
        if (size == data.size()) data.resize(std::min(2 * size, limit));
        const ssize_t got = ::read(fd, data.data() + size, size_t(data.size() - size));
        if (got > 0) {
            size += got;
        } else if (got == 0) {
            ended = true;
            break;
        } else if (errno != EINTR) {
            failed = true;
            break;
        }
    }
    ::close(fd);
    if (failed) return std::nullopt;
    data.truncate(size);
    if (whole) *whole = ended;
    return data;
}

}  // namespace

// Plain system calls: a run reads thousands of pages, and QFile's own
// bookkeeping per file would cost more than the reading.
std::optional<QByteArray> ReadWholeFile(const QString& path)
{
    return ReadWholeFile(QFile::encodeName(path));
}

std::optional<QByteArray> ReadWholeFile(const QByteArray& path)
{
    return ReadOpenFile(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC), false);
}

std::optional<QByteArray> ReadFileStart(const QByteArray& path, qsizetype limit, bool& whole)
{
    return ReadOpenFile(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC), false, limit, &whole);
}

OwnFile ReadOwnFile(const QString& path)
{
    const QByteArray local = QFile::encodeName(path);
    struct stat st;
    if (::lstat(local.constData(), &st) != 0)
        return {errno == ENOENT || errno == ENOTDIR ? OwnFileState::Missing : OwnFileState::Unusable, {}};
    // A device is not even opened: opening some has effects of its own.
    if (!S_ISREG(st.st_mode)) return {OwnFileState::Unusable, {}};
    std::optional<QByteArray> data =
        ReadOpenFile(::open(local.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC), true);
    if (!data) return {OwnFileState::Unusable, {}};
    return {OwnFileState::Read, *std::move(data)};
}

bool WriteWholeFile(const QString& path, const QByteArray& data, QString* error)
{
    QSaveFile file(path);
    const bool ok = file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit();
    if (!ok && error) *error = QStringLiteral("не удалось записать файл %1: %2").arg(path, file.errorString());
    return ok;
}

bool WriteWholeFile(const QByteArray& folder, const QString& name, const QByteArray& data, QString* error)
{
    // The folder is opened by its bytes and the file saved through the
    // descriptor's path, which a path in text cannot always name.
    const int fd = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    bool ok = false;
    QString reason;
    if (fd < 0) {
        reason = qt_error_string(errno);
    } else {
        QSaveFile file(QStringLiteral("/proc/self/fd/%1/%2").arg(fd).arg(name));
        ok = file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit();
        reason = file.errorString();
        ::close(fd);
    }
    if (!ok && error)
        *error = QStringLiteral("не удалось записать файл %1: %2").arg(DecodeFolderPath(folder) + name, reason);
    return ok;
}

bool WriteOwnFile(const QString& path, const QByteArray& data, QString* error)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) == 0 &&
        (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid())) {
        if (error)
            *error = QStringLiteral("файл %1 не записан: это ссылка, папка, канал, устройство или чужой файл").arg(path);
        return false;
    }
    return WriteWholeFile(path, data, error);
}

}  // namespace kvero
