#include "recover_staged_files.h"

#include <QFile>
#include <QSet>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "file_name_for_message.h"
#include "open_folder.h"
#include "place_under_free_name.h"
#include "staging_record.h"

namespace kvero {

namespace {

// The fixed name of staging folders before records were private: met in an
// output folder, it is named once and left alone.
const QByteArray kOldStagingFolder = ".kvero-staging";

// The name a kept piece of an incomplete copy gets behind its own name.
const QByteArray kIncompleteMark = QStringLiteral("неполный").toUtf8();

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
        incompleteFd_ = ::openat(stagingFd_, kIncompleteFolder.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (incompleteFd_ >= 0) {
            for (const QByteArray& name : FolderNames(incompleteFd_)) recoverPiece(name);
        }
        QSet<QByteArray> staged;
        for (const QByteArray& name : FolderNames(stagingFd_)) {
            if (name == kIncompleteFolder) continue;
            staged << name;
            returnStaged(name);
        }
        finishPlacedMoves(staged);
        ::unlinkat(stagingFd_, kIncompleteFolder.constData(), AT_REMOVEDIR);
        if (::unlinkat(outputFd_, read_.stagingName.constData(), AT_REMOVEDIR) == 0) record_.remove();
    }

private:
    // Names that were on the volume, numbered as the interrupted program
    // numbers them, and cut to fit rather than refused.
    NameSearch search() const { return {read_.clashFormat, nullptr, true, true}; }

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
            NameBytes kept = SplitNameBytes(name);
            const QByteArray extension = kept.hasDot ? kept.extension.toByteArray() + '.' + kIncompleteMark : kIncompleteMark;
            kept.extension = extension;
            kept.hasDot = true;
            const Placement placed = PlaceUnderFreeName(SystemFileOps(), incompleteFd_, name, outputFd_,
                                                        read_.outputFolder, kept, search(), 0);
            if (placed.error) {
                recovery_.left << Shown(read_.outputFolder + read_.stagingName + '/' + kIncompleteFolder + '/' + name);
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
                               SplitNameBytes(name), search(), 0,
                               moved ? std::function<bool(const QByteArray&)>(notePlaced) : nullptr);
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

}  // namespace kvero
