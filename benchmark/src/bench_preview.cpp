// The renamer's preview of 100,000 selected files: one change of the insert
// text until the preview shows it, against the 200 ms it may take, and how
// long the window's own thread is held by a key typed while it plans.
#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <memory>

#include "benches.h"
#include "file_list.h"
#include "harness.h"
#include "renamer_settings.h"
#include "renamer_window.h"
#include "song_files.h"

namespace bench {

namespace {

// Runs the event loop until `done`, as the window would: asleep between
// events, woken to look again every few milliseconds. (Given a time limit,
// processEvents() drops WaitForMoreEvents and spins, taking a core from the
// work it waits for.)
void WaitUntil(const std::function<bool()>& done, const char* failure)
{
    QTimer look;
    look.start(2);
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > 60000) Fail(failure);
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

}  // namespace

void BenchPreview()
{
    constexpr int kFiles = 100000;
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
    if (!table) Fail("preview: no table");
    WaitUntil([&] { return table->model()->rowCount() == kFiles; }, "preview: not every selected file is listed");
    auto* insert = window->findChild<QLineEdit*>("Text2");

    int round = 0;
    QString expected;
    const auto shows = [&](const QString& text) {
        return table->model()->index(kFiles - 1, 1).data().toString().contains(text);
    };
    const auto waitShown = [&] {
        WaitUntil([&] { return shows(expected); }, "preview: not recomputed");
        table->viewport()->repaint();
    };
    // Each key held the window's thread for at most this long.
    std::vector<double> keyHeld;
    const Timed recompute{[&] {
                              ++round;
                              expected = QStringLiteral("Song%1").arg(round);
                          },
                          [&] {
                              insert->setText(expected);
                              waitShown();
                          }};
    const Timed typing{{},
                       [&] {
                           // Five keys in a row, as typed, then the last one shown.
                           double longest = 0;
                           for (int key = 0; key < 5; ++key) {
                               QElapsedTimer held;
                               held.start();
                               expected = QStringLiteral("Typed%1-%2").arg(++round).arg(key);
                               insert->setText(expected);
                               QApplication::processEvents();
                               longest = std::max(longest, held.nsecsElapsed() / 1e9);
                               QThread::msleep(30);
                           }
                           keyHeld.push_back(longest);
                           waitShown();
                       }};
    const Timed budget{{}, [] { QThread::msleep(200); }};
    const auto seconds = TakeTurns({recompute, typing, budget}, 9);
    Row("preview: 100,000 selected names, one change until shown", "200 ms", Ratios(seconds[0], seconds[2]), {1});
    keyHeld.erase(keyHeld.begin());  // of the warm-up turn
    const std::vector<double> frame(keyHeld.size(), 0.05);
    Row("  a key typed while it plans holds the window", "50 ms", Ratios(keyHeld, frame), {1});
}

}  // namespace bench
