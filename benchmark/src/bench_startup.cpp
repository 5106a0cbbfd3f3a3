// Start-up of each program until its window is on the screen, against a
// minimal Qt Widgets program started the same way.
#include "benches.h"
#include "harness.h"
#include "program_start.h"

namespace bench {

void BenchStartUp()
{
    ProgramStart reference("minimal", KVERO_MINIMAL_WINDOW);
    const std::pair<const char*, const char*> programs[] = {
        {"rename", KVERO_RENAME}, {"translit", KVERO_TRANSLIT}, {"map", KVERO_MAP},
        {"mailshade", KVERO_MAILSHADE}, {"caseflip", KVERO_CASEFLIP}};
    for (const auto& [name, path] : programs) {
        // The warm-up start writes the settings file, as a user's first start does.
        ProgramStart program(name, path);
        const auto seconds = TakeTurns({program.timed(), reference.timed()}, 9);
        Row(QStringLiteral("start-up of %1 until its window is shown").arg(name), "minimal Qt Widgets window",
            Ratios(seconds[0], seconds[1]), {1.5});
    }
}

}  // namespace bench
