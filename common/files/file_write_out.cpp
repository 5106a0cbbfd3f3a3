#include "file_write_out.h"

#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "open_folder.h"
#include "place_under_free_name.h"
#include "visible_name.h"

namespace kvero {

namespace {

// A run's staging folder is this prefix and a random part: a folder of that
// name that no private record names is never touched.
const QByteArray kStagingPrefix = ".kvero-staging-";

TransferResult Failure(const QString& reason, int error = 0)
{
    TransferResult result;
    result.error = reason;
    result.errorNumber = error;
    return result;
}

// A name no other folder of `outputFolder` is likely to have, and that no
// one can foretell.
QByteArray NewStagingName()
{
    const quint64 random = QRandomGenerator::system()->generate64();
    return kStagingPrefix + QByteArray::number(random, 36);
}

}  // namespace

FileWriteOut::FileWriteOut(const QByteArray& outputFolder, ClashFormat clashFormat, FileOps& ops)
    : outputPath_(outputFolder), clashFormat_(clashFormat), ops_(ops)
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
    ops_.removeFolder(staging_ + '/' + kIncompleteFolder);
    const int error = ops_.removeFolder(staging_);
    if (error == 0 || error == ENOENT) record_.remove();
}

int FileWriteOut::prepareStaging()
{
    if (!staging_.isEmpty()) return 0;
    if (outputFd_ < 0) outputFd_ = OpenFolder(outputPath_);
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QByteArray name = NewStagingName();
        if (const int error = record_.create(outputPath_, name, clashFormat_)) return error;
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
        if (!failure) failure = ops_.makeFolder(path + '/' + kIncompleteFolder);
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
    const NameBytes target = exact ? NameBytes{request.exactName, {}, false}
                                   : NameBytes{request.newBaseName, request.extension, request.hasDot};
    const QByteArray firstLocal = exact ? request.exactName : JoinNameBytes(target, clashFormat_, 0);
    if (!rules_) rules_ = VolumeRulesOf(outputPath_);
    // An exact name is one the folder held before, and is taken back as it was.
    const NameSearch search{clashFormat_, exact ? nullptr : &*rules_, !exact, false};
    if (QString refusal = SearchRefusal(search, firstLocal); !refusal.isEmpty()) return Failure(refusal);
    const QByteArray key = NameKey(*rules_, firstLocal);
    // The source's name is the end of its path, not copied: the path's own
    // NUL ends it for the system calls.
    const auto* slash = static_cast<const char*>(::memrchr(source.constData(), '/', size_t(source.size())));
    const qsizetype nameAt = slash ? slash - source.constData() + 1 : 0;
    const QByteArray name = QByteArray::fromRawData(source.constData() + nameAt, source.size() - nameAt);
    const QByteArrayView sourceFolder = QByteArrayView(source).first(nameAt);
    const int firstClash = clashes_.firstTry(key, exact || name == firstLocal);
    auto done = [&](const QByteArray& placedName, int clash) {
        clashes_.given(key, clash);
        TransferResult result;
        result.ok = true;
        result.targetBytes = placedName;
        result.clashNumber = clash;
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
        const QByteArray first = firstClash == 0 ? firstLocal : JoinNameBytes(target, clashFormat_, firstClash);
        if ((firstClash == 0 || SearchRefusal(search, first).isEmpty()) &&
            ops_.renameNoReplaceAt(sourceFd_, name, outputFd_, first) == 0)
            return done(first, firstClash);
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
        const QByteArray piece = staging_ + '/' + kIncompleteFolder + '/' + name;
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
        PlaceUnderFreeName(ops_, stagingFd_, name, outputFd_, outputPath_, target, search, firstClash,
                           move && !moved ? std::function<bool(const QByteArray&)>(notePlaced) : nullptr);
    if (!placed.refusal.isEmpty()) return undo(placed.refusal, 0);
    if (placed.error) return undo(ErrorText(placed.error), placed.error);

    TransferResult result = done(placed.name, placed.clash);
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

}  // namespace kvero
