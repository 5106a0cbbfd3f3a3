// Drives the write-out as a run of a program does, for tests that kill it.
//   transfer_driver copy|move SOURCE/ OUTPUT/   every file of SOURCE, in name
//       order, to OUTPUT under the name "new-" + its name; prints "file N"
//       before file N (from 0), so that a test can kill it at a chosen moment
//   transfer_driver killed FORMAT SOURCE/ OUTPUT/   copies so, numbering taken
//       names in FORMAT ("spaced" or "glued"), and is killed (SIGKILL) as
//       its first staged file is about to be placed
//   transfer_driver recover OUTPUT/             the recovery of the next run;
//       prints its report
#include <QDir>
#include <csignal>
#include <cstdio>

#include "file_name_parts.h"
#include "file_write_out.h"
#include "recovery_report.h"

namespace {

// Staged files are placed by the staging folder's descriptor, and a copy
// makes no other such call.
struct KilledAtPlacing : kvero::FileOps {
    int renameNoReplaceAt(int, const QByteArray&, int, const QByteArray&) override
    {
        std::raise(SIGKILL);
        return EIO;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == u"recover" && argc == 3) {
        std::puts(qPrintable(kvero::RecoveryReport(kvero::RecoverStagedFiles(QByteArray(argv[2]))).text()));
        return 0;
    }
    const bool killed = mode == u"killed" && argc == 5;
    if (killed) ++argv;
    const std::optional<kvero::ClashFormat> format =
        killed ? kvero::ClashFormatOfWord(argv[1]) : std::optional(kvero::ClashFormat::Spaced);
    if ((mode != u"copy" && mode != u"move" && !killed) || argc != (killed ? 5 : 4) || !format) return 2;
    const QString source = QString::fromLocal8Bit(argv[2]);
    const QStringList names = QDir(source).entryList(QDir::Files, QDir::Name);
    KilledAtPlacing killedAtPlacing;
    kvero::FileWriteOut writeOut(argv[3], *format, killed ? killedAtPlacing : kvero::SystemFileOps());
    for (qsizetype i = 0; i < names.size(); ++i) {
        std::printf("file %lld\n", static_cast<long long>(i));
        std::fflush(stdout);
        const kvero::FileNameParts parts = kvero::SplitFileName(names[i]);
        const kvero::TransferResult result = writeOut.transfer(
            {QFile::encodeName(source + names[i]), ("new-" + parts.baseName).toUtf8(), parts.extension.toUtf8(), parts.hasDot,
             mode == u"move" ? kvero::TransferMode::Move : kvero::TransferMode::Copy});
        if (!result.ok) std::fprintf(stderr, "%s\n", qPrintable(result.error));
    }
    std::puts("done");
    return 0;
}
