#pragma once
#include <QString>
#include <memory>
#include <thread>
#include <vector>

class QProcess;

// Each prints its rows of the table.
namespace bench {
void BenchFileList();
void BenchCopyMode();
void BenchRenamePass();
void BenchRenameMillion();  // long: only when named
// The helper process of the million's peak memory row: the renamer opened on
// `folder` and, when `files` is not 0, its files renamed in one pass; prints
// the peak of its resident memory.
int RenamePassPeak(const QString& folder, int files);
// The helper process of the million's undo row: the renamer opened on
// `folder`, whose last run renamed its `files` files, takes that run back;
// prints the peak of its resident memory and the seconds to its question.
int UndoPeak(const QString& folder, int files);
void BenchRenameOnStick();  // needs root, to mount a volume image
void BenchTranslitPass();
void BenchClashNumbers();
void BenchTextFunctions();
void BenchRenameNames();
void BenchStartUp();
void BenchPreview();
void BenchMap();  // in a helper process of its own

// Starts the case changer on the X display of KVERO_BENCH_IDLE_DISPLAY and in
// headless GNOME and KDE sessions; finish() waits until it has run two
// minutes on each and prints a row per desktop of the processor time it and
// the desktop took.
class IdleWatch {
public:
    IdleWatch();
    ~IdleWatch();
    void finish();

private:
    std::unique_ptr<QProcess> process_;
    std::thread sampler_;
    std::vector<std::unique_ptr<QProcess>> sessions_;  // GNOME, KDE
    std::vector<double> ownShares_;  // % of one core, per period
    std::vector<double> allShares_;  // caseflip, X server and window manager together
};
}  // namespace bench
