#include "transfer_file.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <unistd.h>

#include "file_name_parts.h"

namespace kvero {

namespace {

// One folder of a fixed name in the output folder holds a folder per run:
// recovery finds it by its name, without listing the output folder.
const QString kStagingFolder = QStringLiteral(".kvero-staging");

// A name the output folder can hold as one file: no "/", not "." or "..",
// not empty, within the file system's length limit.
bool IsSingleFileName(const QString& name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') &&
           !name.contains(QChar(0)) && QFile::encodeName(name).size() <= NAME_MAX;
}

QByteArray Local(const QString& path) { return QFile::encodeName(path); }

TransferResult Failure(const QString& reason)
{
    TransferResult result;
    result.error = reason;
    return result;
}

// The staging folder of another live process belongs to that process's run;
// our own runs are over when a new one starts.
bool OwnerIsAlive(const QString& stagingName)
{
    bool ok = false;
    const qint64 pid = stagingName.section(u'-', 0, 0).toLongLong(&ok);
    return ok && pid > 0 && pid != ::getpid() && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

struct Placement {
    int error = 0;  // 0 when placed
    QString name;
    int clash = 0;
};

// Moves `from` into `folder` under the first free name of base, base + separator + 1, ...,
// starting at clash number `firstClash`. Each candidate is asked for once; a
// name taken between that test and the move is skipped, since the move never
// replaces a file.
Placement PlaceUnderFreeName(FileOps& ops, const QByteArray& from, const QString& folder, const QString& base,
                             const QString& extension, bool hasDot, const QString& separator, int firstClash = 0)
{
    for (int clash = firstClash; clash < INT_MAX; ++clash) {
        const QString suffix = clash == 0 ? QString() : separator + QString::number(clash);
        const QString name = JoinFileName(base, extension, hasDot, suffix);
        if (!IsSingleFileName(name)) return {ENAMETOOLONG, name, clash};
        const QByteArray target = Local(folder + name);
        if (ops.exists(target)) continue;
        const int error = ops.renameNoReplace(from, target);
        if (error == EEXIST) continue;
        return {error, name, clash};
    }
    return {EEXIST, {}, 0};
}

}  // namespace

QString NewNameRefusal(const QString& name)
{
    // A leading dot hides a file on Linux: the user would think it lost.
    if (name.isEmpty() || name.startsWith(u'.'))
        return QStringLiteral("новое имя пустое или начинается с точки: файл стал бы скрытым");
    return IsSingleFileName(name) ? QString() : QStringLiteral("недопустимое новое имя «%1»").arg(name);
}

QString FailureLine(const QString& fileName, const QString& reason)
{
    return QStringLiteral("%1 - %2").arg(fileName, reason);
}

FileWriteOut::FileWriteOut(const QString& outputFolder, const QString& clashSeparator, FileOps& ops)
    : outputFolder_(outputFolder), clashSeparator_(clashSeparator), ops_(ops)
{
}

FileWriteOut::~FileWriteOut()
{
    // Fails, and so keeps the folder, when a file could not leave it; the
    // next run in this output folder brings such files back. The shared
    // folder stays while another run uses it.
    if (!staging_.isEmpty() && ops_.removeFolder(staging_) == 0)
        ops_.removeFolder(Local(outputFolder_ + kStagingFolder));
}

int FileWriteOut::prepareStaging()
{
    if (!staging_.isEmpty()) return 0;
    const QByteArray shared = Local(outputFolder_ + kStagingFolder);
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
    return error;
}

TransferResult FileWriteOut::transfer(const TransferRequest& request)
{
    const QByteArray& source = request.sourcePath;
    const QString firstName = JoinFileName(request.newBaseName, request.extension, request.hasDot);
    if (const QString refusal = NewNameRefusal(firstName); !refusal.isEmpty()) return Failure(refusal);
    // The numbers below the next one of a name were given to it earlier in
    // this run: its clash search starts there instead of from 1 for every
    // file. A file that already bears the name gets it back, so its search
    // starts at the name itself.
    int& nextClash = nextClash_[firstName];
    const QByteArray ownName = source.mid(source.lastIndexOf('/') + 1);
    const int firstClash = ownName == Local(firstName) ? 0 : nextClash;
    // A move to a free name is one rename, which never replaces a file. A
    // taken name (the file's own old name too), another file system or an
    // error goes the staged way below, which tells them apart.
    if (request.mode == TransferMode::Move) {
        const QString name = firstClash == 0 ? firstName
                                             : JoinFileName(request.newBaseName, request.extension, request.hasDot,
                                                            clashSeparator_ + QString::number(firstClash));
        if (IsSingleFileName(name) && ops_.renameNoReplace(source, Local(outputFolder_ + name)) == 0) {
            nextClash = std::max(nextClash, firstClash + 1);
            TransferResult result;
            result.ok = true;
            result.targetName = name;
            result.clashNumber = firstClash;
            return result;
        }
    }
    if (!ops_.exists(source)) return Failure(ErrorText(ENOENT));
    if (const int error = prepareStaging())
        return Failure(QStringLiteral("нельзя писать в выходную папку: %1").arg(ErrorText(error)));

    const QByteArray staged = staging_ + '/' + source.mid(source.lastIndexOf('/') + 1);
    bool moved = request.mode == TransferMode::Move;
    if (moved) {
        const int error = ops_.renameNoReplace(source, staged);
        if (error == EXDEV) {
            moved = false;  // another file system: copy, and remove the source once the copy is in place
        } else if (error) {
            return Failure(ErrorText(error));
        }
    }
    if (!moved) {
        const bool removeSourceAfter = request.mode == TransferMode::Move;
        if (const int error = ops_.copyFile(source, staged, removeSourceAfter)) return Failure(ErrorText(error));
    }

    // Puts the staged file back where it came from, or drops the staged copy.
    auto undo = [&](const QString& reason) {
        if (!moved) {
            ops_.removeFile(staged);
            return Failure(reason);
        }
        if (const int error = ops_.renameNoReplace(staged, source))
            return Failure(QStringLiteral("%1; файл остался в папке %2 (%3)")
                               .arg(reason, QFile::decodeName(staging_), ErrorText(error)));
        return Failure(reason);
    };

    const Placement placed = PlaceUnderFreeName(ops_, staged, outputFolder_, request.newBaseName, request.extension,
                                                request.hasDot, clashSeparator_, firstClash);
    if (placed.error == 0) nextClash = std::max(nextClash, placed.clash + 1);
    if (placed.error == ENAMETOOLONG) return undo(QStringLiteral("слишком длинное новое имя «%1»").arg(placed.name));
    if (placed.error) return undo(ErrorText(placed.error));

    TransferResult result;
    result.ok = true;
    result.targetName = placed.name;
    result.clashNumber = placed.clash;
    if (request.mode == TransferMode::Move && !moved) {
        if (const int error = ops_.removeFile(source)) {
            result.ok = false;
            result.error = QStringLiteral("скопирован как «%1», но исходный файл не удалён: %2")
                               .arg(placed.name, ErrorText(error));
        }
    }
    return result;
}

QStringList RecoverStagedFiles(const QString& outputFolder, QStringList* failed)
{
    QStringList recovered;
    FileOps& ops = SystemFileOps();
    const QString shared = outputFolder + kStagingFolder + '/';
    const QStringList stagings = QDir(shared).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& staging : stagings) {
        if (OwnerIsAlive(staging)) continue;
        const QString stagingPath = shared + staging + '/';
        const QStringList names =
            QDir(stagingPath).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString& name : names) {
            const qsizetype dot = name.lastIndexOf(u'.');
            const QString base = dot < 0 ? name : name.left(dot);
            const QString extension = dot < 0 ? QString() : name.mid(dot + 1);
            const Placement placed =
                PlaceUnderFreeName(ops, Local(stagingPath + name), outputFolder, base, extension, dot >= 0, " ");
            if (placed.error == 0) {
                recovered << placed.name;
            } else if (failed) {
                *failed << stagingPath + name;
            }
        }
        ops.removeFolder(Local(stagingPath));
    }
    ops.removeFolder(Local(shared));  // kept while a run of another process uses it
    return recovered;
}

}  // namespace kvero
