#pragma once
#include <QElapsedTimer>
#include <memory>

class QProcess;

// Each prints its rows of the table.
namespace bench {
void BenchFileList();
void BenchCopyMode();
void BenchRenamePass();
void BenchTextFunctions();
void BenchRenameNames();
void BenchStartUp();
void BenchPreview();
void BenchMap();  // in a helper process of its own

// Starts the case changer on the X display of DISPLAY; finish() waits until
// it has run a minute and prints the row of the processor time it took.
class IdleWatch {
public:
    IdleWatch();
    ~IdleWatch();
    void finish();

private:
    std::unique_ptr<QProcess> process_;
    double startSeconds_ = 0;
    QElapsedTimer clock_;
};
}  // namespace bench
