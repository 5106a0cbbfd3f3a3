#include "transfer_file.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <cerrno>
#include <algorithm>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "clash_numbers.h"
#include "file_name_for_message.h"
#include "text_encoding.h"
#include "visible_name.h"

namespace kvero {

namespace {

// A run's staging folder is this prefix and a random part: a folder of that
// name that no private record names is never touched.
const QByteArray kStagingPrefix = ".kvero-staging-";
// The fixed name of staging folders before records were private: met in an
// output folder, it is named once and left alone.
const QByteArray kOldStagingFolder = ".kvero-staging";
// Copies under way, inside a staging folder. A source name that equals it
// cannot be staged (the rename refuses), which fails that file and loses nothing.
const QByteArray kIncomplete = ".incomplete";

// The name a kept piece of an incomplete copy gets behind its own name.
const QString kIncompleteMark = QStringLiteral("неполный");

QByteArray Local(const QString& name) { return QFile::encodeName(name); }

// A name a folder can hold as one file: no "/", not "." or "..", not empty,
// within the file system's length limit.
bool IsSingleFileName(QByteArrayView name)
{
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\0') &&
           name.size() <= NAME_MAX;
}

TransferResult Failure(const QString& reason, int error = 0)
{
    TransferResult result;
    result.error = reason;
    result.errorNumber = error;
    return result;
}

// base + suffix + "." + extension, or base + suffix without `hasDot`; made
// in one block: a run makes one for each of its files.
QByteArray JoinNameBytes(QByteArrayView base, QByteArrayView suffix, QByteArrayView extension, bool hasDot)
{
    QByteArray name;
    name.reserve(base.size() + suffix.size() + (hasDot ? 1 + extension.size() : 0));
    name.append(base).append(suffix);
    if (hasDot) name.append('.').append(extension);
    return name;
}

// A file name's bytes in parts: base, clash number, extension.
struct NameBytes {
    QByteArray base;
    QByteArray extension;
    bool hasDot = true;
    QString separator;

    QByteArray with(int clash) const
    {
        return JoinNameBytes(base, clash == 0 ? QByteArray() : Local(ClashSuffix(separator, clash)), extension, hasDot);
    }
};

// The parts of a name found on disk, bytes kept.
NameBytes SplitNameBytes(const QByteArray& name, const QString& separator)
{
    const qsizetype dot = name.lastIndexOf('.');
    if (dot <= 0) return {name, {}, false, separator};
    return {name.left(dot), name.mid(dot + 1), true, separator};
}

// `name` cut at its end to `room` bytes, never in the middle of a UTF-8 letter.
QByteArray CutToFit(QByteArray name, qsizetype room)
{
    if (name.size() <= room) return name;
    const bool utf8 = QUtf8StringView(name).isValidUtf8();
    name.truncate(std::max<qsizetype>(room, 1));
    if (utf8) {
        qsizetype lead = name.size() - 1;
        while (lead > 0 && (uchar(name[lead]) & 0xC0) == 0x80) --lead;
        if (lead > 0 && name.size() - lead < Utf8CharacterLength(uchar(name[lead]))) name.truncate(lead);
    }
    return name;
}

struct Placement {
    int error = 0;  // 0 when placed
    QByteArray name;
    int clash = 0;
};

// Moves `fromName` of the folder open as `fromFolder` into `toFolder` (whose
// path is `toPath`) under the first free name of `target` with clash number
// `firstClash`, `firstClash` + 1, ... (only that one when not `numbered`).
// A name taken between its test and the move is skipped, since the move
// never replaces a file. `beforeTry` is called with each name before it is
// tried; false from it stops with EIO. `fit`: a base too long for the clash
// number is shortened instead of refused.
Placement PlaceUnderFreeName(FileOps& ops, int fromFolder, const QByteArray& fromName, int toFolder,
                             const QByteArray& toPath, NameBytes target, int firstClash, bool numbered,
                             const std::function<bool(const QByteArray&)>& beforeTry = {}, bool fit = false)
{
    const QByteArray base = target.base;
    for (int clash = firstClash; clash < INT_MAX; ++clash) {
        if (fit) {
            const QByteArray tail = target.with(clash).mid(base.size());
            target.base = CutToFit(base, NAME_MAX - tail.size());
        }
        const QByteArray name = target.with(clash);
        if (!IsSingleFileName(name)) return {ENAMETOOLONG, name, clash};
        if (ops.exists(toPath + name)) {
            if (!numbered) return {EEXIST, name, clash};
            continue;
        }
        if (beforeTry && !beforeTry(name)) return {EIO, name, clash};
        const int error = ops.renameNoReplaceAt(fromFolder, fromName, toFolder, name);
        if (error == EEXIST && numbered) continue;
        return {error, name, clash};
    }
    return {EEXIST, {}, 0};
}

// A folder open for names relative to it; -1 when it cannot be opened, which
// makes every call with it fail (EBADF).
int OpenFolder(const QByteArray& folder, int flags = O_PATH)
{
    return ::open(folder.isEmpty() ? "." : folder.constData(), flags | O_DIRECTORY | O_CLOEXEC);
}

// A name no other folder of `outputFolder` is likely to have, and that no
// one can foretell.
QByteArray NewStagingName()
{
    const quint64 random = QRandomGenerator::system()->generate64();
    return kStagingPrefix + QByteArray::number(random, 36);
}

}  // namespace

QString NewNameRefusal(QByteArrayView local)
{
    // A leading dot hides a file on Linux: the user would think it lost.
    if (local.isEmpty() || local.startsWith('.'))
        return QStringLiteral("новое имя пустое или начинается с точки: файл стал бы скрытым");
    if (IsSingleFileName(local)) return {};
    const QString name = QString::fromUtf8(local);
    if (local.size() > NAME_MAX && !local.contains('/') && !local.contains('\0'))
        return QStringLiteral("слишком длинное новое имя «%1»").arg(VisibleName(name));
    return QStringLiteral("недопустимое новое имя «%1»").arg(VisibleName(name));
}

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
    for (const int fd : {outputFd_, stagingFd_, sourceFd_}) {
        if (fd >= 0) ::close(fd);
    }
}

// Fails, and so keeps the folder and its record, when a file could not leave
// it; the next start brings such files back.
void FileWriteOut::removeStaging()
{
    if (staging_.isEmpty()) return;
    ops_.removeFolder(staging_ + '/' + kIncomplete);
    const int error = ops_.removeFolder(staging_);
    if (error == 0 || error == ENOENT) record_.remove();
}

int FileWriteOut::prepareStaging()
{
    if (!staging_.isEmpty()) return 0;
    if (outputFd_ < 0) outputFd_ = OpenFolder(outputPath_);
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QByteArray name = NewStagingName();
        if (const int error = record_.create(outputPath_, name)) return error;
        const QByteArray path = outputPath_ + name;
        const int error = ops_.makeFolder(path);
        if (error == EEXIST) {
            record_.remove();
            continue;
        }
        if (error) {
            record_.remove();
            return error;
        }
        stagingFd_ = ::openat(outputFd_, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        struct stat st;
        int failure = stagingFd_ < 0 || ::fstat(stagingFd_, &st) != 0 ? errno : 0;
        if (!failure && !record_.noteFolder(quint64(st.st_dev), quint64(st.st_ino))) failure = EIO;
        if (!failure) failure = ops_.makeFolder(path + '/' + kIncomplete);
        staging_ = path;
        if (failure) {
            removeStaging();
            staging_.clear();
        }
        return failure;
    }
    return EEXIST;
}

TransferResult FileWriteOut::transfer(const TransferRequest& request)
{
    const QByteArray& source = request.sourcePath;
    const bool exact = !request.exactName.isEmpty();
    const QByteArray firstLocal =
        exact ? request.exactName : JoinNameBytes(request.newBaseName, {}, request.extension, request.hasDot);
    if (!rules_) rules_ = VolumeRulesOf(outputPath_);
    if (!exact) {
        if (QString refusal = NewNameRefusal(firstLocal); !refusal.isEmpty()) return Failure(refusal);
        if (QString refusal = VolumeRefusal(*rules_, firstLocal); !refusal.isEmpty()) return Failure(refusal);
    }
    const QByteArray key = NameKey(*rules_, firstLocal);
    // The source's name is the end of its path, not copied: the path's own
    // NUL ends it for the system calls.
    const auto* slash = static_cast<const char*>(::memrchr(source.constData(), '/', size_t(source.size())));
    const qsizetype nameAt = slash ? slash - source.constData() + 1 : 0;
    const QByteArray name = QByteArray::fromRawData(source.constData() + nameAt, source.size() - nameAt);
    const QByteArrayView sourceFolder = QByteArrayView(source).first(nameAt);
    const int firstClash = clashes_.firstTry(key, exact || name == firstLocal);
    // The name's parts, for a clash number: made only when one is tried.
    const auto target = [&] {
        return exact ? NameBytes{request.exactName, {}, false, {}}
                     : NameBytes{request.newBaseName.toByteArray(), request.extension.toByteArray(), request.hasDot,
                                 clashSeparator_};
    };
    auto done = [&](const Placement& placed) {
        clashes_.given(key, placed.clash);
        TransferResult result;
        result.ok = true;
        result.targetBytes = placed.name;
        result.clashNumber = placed.clash;
        return result;
    };
    const bool move = request.mode == TransferMode::Move;
    if (outputFd_ < 0) outputFd_ = OpenFolder(outputPath_);
    if (sourceFolder != QByteArrayView(sourceFolder_)) {
        if (sourceFd_ >= 0) ::close(sourceFd_);
        sourceFolder_ = sourceFolder.toByteArray();
        sourceFd_ = OpenFolder(sourceFolder_);
    }
    // A move to a free name is one rename, which never replaces a file. A
    // taken name (the file's own old name too, in any letter case on a volume
    // that ignores it), another file system or an error goes the staged way
    // below, which tells them apart.
    // On such a volume the file's own name in other letters is the file
    // itself: asked for before the file left it, a FUSE driver's lookup
    // would be kept by the kernel and make the free name look taken.
    const bool caseOnly = rules_->foldsCase && sourceFolder == outputPath_ && name != firstLocal &&
                          NameKey(*rules_, name) == key;
    if (move && !caseOnly) {
        const QByteArray first = firstClash == 0 ? firstLocal : target().with(firstClash);
        if (IsSingleFileName(first) && ops_.renameNoReplaceAt(sourceFd_, name, outputFd_, first) == 0)
            return done({0, first, firstClash});
    }
    if (!ops_.exists(source)) return Failure(ErrorText(ENOENT), ENOENT);
    if (const int error = prepareStaging())
        return Failure(QStringLiteral("нельзя писать в выходную папку: %1").arg(ErrorText(error)), error);

    const QByteArray staged = staging_ + '/' + name;
    bool moved = move;
    if (moved) {
        const int error = ops_.renameNoReplace(source, staged);
        if (error == EXDEV) {
            moved = false;  // another file system: copy, and remove the source once the copy is in place
        } else if (error) {
            return Failure(ErrorText(error), error);
        }
    }
    // What recovery needs to know of this file, noted before each step; its
    // notes end with the file, whatever becomes of it.
    bool noted = false;
    struct Forget {
        StagingRecord& record;
        const QByteArray& name;
        bool& noted;
        ~Forget()
        {
            if (noted) record.noteDone(name);
        }
    } forget{record_, name, noted};
    if (!moved) {
        noted = true;
        if (!(move ? record_.noteMove(name, source) : record_.noteCopy(name, source)))
            return Failure(QStringLiteral("нельзя сделать запись о копии: %1").arg(ErrorText(EIO)), EIO);
        const QByteArray piece = staging_ + '/' + kIncomplete + '/' + name;
        int error = ops_.copyFile(source, piece, move);
        if (!error) {
            error = ops_.renameNoReplace(piece, staged);
            if (error) ops_.removeFile(piece);
        }
        if (error) return Failure(ErrorText(error), error);
    }

    // Puts the staged file back where it came from, or drops the staged copy.
    auto undo = [&](const QString& reason, int error) {
        if (!moved) {
            ops_.removeFile(staged);
            return Failure(reason, error);
        }
        if (const int backError = ops_.renameNoReplace(staged, source))
            return Failure(QStringLiteral("%1; файл остался в папке %2 (%3)")
                               .arg(reason, QFile::decodeName(staging_), ErrorText(backError)),
                           error);
        return Failure(reason, error);
    };

    const auto notePlaced = [&](const QByteArray& placedName) { return record_.notePlaced(name, placedName); };
    const Placement placed =
        PlaceUnderFreeName(ops_, stagingFd_, name, outputFd_, outputPath_, target(), firstClash, !exact,
                           move && !moved ? std::function<bool(const QByteArray&)>(notePlaced) : nullptr);
    if (placed.error == ENAMETOOLONG)
        return undo(QStringLiteral("слишком длинное новое имя «%1»").arg(VisibleName(QFile::decodeName(placed.name))),
                    ENAMETOOLONG);
    if (placed.error) return undo(ErrorText(placed.error), placed.error);

    TransferResult result = done(placed);
    if (move && !moved) {
        if (const int error = ops_.removeFile(source)) {
            result.ok = false;
            result.errorNumber = error;
            result.error = QStringLiteral("скопирован как «%1», но исходный файл не удалён: %2")
                               .arg(VisibleName(result.targetName()), ErrorText(error));
        }
    }
    return result;
}

namespace {

// Whether the two open files hold the same bytes.
bool SameContent(int a, int b)
{
    struct stat sa, sb;
    if (::fstat(a, &sa) != 0 || ::fstat(b, &sb) != 0 || !S_ISREG(sa.st_mode) || !S_ISREG(sb.st_mode)) return false;
    if (sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino) return true;
    if (sa.st_size != sb.st_size) return false;
    std::vector<char> bufferA(1 << 20), bufferB(1 << 20);
    for (off_t offset = 0;;) {
        const ssize_t gotA = ::pread(a, bufferA.data(), bufferA.size(), offset);
        if (gotA < 0) return false;
        if (gotA == 0) return true;
        for (ssize_t got = 0; got < gotA;) {
            const ssize_t gotB = ::pread(b, bufferB.data() + got, size_t(gotA - got), offset + got);
            if (gotB <= 0) return false;
            got += gotB;
        }
        if (std::memcmp(bufferA.data(), bufferB.data(), size_t(gotA)) != 0) return false;
        offset += gotA;
    }
}

// The entries of a folder open as `folder`, by their byte names.
QList<QByteArray> FolderNames(int folder)
{
    QList<QByteArray> names;
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = fd < 0 ? nullptr : ::fdopendir(fd);
    if (!dir) {
        if (fd >= 0) ::close(fd);
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..") names << name;
    }
    ::closedir(dir);
    return names;
}

QString Shown(const QByteArray& name) { return FileNameForMessage(QFile::decodeName(name), name); }

// Recovery of the runs of one private record.
class RecordRecovery {
public:
    RecordRecovery(const StagingRecordRead& read, StagedRecovery& recovery) : read_(read), recovery_(recovery)
    {
        record_.adopt(read.fd, read.path);
    }
    ~RecordRecovery()
    {
        for (const int fd : {outputFd_, stagingFd_, incompleteFd_}) {
            if (fd >= 0) ::close(fd);
        }
    }

    void run()
    {
        outputFd_ = OpenFolder(read_.outputFolder, O_RDONLY);
        if (outputFd_ < 0) return;  // not there now (a volume not plugged in): kept for later
        if (!read_.identified) {
            // Killed before the folder was noted: nothing was staged in it yet.
            ::unlinkat(outputFd_, read_.stagingName.constData(), AT_REMOVEDIR);
            record_.remove();
            return;
        }
        stagingFd_ = ::openat(outputFd_, read_.stagingName.constData(),
                              O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (stagingFd_ < 0 && errno == ENOENT) {
            finishPlacedMoves({});
            record_.remove();
            return;
        }
        struct stat st;
        // The recorded folder, still this user's own: on a volume mounted anew
        // (another device number) the inode numbers of FUSE drivers change, and
        // the name's random part tells it.
        if (stagingFd_ < 0 || ::fstat(stagingFd_, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
            (quint64(st.st_dev) == read_.device && quint64(st.st_ino) != read_.inode)) {
            recovery_.foreign << QFile::decodeName(read_.outputFolder + read_.stagingName);
            record_.remove();
            return;
        }
        incompleteFd_ = ::openat(stagingFd_, kIncomplete.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (incompleteFd_ >= 0) {
            for (const QByteArray& name : FolderNames(incompleteFd_)) recoverPiece(name);
        }
        QSet<QByteArray> staged;
        for (const QByteArray& name : FolderNames(stagingFd_)) {
            if (name == kIncomplete) continue;
            staged << name;
            returnStaged(name);
        }
        finishPlacedMoves(staged);
        ::unlinkat(stagingFd_, kIncomplete.constData(), AT_REMOVEDIR);
        if (::unlinkat(outputFd_, read_.stagingName.constData(), AT_REMOVEDIR) == 0) record_.remove();
    }

private:
    QString stagedPath(const QByteArray& name) const
    {
        return Shown(read_.outputFolder + read_.stagingName + '/' + name);
    }

    void recoverPiece(const QByteArray& name)
    {
        const auto file = read_.files.constFind(name);
        const QByteArray source = file == read_.files.cend() ? QByteArray() : file->source;
        struct stat st;
        if (!source.isEmpty() && ::lstat(source.constData(), &st) == 0) {
            ::unlinkat(incompleteFd_, name.constData(), 0);
        } else {
            NameBytes kept = SplitNameBytes(name, QStringLiteral(" "));
            kept.extension = kept.hasDot ? kept.extension + '.' + Local(kIncompleteMark) : Local(kIncompleteMark);
            kept.hasDot = true;
            const Placement placed = PlaceUnderFreeName(SystemFileOps(), incompleteFd_, name, outputFd_,
                                                        read_.outputFolder, kept, 0, true, {}, true);
            if (placed.error) {
                recovery_.left << Shown(read_.outputFolder + read_.stagingName + '/' + kIncomplete + '/' + name);
                return;
            }
            recovery_.incomplete << Shown(placed.name);
        }
        record_.noteDone(name);
    }

    void returnStaged(const QByteArray& name)
    {
        struct stat st;
        if (::fstatat(stagingFd_, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) {
            recovery_.left << stagedPath(name);
            return;
        }
        const auto file = read_.files.constFind(name);
        const bool moved = file != read_.files.cend() && file->move;
        const auto notePlaced = [&](const QByteArray& placedName) { return record_.notePlaced(name, placedName); };
        const Placement placed =
            PlaceUnderFreeName(SystemFileOps(), stagingFd_, name, outputFd_, read_.outputFolder,
                               SplitNameBytes(name, QStringLiteral(" ")), 0, true,
                               moved ? std::function<bool(const QByteArray&)>(notePlaced) : nullptr, true);
        if (placed.error) {
            recovery_.left << stagedPath(name);
            return;
        }
        recovery_.returned << Shown(placed.name);
        if (moved) finishMove(file->source, placed.name);
        record_.noteDone(name);
    }

    // Moves killed after their copy was placed: the record names the place.
    void finishPlacedMoves(const QSet<QByteArray>& staged)
    {
        for (auto file = read_.files.cbegin(); file != read_.files.cend(); ++file) {
            if (file->move && !file->placedName.isEmpty() && !staged.contains(file.key()))
                finishMove(file->source, file->placedName);
        }
    }

    // Ends a move across file systems whose copy is in the output folder as
    // `placedName`: the source goes only when the copy holds the same bytes,
    // else both files are named.
    void finishMove(const QByteArray& source, const QByteArray& placedName)
    {
        const int from = ::open(source.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (from < 0 && errno == ENOENT) return;  // the move was finished
        const int to = outputFd_ < 0 ? -1
                                     : ::openat(outputFd_, placedName.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        const bool same = from >= 0 && to >= 0 && SameContent(from, to);
        for (const int fd : {from, to}) {
            if (fd >= 0) ::close(fd);
        }
        if (same && ::unlink(source.constData()) == 0) return;
        recovery_.unfinished << QStringLiteral("%1 - %2").arg(Shown(read_.outputFolder + placedName), Shown(source));
    }

    const StagingRecordRead& read_;
    StagedRecovery& recovery_;
    StagingRecord record_;
    int outputFd_ = -1;
    int stagingFd_ = -1;
    int incompleteFd_ = -1;
};

}  // namespace

bool StagedRecovery::isEmpty() const
{
    return returned.isEmpty() && incomplete.isEmpty() && unfinished.isEmpty() && left.isEmpty() && foreign.isEmpty();
}

void StagedRecovery::add(const StagedRecovery& other)
{
    returned << other.returned;
    incomplete << other.incomplete;
    unfinished << other.unfinished;
    left << other.left;
    foreign << other.foreign;
}

StagedRecovery RecoverStagedFiles(const QByteArray& outputFolder)
{
    StagedRecovery recovery;
    for (const StagingRecordRead& read : IdleStagingRecords(outputFolder)) RecordRecovery(read, recovery).run();
    // A staging folder of the fixed name is another user's, or one left
    // before records were private: named once a process, never touched.
    static QSet<QByteArray> named;
    struct stat st;
    if (!outputFolder.isEmpty() && !named.contains(outputFolder) &&
        ::lstat((outputFolder + kOldStagingFolder).constData(), &st) == 0) {
        named << outputFolder;
        recovery.foreign << QFile::decodeName(outputFolder + kOldStagingFolder);
    }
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
    add(QStringLiteral("В папке есть чужая папка промежуточных файлов; она не тронута:"), recovery.foreign);
    return report;
}

}  // namespace kvero
