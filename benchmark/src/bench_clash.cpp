// The write-out's clash numbers: many files of one folder renamed in place
// into a few groups of equal names, against the same final names given
// without a clash.
#include <QDir>
#include <QFile>

#include "benches.h"
#include "harness.h"
#include "song_files.h"
#include "file_write_out.h"

namespace bench {

void BenchClashNumbers()
{
    constexpr int kFiles = 10000;
    constexpr int kGroups = 70;
    const QString folder = ScratchFolder("clash");
    const auto side = [&folder](bool clashing) -> Timed {
        return {[&folder] { MakeSongFiles(ScratchFolder("clash"), kFiles); },
                [&folder, clashing] {
                    kvero::FileWriteOut writeOut(QFile::encodeName(folder), kvero::ClashFormat::Spaced);
                    for (int i = 0; i < kFiles; ++i) {
                        // The clashing side gets "Сборник 5", "Сборник 5 1", ... by clash
                        // numbers; the other side gets the same names as they are.
                        QString base = QStringLiteral("Сборник %1").arg(i % kGroups);
                        if (!clashing && i >= kGroups) base += u' ' + QString::number(i / kGroups);
                        const kvero::TransferResult result = writeOut.transfer(
                            {QFile::encodeName(folder + SongFileName(i)), base.toUtf8(), "mp3", true, kvero::TransferMode::Move});
                        if (!result.ok || result.clashNumber != (clashing ? i / kGroups : 0))
                            Fail("clash: " + result.targetName() + " " + result.error);
                    }
                },
                [&folder] {
                    if (QDir(folder).entryList({"Сборник*"}, QDir::Files).size() != kFiles)
                        Fail("clash: not every file was renamed");
                }};
    };
    const auto seconds = TakeTurns({side(true), side(false)}, 7);
    Row("write-out: 10,000 files into 70 groups of equal names", "the same names unique",
        Ratios(seconds[0], seconds[1]), {1.3});
}

}  // namespace bench
