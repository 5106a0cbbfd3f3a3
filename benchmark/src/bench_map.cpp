// The site-map run goes to a helper process: the map window's class shares
// its name with the windows of other programs, and its peak memory is taken
// from processes of its own.
#include <QProcess>

#include "benches.h"
#include "harness.h"

namespace bench {

void BenchMap()
{
    QProcess helper;
    helper.setProcessChannelMode(QProcess::ForwardedChannels);
    helper.start(KVERO_BENCH_MAP, {});
    if (!helper.waitForFinished(-1) || helper.exitStatus() != QProcess::NormalExit || helper.exitCode() >= kFailed)
        Fail("the site-map benchmark failed");
    AddStatus(helper.exitCode());
}

}  // namespace bench
