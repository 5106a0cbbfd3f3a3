#include "text_file.h"

#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvero {

// Plain system calls: a run reads thousands of pages, and QFile's own
// bookkeeping per file would cost more than the reading.
std::optional<QByteArray> ReadWholeFile(const QString& path)
{
    return ReadWholeFile(QFile::encodeName(path));
}

std::optional<QByteArray> ReadWholeFile(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    // Room for one byte more than the size seen, so that the read that meets
    // the end needs no second buffer; a file that grows gets more room.
    struct stat st;
    QByteArray data(::fstat(fd, &st) == 0 ? qsizetype(st.st_size) + 1 : 4096, Qt::Uninitialized);
    qsizetype size = 0;
    bool failed = false;
    for (;;) {
        if (size == data.size()) data.resize(2 * size);
        const ssize_t got = ::read(fd, data.data() + size, size_t(data.size() - size));
        if (got > 0) {
            size += got;
        } else if (got == 0) {
            break;
        } else if (errno != EINTR) {
            failed = true;
            break;
        }
    }
    ::close(fd);
    if (failed) return std::nullopt;
    data.truncate(size);
    return data;
}

bool WriteWholeFile(const QString& path, const QByteArray& data, QString* error)
{
    QSaveFile file(path);
    const bool ok = file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit();
    if (!ok && error) *error = QStringLiteral("не удалось записать файл %1: %2").arg(path, file.errorString());
    return ok;
}

}  // namespace kvero
