#include "write_output_file.h"

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "decode_folder_path.h"
#include "file_descriptor.h"
#include "move_to_trash.h"
#include "restore_from_trash.h"
#include "volume_rules.h"

namespace kvero {

OutputWrite WriteOutputFile(const QByteArray& folder, const QString& name, const QByteArray& data,
                            RunJournal& journal, std::optional<FileIdentity> own, FileOps& ops)
{
    const QByteArray fileName = QFile::encodeName(name);
    const QByteArray local = folder + fileName;
    const auto failed = [&](const QString& why) {
        return OutputWrite{false, QStringLiteral("не удалось записать файл %1: %2").arg(DecodeFolderPath(local), why)};
    };
    // Every step below names its file in the folder, reached once.
    const FileDescriptor at(ops.openAt(AT_FDCWD, folder, O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!at) return failed(ErrorText(-at.get()));
    struct stat old;
    const bool taken = ::fstatat(at.get(), fileName.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (taken && !S_ISREG(old.st_mode))
        return failed(QStringLiteral("под этим именем не обычный файл (папка, ссылка или устройство), он оставлен как есть"));

    // A new name beside it: never a file someone else put there, nor
    // through a link. Made as any new file is (0666 less the umask), or with
    // the old file's permissions.
    QByteArray tempName;
    int fd = -EEXIST;
    for (int attempt = 0; fd == -EEXIST && attempt < 100; ++attempt) {
        tempName = "kvero-" + QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
        fd = ops.openAt(at.get(), tempName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    }
    if (fd < 0) return failed(ErrorText(-fd));
    int error = ops.writeAll(fd, data);
    // Volumes without permissions (FAT) refuse them; the file is as good without.
    if (taken) ::fchmod(fd, old.st_mode & 07777);
    struct stat written;
    if (!error) error = ops.syncFile(fd);
    if (!error && ::fstat(fd, &written) != 0) error = errno;
    if (const int closed = ops.closeFile(fd); !error) error = closed;
    if (error) {
        ops.removeAt(at.get(), tempName);
        return failed(ErrorText(error));
    }

    std::optional<TrashedFile> replaced;
    if (taken && !(own && SameFile(*own, IdentityOf(old), KeepsInodeNumbers(local)))) {
        const std::optional<QByteArray> inTrash = MoveToTrash(local, ops);
        if (!inTrash) {
            ops.removeAt(at.get(), tempName);
            return failed(QStringLiteral("прежний файл не удалось переместить в корзину, он оставлен как есть"));
        }
        replaced = TrashedFile{*inTrash, IdentityOf(old)};
    }
    // The run's own file is replaced in one step; any other name must be free.
    error = taken && !replaced ? ops.renameAt(at.get(), tempName, at.get(), fileName)
                               : ops.renameNoReplaceAt(at.get(), tempName, at.get(), fileName);
    if (error) {
        ops.removeAt(at.get(), tempName);
        if (replaced && RestoreFromTrash(replaced->path, local, false, ops) != 0)
            return failed(ErrorText(error) + QStringLiteral("; прежний файл в корзине: ") +
                          QFile::decodeName(replaced->path));
        return failed(ErrorText(error));
    }
    journal.recordWritten(fileName, IdentityOf(written), replaced);
    return {true, {}, replaced.has_value()};
}

QString ReplacedFileText(const QString& name)
{
    return QStringLiteral("Прежний файл %1 перемещён в корзину, Ctrl+Z вернёт его на место.").arg(name);
}

}  // namespace kvero
