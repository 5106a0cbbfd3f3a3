#pragma once
#include <memory>
#include <thread>
#include <vector>

class QProcess;

// Each prints its rows of the table.
namespace bench {
void BenchFileList();
void BenchCopyMode();
void BenchRenamePass();
void BenchTranslitPass();
void BenchClashNumbers();
void BenchTextFunctions();
void BenchRenameNames();
void BenchStartUp();
void BenchMap();  // in a helper process of its own

// Starts the case changer on the X display of KVERO_BENCH_IDLE_DISPLAY;
// finish() waits until it has run a minute and prints the row of the
// processor time it took.
class IdleWatch {
public:
    IdleWatch();
    ~IdleWatch();
    void finish();

private:
    std::unique_ptr<QProcess> process_;
    std::thread sampler_;
    std::vector<double> ownShares_;      // % of one core, per period
    std::vector<double> displayShares_;
};
}  // namespace bench
