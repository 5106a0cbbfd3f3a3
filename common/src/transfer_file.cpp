#include "transfer_file.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <algorithm>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "file_name_parts.h"
#include "visible_name.h"

namespace kvero {

namespace {

// One folder of a fixed name in the output folder holds a folder per run:
// recovery finds it by its name, without listing the output folder.
const QString kStagingFolder = QStringLiteral(".kvero-staging");

// The parts of a staging folder besides its whole staged files. A source name
// that equals one of them cannot be staged (the rename refuses), which fails
// that file and loses nothing; the file list never shows hidden names anyway.
const QByteArray kIncomplete = ".incomplete";  // copies under way
const QByteArray kCopyOf = ".copy-of";         // name -> source path of a copy
const QByteArray kMoveOf = ".move-of";         // name -> source path of a move across file systems
const QByteArray kPlacedAs = ".placed-as";     // name -> output name a move is being placed under
const QByteArray kRecordFolders[] = {kIncomplete, kCopyOf, kMoveOf, kPlacedAs};
// -> the source folder of the run's copies: a copy from there needs no record
// of its own (a record per file, made in a folder of its own just before the
// copy, costs more than the copy of a small file).
const QByteArray kCopyFrom = ".copy-from";

// The name a kept piece of an incomplete copy gets behind its own name.
const QString kIncompleteMark = QStringLiteral("неполный");

QByteArray Local(const QString& path) { return QFile::encodeName(path); }

// A name the output folder can hold as one file: no "/", not "." or "..",
// not empty, within the file system's length limit; `local` is its bytes.
bool IsSingleFileName(const QString& name, const QByteArray& local)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') &&
           !name.contains(QChar(0)) && local.size() <= NAME_MAX;
}

bool IsSingleFileName(const QString& name) { return IsSingleFileName(name, Local(name)); }

// NewNameRefusal for a name whose bytes are known.
QString Refusal(const QString& name, const QByteArray& local)
{
    // A leading dot hides a file on Linux: the user would think it lost.
    if (name.isEmpty() || name.startsWith(u'.'))
        return QStringLiteral("новое имя пустое или начинается с точки: файл стал бы скрытым");
    return IsSingleFileName(name, local) ? QString()
                                         : QStringLiteral("недопустимое новое имя «%1»").arg(VisibleName(name));
}

TransferResult Failure(const QString& reason)
{
    TransferResult result;
    result.error = reason;
    return result;
}

// The entries of a folder by their byte names, without "." and "..".
QList<QByteArray> FolderNames(const QByteArray& folder)
{
    QList<QByteArray> names;
    DIR* dir = ::opendir(folder.constData());
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..") names << name;
    }
    ::closedir(dir);
    return names;
}

// A folder open for names relative to it; -1 when it cannot be opened, which
// makes every call with it fail (EBADF).
int OpenFolder(const QByteArray& folder)
{
    return ::open(folder.isEmpty() ? "." : folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// An exclusive lock on a folder, held while the returned descriptor is open;
// -1 when the folder cannot be opened or another process holds the lock.
int LockFolder(const QByteArray& folder, bool wait)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

struct Placement {
    int error = 0;  // 0 when placed
    QString name;
    int clash = 0;
};

// Moves `from` into `folder` under the first free name of base, base + separator + 1, ...,
// starting at clash number `firstClash`. Each candidate is asked for once; a
// name taken between that test and the move is skipped, since the move never
// replaces a file. With a `record`, each candidate is written there before
// the move is tried.
Placement PlaceUnderFreeName(FileOps& ops, const QByteArray& from, const QByteArray& folder, const QString& base,
                             const QString& extension, bool hasDot, const QString& separator, int firstClash = 0,
                             const QByteArray& record = {})
{
    for (int clash = firstClash; clash < INT_MAX; ++clash) {
        const QString suffix = clash == 0 ? QString() : separator + QString::number(clash);
        const QString name = JoinFileName(base, extension, hasDot, suffix);
        if (!IsSingleFileName(name)) return {ENAMETOOLONG, name, clash};
        const QByteArray target = folder + Local(name);
        if (ops.exists(target)) continue;
        if (!record.isEmpty()) {
            ops.removeFile(record);
            if (const int error = ops.makeLink(Local(name), record)) return {error, name, clash};
        }
        const int error = ops.renameNoReplace(from, target);
        if (error == EEXIST) continue;
        return {error, name, clash};
    }
    return {EEXIST, {}, 0};
}

}  // namespace

QString NewNameRefusal(const QString& name) { return Refusal(name, Local(name)); }

QString FailureLine(const QString& fileName, const QString& reason)
{
    return QStringLiteral("%1 - %2").arg(VisibleName(fileName), reason);
}

FileWriteOut::FileWriteOut(const QByteArray& outputFolder, const QString& clashSeparator, FileOps& ops)
    : outputPath_(outputFolder), clashSeparator_(clashSeparator), ops_(ops)
{
}

FileWriteOut::~FileWriteOut()
{
    removeStaging();
    if (stagingLock_ >= 0) ::close(stagingLock_);
    if (outputFd_ >= 0) ::close(outputFd_);
    if (sourceFd_ >= 0) ::close(sourceFd_);
}

// Fails, and so keeps the folder, when a file could not leave it; the next
// run in this output folder brings such files back.
void FileWriteOut::removeStaging()
{
    if (staging_.isEmpty()) return;
    for (const QByteArray& part : kRecordFolders) ops_.removeFolder(staging_ + '/' + part);
    // The run's copy record stays as long as a piece it speaks for.
    if (!ops_.exists(staging_ + '/' + kIncomplete)) ops_.removeFile(staging_ + '/' + kCopyFrom);
    // The shared folder stays while another run uses it.
    if (ops_.removeFolder(staging_) == 0) ops_.removeFolder(outputPath_ + Local(kStagingFolder));
}

void FileWriteOut::removeRecord(const QByteArray& record)
{
    if (!record.isEmpty()) ops_.removeFile(record);
}

int FileWriteOut::prepareStaging()
{
    if (!staging_.isEmpty()) return 0;
    const QByteArray shared = outputPath_ + Local(kStagingFolder);
    int error = 0;
    // Another run that ends may remove the shared folder between the two
    // calls: then it is made again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        error = ops_.makeFolder(shared);
        if (error && error != EEXIST) return error;
        QByteArray path = shared + '/' + QByteArray::number(::getpid()) + "-XXXXXX";
        error = ops_.makePrivateFolder(path);
        if (error == 0) staging_ = path;
        if (error != ENOENT) break;
    }
    if (error) return error;
    stagingLock_ = LockFolder(staging_, true);
    error = stagingLock_ < 0 ? errno : 0;
    for (const QByteArray& part : kRecordFolders) {
        if (!error) error = ops_.makeFolder(staging_ + '/' + part);
    }
    if (error) {
        removeStaging();
        staging_.clear();
    }
    return error;
}

TransferResult FileWriteOut::transfer(const TransferRequest& request)
{
    const QByteArray& source = request.sourcePath;
    const QString firstName = JoinFileName(request.newBaseName, request.extension, request.hasDot);
    const QByteArray firstLocal = Local(firstName);
    if (const QString refusal = Refusal(firstName, firstLocal); !refusal.isEmpty()) return Failure(refusal);
    // The numbers below the next one of a name were given to it earlier in
    // this run: its clash search starts there instead of from 1 for every
    // file. Only names that clashed are kept; the plain name, once given,
    // stays taken, so a repeat finds it so and goes on from 1. A file that
    // already bears the name gets it back, so its search starts at the name
    // itself.
    const int nextClash = nextClash_.value(firstName);
    const auto noteClash = [&](int clash) {
        if (clash > 0) nextClash_[firstName] = std::max(nextClash, clash + 1);
    };
    const QByteArray name = source.mid(source.lastIndexOf('/') + 1);
    const QByteArray sourceFolder = source.first(source.size() - name.size());
    const int firstClash = name == firstLocal ? 0 : nextClash;
    // A move to a free name is one rename, which never replaces a file. A
    // taken name (the file's own old name too), another file system or an
    // error goes the staged way below, which tells them apart.
    if (request.mode == TransferMode::Move) {
        if (outputFd_ < 0) outputFd_ = OpenFolder(outputPath_);
        if (sourceFolder != sourceFolder_) {
            if (sourceFd_ >= 0) ::close(sourceFd_);
            sourceFolder_ = sourceFolder;
            sourceFd_ = OpenFolder(sourceFolder);
        }
        const QString target = firstClash == 0 ? firstName
                                               : JoinFileName(request.newBaseName, request.extension, request.hasDot,
                                                              clashSeparator_ + QString::number(firstClash));
        const QByteArray targetLocal = firstClash == 0 ? firstLocal : Local(target);
        if (IsSingleFileName(target, targetLocal) &&
            ops_.renameNoReplaceAt(sourceFd_, name, outputFd_, targetLocal) == 0) {
            noteClash(firstClash);
            TransferResult result;
            result.ok = true;
            result.targetName = target;
            result.clashNumber = firstClash;
            return result;
        }
    }
    if (!ops_.exists(source)) return Failure(ErrorText(ENOENT));
    if (const int error = prepareStaging())
        return Failure(QStringLiteral("нельзя писать в выходную папку: %1").arg(ErrorText(error)));

    const QByteArray staged = staging_ + '/' + name;
    const bool move = request.mode == TransferMode::Move;
    bool moved = move;
    if (moved) {
        const int error = ops_.renameNoReplace(source, staged);
        if (error == EXDEV) {
            moved = false;  // another file system: copy, and remove the source once the copy is in place
        } else if (error) {
            return Failure(ErrorText(error));
        }
    }
    // Records of a copy; the source record goes last, once nothing else of the file is left.
    if (!move && copyFolder_.isEmpty() && ops_.makeLink(sourceFolder, staging_ + '/' + kCopyFrom) == 0)
        copyFolder_ = sourceFolder;
    const QByteArray sourceRecord =
        move || sourceFolder != copyFolder_ ? staging_ + '/' + (move ? kMoveOf : kCopyOf) + '/' + name : QByteArray();
    const QByteArray placedRecord = move && !moved ? staging_ + '/' + kPlacedAs + '/' + name : QByteArray();
    if (!moved) {
        if (const int error = sourceRecord.isEmpty() ? 0 : ops_.makeLink(source, sourceRecord))
            return Failure(ErrorText(error));
        const QByteArray piece = staging_ + '/' + kIncomplete + '/' + name;
        int error = ops_.copyFile(source, piece, move);
        if (!error) {
            error = ops_.renameNoReplace(piece, staged);
            if (error) ops_.removeFile(piece);
        }
        if (error) {
            removeRecord(sourceRecord);
            return Failure(ErrorText(error));
        }
    }

    // Puts the staged file back where it came from, or drops the staged copy.
    auto undo = [&](const QString& reason) {
        if (!moved) {
            if (!placedRecord.isEmpty()) ops_.removeFile(placedRecord);
            ops_.removeFile(staged);
            removeRecord(sourceRecord);
            return Failure(reason);
        }
        if (const int error = ops_.renameNoReplace(staged, source))
            return Failure(QStringLiteral("%1; файл остался в папке %2 (%3)")
                               .arg(reason, QFile::decodeName(staging_), ErrorText(error)));
        return Failure(reason);
    };

    const Placement placed = PlaceUnderFreeName(ops_, staged, outputPath_, request.newBaseName, request.extension,
                                                request.hasDot, clashSeparator_, firstClash, placedRecord);
    if (placed.error == 0) noteClash(placed.clash);
    if (placed.error == ENAMETOOLONG)
        return undo(QStringLiteral("слишком длинное новое имя «%1»").arg(VisibleName(placed.name)));
    if (placed.error) return undo(ErrorText(placed.error));

    TransferResult result;
    result.ok = true;
    result.targetName = placed.name;
    result.clashNumber = placed.clash;
    if (move && !moved) {
        if (const int error = ops_.removeFile(source)) {
            result.ok = false;
            result.error = QStringLiteral("скопирован как «%1», но исходный файл не удалён: %2")
                               .arg(VisibleName(placed.name), ErrorText(error));
        }
        ops_.removeFile(placedRecord);
    }
    if (!moved) removeRecord(sourceRecord);
    return result;
}

namespace {

// Ends a move across file systems whose copy is in the output folder as
// `placed`: the source goes when the copy is the same size and time (a copy
// keeps both), else both files are named.
void FinishMove(const QByteArray& source, const QByteArray& placed, StagedRecovery& recovery)
{
    struct stat from, to;
    if (::lstat(source.constData(), &from) != 0) return;  // the move was finished
    const bool same = ::lstat(placed.constData(), &to) == 0 && S_ISREG(from.st_mode) && S_ISREG(to.st_mode) &&
                      from.st_size == to.st_size && from.st_mtim.tv_sec == to.st_mtim.tv_sec &&
                      from.st_mtim.tv_nsec == to.st_mtim.tv_nsec;
    if (same && ::unlink(source.constData()) == 0) return;
    recovery.unfinished << QStringLiteral("%1 - %2").arg(QFile::decodeName(placed), QFile::decodeName(source));
}

void RecoverStagingFolder(const QByteArray& outputFolder, const QByteArray& staging, StagedRecovery& recovery)
{
    FileOps& ops = SystemFileOps();
    const QByteArray& output = outputFolder;
    auto record = [&](const QByteArray& part, const QByteArray& name) { return staging + '/' + part + '/' + name; };
    const QByteArray copyFolder = ReadLinkText(staging + '/' + kCopyFrom);
    auto sourceOf = [&](const QByteArray& name) {
        QByteArray source = ReadLinkText(record(kMoveOf, name));
        if (source.isEmpty()) source = ReadLinkText(record(kCopyOf, name));
        if (source.isEmpty() && !copyFolder.isEmpty()) source = copyFolder + name;
        return source;
    };
    auto dropRecords = [&](const QByteArray& name) {
        for (const QByteArray& part : {kPlacedAs, kMoveOf, kCopyOf}) ops.removeFile(record(part, name));
    };

    for (const QByteArray& name : FolderNames(staging + '/' + kIncomplete)) {
        const QByteArray piece = record(kIncomplete, name);
        const QByteArray source = sourceOf(name);
        if (!source.isEmpty() && ops.exists(source)) {
            ops.removeFile(piece);
        } else {
            const Placement placed = PlaceUnderFreeName(ops, piece, outputFolder, QFile::decodeName(name),
                                                        kIncompleteMark, true, " ");
            if (placed.error) {
                recovery.left << QFile::decodeName(piece);
                continue;
            }
            recovery.incomplete << placed.name;
        }
        dropRecords(name);
    }

    for (const QByteArray& name : FolderNames(staging)) {
        if (name == kCopyFrom ||
            std::find(std::begin(kRecordFolders), std::end(kRecordFolders), name) != std::end(kRecordFolders))
            continue;
        const QByteArray staged = staging + '/' + name;
        const FileNameParts parts = SplitFileName(QFile::decodeName(name));
        const Placement placed =
            PlaceUnderFreeName(ops, staged, outputFolder, parts.baseName, parts.extension, parts.hasDot, " ");
        if (placed.error) {
            recovery.left << QFile::decodeName(staged);
            continue;
        }
        recovery.returned << placed.name;
        const QByteArray movedFrom = ReadLinkText(record(kMoveOf, name));
        if (!movedFrom.isEmpty()) FinishMove(movedFrom, output + Local(placed.name), recovery);
        dropRecords(name);
    }

    // Moves killed after their copy was placed: the record names the place.
    for (const QByteArray& name : FolderNames(staging + '/' + kMoveOf)) {
        const QByteArray placedName = ReadLinkText(record(kPlacedAs, name));
        if (!placedName.isEmpty()) FinishMove(ReadLinkText(record(kMoveOf, name)), output + placedName, recovery);
        dropRecords(name);
    }
    for (const QByteArray& name : FolderNames(staging + '/' + kCopyOf)) ops.removeFile(record(kCopyOf, name));

    for (const QByteArray& part : kRecordFolders) ops.removeFolder(staging + '/' + part);
    if (!ops.exists(staging + '/' + kIncomplete)) ops.removeFile(staging + '/' + kCopyFrom);
    ops.removeFolder(staging);
}

}  // namespace

bool StagedRecovery::isEmpty() const
{
    return returned.isEmpty() && incomplete.isEmpty() && unfinished.isEmpty() && left.isEmpty();
}

StagedRecovery RecoverStagedFiles(const QByteArray& outputFolder)
{
    StagedRecovery recovery;
    const QByteArray shared = outputFolder + Local(kStagingFolder);
    for (const QByteArray& staging : FolderNames(shared)) {
        const QByteArray path = shared + '/' + staging;
        // A folder still locked belongs to a run under way, in this process or another.
        const int lock = LockFolder(path, false);
        if (lock < 0) continue;
        RecoverStagingFolder(outputFolder, path, recovery);
        ::close(lock);
    }
    SystemFileOps().removeFolder(shared);  // kept while a run of another process uses it
    return recovery;
}

ListingMessage RecoveryReport(const StagedRecovery& recovery)
{
    ListingMessage report;
    auto add = [&](const QString& heading, const QStringList& lines) {
        if (lines.isEmpty()) return;
        QStringList shown;
        for (const QString& line : lines) shown << VisibleName(line);
        report.addList(heading, shown);
    };
    add(QStringLiteral("Файлы, оставшиеся от прерванной обработки, возвращены в выходную папку:"),
        recovery.returned);
    add(QStringLiteral("Неполные копии прерванной обработки (исходных файлов больше нет) сохранены под именами:"),
        recovery.incomplete);
    add(QStringLiteral("Перенос прерванной обработки не завершён, файл есть в двух местах (копия - исходный):"),
        recovery.unfinished);
    add(QStringLiteral("Файлы, оставшиеся от прерванной обработки, не удалось вернуть в выходную папку:"),
        recovery.left);
    return report;
}

}  // namespace kvero
