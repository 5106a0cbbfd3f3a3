// The shared file work: opening a large folder and the copy write-out.
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <vector>

#include "benches.h"
#include "harness.h"
#include "program_start.h"
#include "renamer_settings.h"
#include "song_files.h"
#include "file_write_out.h"

namespace bench {

namespace {

// A start of the renamer whose settings name `folder` as its source.
void UseFolder(const ProgramStart& start, const QString& folder)
{
    // Source and output are the same folder, so the renamer opens on `folder` and any pass would
    // rename in place.
    RenamerSettings settings = DefaultRenamerSettings();
    settings.sourceFolder = settings.outputFolder = QFile::encodeName(folder);
    // The settings folder is made first so that the settings file can be written inside it.
    QDir().mkpath(start.settingsFolder());
    if (!WriteRenamerSettings(start.settingsFolder() + "rename.log", settings))
        Fail("cannot write the renamer settings");
}

// The renamer started on a folder of `files` files until its list is shown,
// against `ls -1`; its peak memory may be twice that on an empty folder and
// `bytesPerFile` more per file.
void OpenLargeFolder(int files, double bytesPerFile)
{
    // The English locale writes the count with comma groups, such as "100,000", whatever the
    // system's locale is.
    const QString count = QLocale(QLocale::English).toString(files);
    const QString folder = ScratchFolder("list");
    MakeSongFiles(folder, files);
    ProgramStart full("open-full", KVERO_RENAME);
    ProgramStart empty("open-empty", KVERO_RENAME);
    UseFolder(full, folder);
    UseFolder(empty, ScratchFolder("list-empty"));
    std::vector<double> fullPeaks, emptyPeaks;
    // No setup; the timed step starts the program, and the untimed step after it reads the peak
    // before stopping the program.
    const auto shown = [](ProgramStart& start, std::vector<double>& peaks) -> Timed {
        return {{}, [&start] { start.start(); },
                [&start, &peaks] {
                    peaks.push_back(double(start.peakMemory()));
                    start.stop();
                }};
    };
    // Lists the same folder with its output thrown away, as the floor the start is measured
    // against.
    const Timed ls{{}, [&] {
                       QProcess list;
                       list.setStandardOutputFile(QProcess::nullDevice());
                       list.start("ls", {"-1", folder});
                       if (!list.waitForFinished(-1) || list.exitCode() != 0) Fail("ls failed");
                   }};
    // Five turns of full, ls and empty; only the first two times go into the row, while the empty
    // start serves for its peaks.
    const auto seconds = TakeTurns({shown(full, fullPeaks), ls, shown(empty, emptyPeaks)}, 5);
    // The large folder is emptied once the starts are timed.
    EmptiedFolder(folder);
    Row(QStringLiteral("rename started on a folder of %1 files, until shown").arg(count), "ls -1, started alike",
        Ratios(seconds[0], seconds[1]), {1.5});
    fullPeaks.erase(fullPeaks.begin());  // of the warm-up turn
    emptyPeaks.erase(emptyPeaks.begin());
    std::vector<double> allowed;
    // Each turn's allowance comes from the empty start of the same turn: an empty peak of 40 MiB
    // with 100,000 files at 100 B gives 80 MiB + 10,000,000 B, about 89.5 MiB.
    for (double peak : emptyPeaks) allowed.push_back(2 * peak + bytesPerFile * files);
    // Only the last turn's peaks are shown, in MiB with one decimal.
    Note(QStringLiteral("peak %1 MiB; started on an empty folder %2 MiB")
             .arg(fullPeaks.back() / (1 << 20), 0, 'f', 1)
             .arg(emptyPeaks.back() / (1 << 20), 0, 'f', 1));
    Row("  its peak memory", QStringLiteral("2x empty folder's + %1 B/file").arg(bytesPerFile),
        Ratios(fullPeaks, allowed), {1});
}

}  // namespace

void BenchFileList()
{
    OpenLargeFolder(100000, 100);
    // At a million files each file is allowed 150 B instead of 100.
    OpenLargeFolder(1000000, 150);
}

void BenchCopyMode()
{
    const QString source = ScratchFolder("copy-src");
    const QByteArray megabyte(1 << 20, 'k');
    for (int i = 0; i < 1000; ++i) {
        QFile file(source + QStringLiteral("track %1.mp3").arg(i));
        file.open(QIODevice::WriteOnly);
        file.write(megabyte);
    }
    QString output;
    // Each side gets its copy-out folder again before each of its three turns.
    const auto seconds = TakeTurns(
        {{[&] { output = ScratchFolder("copy-out"); },
          [&] {
              kvero::FileWriteOut writeOut(QFile::encodeName(output), kvero::ClashFormat::Spaced);
              for (int i = 0; i < 1000; ++i) {
                  const QString base = QStringLiteral("track %1").arg(i);
                  // The base names are all different, so no copy needs a clash number.
                  writeOut.transfer(
                      {(source + base + ".mp3").toUtf8(), base.toUtf8(), "mp3", true, kvero::TransferMode::Copy});
              }
          }},
         {[&] { output = ScratchFolder("copy-out"); }, [&] { Shell("cp -p '" + source + "'* '" + output + "'"); }}},
        3);
    Row("write-out, copy mode: 1,000 files of 1 MiB", "cp -p", Ratios(seconds[0], seconds[1]), {1.3});
}

}  // namespace bench
