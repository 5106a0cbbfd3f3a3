// Prints one table of ratios, each measured side by side in this run.
// Arguments, when given, pick the benchmarks by name.
#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <optional>
#include <utility>

#include "benches.h"
#include "harness.h"
#include "memory_arenas.h"

int main(int argc, char** argv)
{
    // The memory helper runs as the program would: in its caller's home, the allocator set as the renamer sets it.
    if (argc == 4 && qstrcmp(argv[1], "--pass-peak") == 0) {
        kvero::ShareMemoryArenas();
        QApplication app(argc, argv);
        return bench::RenamePassPeak(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt());
    }
    if (argc == 4 && qstrcmp(argv[1], "--undo-peak") == 0) {
        kvero::ShareMemoryArenas();
        QApplication app(argc, argv);
        return bench::UndoPeak(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt());
    }
    bench::UsePrivateHome();
    bench::ReuseFreedMemory();
    QApplication app(argc, argv);
    const QStringList chosen = app.arguments().mid(1);
    const auto wanted = [&chosen](const char* name) { return chosen.isEmpty() || chosen.contains(name); };
    std::printf("| %-58s | %-26s | %7s | %-13s | %-9s | %-5s |\n", "work", "measured against", "median", "quartiles",
                "target", "");
    std::optional<bench::IdleWatch> idle;
    if (wanted("idle")) idle.emplace();  // runs while the others do
    const std::pair<const char*, std::function<void()>> benches[] = {
        {"files", bench::BenchFileList},      {"copy", bench::BenchCopyMode},
        {"rename", bench::BenchRenamePass},   {"stick", bench::BenchRenameOnStick},
        {"translit", bench::BenchTranslitPass},
        {"clash", bench::BenchClashNumbers},  {"text", bench::BenchTextFunctions},
        {"names", bench::BenchRenameNames},   {"map", bench::BenchMap},
        {"startup", bench::BenchStartUp},     {"preview", bench::BenchPreview}};
    for (const auto& [name, run] : benches) {
        if (wanted(name)) run();
    }
    if (chosen.contains("million")) bench::BenchRenameMillion();
    if (idle) idle->finish();
    idle.reset();
    bench::RemoveScratch();
    return bench::ExitStatus();
}
