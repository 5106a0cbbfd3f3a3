// The shared file work: the folder listing and the copy write-out.
#include <QApplication>
#include <QFile>

#include "benches.h"
#include "file_list.h"
#include "harness.h"
#include "song_files.h"
#include "transfer_file.h"

namespace bench {

void BenchFileList()
{
    const QString folder = ScratchFolder("list");
    MakeSongFiles(folder, 100000);
    kvero::FileList list;
    list.resize(400, 600);
    list.show();
    const auto [ours, ls] = MedianSeconds(
        {[&] { list.setPath(QString()); },
         [&] {
             list.setPath(folder);
             QApplication::processEvents();
         }},
        {{}, [&] { Shell("ls -1 '" + folder + "' > /dev/null"); }}, 5);
    Row("file list of 100,000 files: read, sorted, shown", "ls -1", ours / ls, "<= 3x", ours / ls <= 3);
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
    const auto [ours, cp] = MedianSeconds(
        {[&] { output = ScratchFolder("copy-out"); },
         [&] {
             kvero::FileWriteOut writeOut(output, " ");
             for (int i = 0; i < 1000; ++i) {
                 const QString base = QStringLiteral("track %1").arg(i);
                 writeOut.transfer({(source + base + ".mp3").toUtf8(), base, "mp3", true, kvero::TransferMode::Copy});
             }
         }},
        {[&] { output = ScratchFolder("copy-out"); }, [&] { Shell("cp -p '" + source + "'* '" + output + "'"); }},
        3);
    Row("write-out, copy mode: 1,000 files of 1 MiB", "cp -p", ours / cp, "<= 1.3x", ours / cp <= 1.3);
}

}  // namespace bench
