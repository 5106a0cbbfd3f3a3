#include "write_output_file.h"

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "decode_folder_path.h"
#include "file_ops.h"
#include "move_to_trash.h"
#include "restore_from_trash.h"
#include "volume_rules.h"

namespace kvero {

OutputWrite WriteOutputFile(const QByteArray& folder, const QString& name, const QByteArray& data,
                            RunJournal& journal, std::optional<FileIdentity> own)
{
    const QByteArray local = folder + QFile::encodeName(name);
    const auto failed = [&](const QString& why) {
        return OutputWrite{false, QStringLiteral("не удалось записать файл %1: %2").arg(DecodeFolderPath(local), why)};
    };
    struct stat old;
    const bool taken = ::lstat(local.constData(), &old) == 0;
    if (taken && !S_ISREG(old.st_mode))
        return failed(QStringLiteral("под этим именем не обычный файл (папка, ссылка или устройство), он оставлен как есть"));

    // A new name beside it: never a file someone else put there, nor
    // through a link. Made as any new file is (0666 less the umask), or with
    // the old file's permissions.
    QByteArray tempPath;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        tempPath = folder + "kvero-" +
                   QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
        fd = ::open(tempPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return failed(ErrorText(errno));
    struct stat written;
    int error = 0;
    for (qsizetype done = 0; !error && done < data.size();) {
        const ssize_t wrote = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (wrote > 0) done += wrote;
        else if (errno != EINTR) error = errno;
    }
    // Volumes without permissions (FAT) refuse them; the file is as good without.
    if (taken) ::fchmod(fd, old.st_mode & 07777);
    if (!error && (::fsync(fd) != 0 || ::fstat(fd, &written) != 0)) error = errno;
    if (::close(fd) != 0 && !error) error = errno;
    if (error) {
        ::unlink(tempPath.constData());
        return failed(ErrorText(error));
    }

    std::optional<TrashedFile> replaced;
    if (taken && !(own && SameFile(*own, IdentityOf(old), KeepsInodeNumbers(local)))) {
        const std::optional<QByteArray> inTrash = MoveToTrash(local);
        if (!inTrash) {
            ::unlink(tempPath.constData());
            return failed(QStringLiteral("прежний файл не удалось переместить в корзину, он оставлен как есть"));
        }
        replaced = TrashedFile{*inTrash, IdentityOf(old)};
    }
    // The run's own file is replaced in one step; any other name must be free.
    error = taken && !replaced ? (std::rename(tempPath.constData(), local.constData()) == 0 ? 0 : errno)
                               : SystemFileOps().renameNoReplace(tempPath, local);
    if (error) {
        ::unlink(tempPath.constData());
        if (replaced && RestoreFromTrash(replaced->path, local, false) != 0)
            return failed(ErrorText(error) + QStringLiteral("; прежний файл в корзине: ") +
                          QFile::decodeName(replaced->path));
        return failed(ErrorText(error));
    }
    journal.recordWritten(QFile::encodeName(name), IdentityOf(written), replaced);
    return {true, {}, replaced.has_value()};
}

QString ReplacedFileText(const QString& name)
{
    return QStringLiteral("Прежний файл %1 перемещён в корзину, Ctrl+Z вернёт его на место.").arg(name);
}

}  // namespace kvero
