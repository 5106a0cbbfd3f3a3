// The renamer's preview of 10,000 selected files, recomputed after a change
// of the insert text, against the 100 ms it may take.
#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QThread>
#include <memory>

#include "benches.h"
#include "file_list.h"
#include "harness.h"
#include "renamer_settings.h"
#include "renamer_window.h"
#include "song_files.h"

namespace bench {

void BenchPreview()
{
    constexpr int kFiles = 10000;
    const QString folder = ScratchFolder(QStringLiteral("preview"));
    MakeSongFiles(folder, kFiles);
    RenamerSettings settings = DefaultRenamerSettings();
    settings.sourceFolder = settings.outputFolder = QFile::encodeName(folder);
    if (!WriteRenamerSettings(RenamerSettingsPath(), settings)) Fail("cannot write the renamer settings");
    auto window = std::make_unique<RenamerWindow>();
    window->show();
    window->findChild<kvero::FileList*>("File1")->selectAll();
    window->findChild<QLineEdit*>("Text1")->setText(QStringLiteral("Песня"));
    QApplication::processEvents();
    window->findChild<QAction*>(QStringLiteral("PreviewAction"))->trigger();
    auto* table = window->findChild<QTableView*>("PreviewTable");
    if (!table || table->model()->rowCount() != kFiles) Fail("preview: not every selected file is listed");
    auto* insert = window->findChild<QLineEdit*>("Text2");

    int round = 0;
    QString expected;
    const Timed recompute{[&] {
                              ++round;
                              expected = QStringLiteral("Song%1").arg(round);
                          },
                          [&] {
                              insert->setText(expected);
                              QApplication::processEvents();
                              table->viewport()->repaint();
                          },
                          [&] {
                              if (!table->model()->index(kFiles - 1, 1).data().toString().contains(expected))
                                  Fail("preview: not recomputed");
                          }};
    const Timed budget{{}, [] { QThread::msleep(100); }};
    const auto seconds = TakeTurns({recompute, budget}, 9);
    Row("preview: 10,000 selected names recomputed and shown", "100 ms", Ratios(seconds[0], seconds[1]), {1});
}

}  // namespace bench
