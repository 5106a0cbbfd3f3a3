// Prints one table of ratios, each measured side by side in this run.
#include <QApplication>
#include <cstdio>

#include "benches.h"
#include "harness.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::printf("| %-58s | %-26s | %7s | %-18s | %-4s |\n", "work", "measured against", "ratio", "target", "");
    bench::BenchFileList();
    bench::BenchCopyMode();
    return bench::Misses() == 0 ? 0 : 1;
}
