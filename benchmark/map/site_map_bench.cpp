// The site-map run over many pages: its time against `cat` of the same pages,
// and its peak memory. Prints its rows; the exit status is the number of
// missed targets. With "--peak all" or "--peak none" it is the helper that
// runs the window once, with every page or no page selected, and prints the
// peak of its resident memory during the run.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "file_list.h"
#include "harness.h"
#include "map_settings.h"
#include "message_box.h"
#include "site_map_window.h"

namespace {

constexpr int kPages = 5000;
constexpr qsizetype kPageSize = 50 << 10;
constexpr int kPeakRounds = 5;

QByteArray Page(int number)
{
    QByteArray page = "<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n<title>Страница номер " +
                      QByteArray::number(number) + ": о музыке и о людях</title>\r\n</head>\r\n<body>\r\n";
    const QByteArray line = "<p>Текст страницы о песнях, пластинках и концертах, строка за строкой.</p>\r\n";
    const QByteArray end = "</body>\r\n</html>\r\n";
    while (page.size() + line.size() + end.size() <= kPageSize) page += line;
    page += QByteArray(kPageSize - page.size() - end.size(), ' ');
    return page + end;
}

// The main window on the pages, its pass started at once when "Обработать" is pressed.
class MapRun {
public:
    MapRun()
    {
        kvero::SetMessageHook([this](const QString& text, kvero::MessageIcon, const QString&) { messages_ << text; });
        form_.findChild<QTimer*>("Timer1")->setInterval(0);
        form_.show();
        QApplication::processEvents();
        list_ = form_.findChild<kvero::FileList*>("File1");
        command2_ = form_.findChild<QPushButton*>("Command2");
    }
    ~MapRun() { kvero::SetMessageHook({}); }

    kvero::FileList* list() const { return list_; }

    void run()
    {
        messages_.clear();
        command2_->click();
        while (!command2_->isEnabled()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (messages_.size() != 1) bench::Fail("map: the run did not end with one message");
    }

private:
    Form1 form_;
    kvero::FileList* list_ = nullptr;
    QPushButton* command2_ = nullptr;
    QStringList messages_;
};

qint64 StatusBytes(const char* field)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) bench::Fail("no /proc/self/status");
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field)) return line.mid(qstrlen(field)).trimmed().split(' ').first().toLongLong() * 1024;
    }
    bench::Fail("no " + QString::fromLatin1(field));
}

int PeakHelper(bool all)
{
    MapRun run;
    if (all) run.list()->selectAll();
    QApplication::processEvents();
    // From here on the peak counts only what the run itself holds at once.
    QFile clear("/proc/self/clear_refs");
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1) bench::Fail("cannot reset the memory peak");
    clear.close();
    run.run();
    std::printf("%lld\n", StatusBytes("VmHWM:"));
    return 0;
}

qint64 MedianPeak(const QString& selection)
{
    std::vector<qint64> peaks;
    for (int i = 0; i < kPeakRounds; ++i) {
        QProcess helper;
        helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        helper.start(QCoreApplication::applicationFilePath(), {"--peak", selection});
        if (!helper.waitForFinished(-1) || helper.exitCode() != 0) bench::Fail("map: the memory helper failed");
        peaks.push_back(helper.readAllStandardOutput().trimmed().toLongLong());
    }
    std::sort(peaks.begin(), peaks.end());
    return peaks[peaks.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    const bool peakHelper = argc == 3 && qstrcmp(argv[1], "--peak") == 0;
    if (!peakHelper) bench::UsePrivateHome();  // the helpers take it over
    bench::QuietRaiseWarnings();
    QApplication app(argc, argv);
    if (peakHelper) return PeakHelper(qstrcmp(argv[2], "all") == 0);

    const QString pages = bench::ScratchFolder("pages");
    const QString output = bench::ScratchFolder("site-map");
    for (int i = 0; i < kPages; ++i) {
        QFile file(pages + QStringLiteral("page-%1.htm").arg(i, 5, 10, QChar('0')));
        if (!file.open(QIODevice::WriteOnly) || file.write(Page(i)) != kPageSize) bench::Fail("cannot write the pages");
    }
    MapSettings settings = DefaultMapSettings();
    settings.SourceFolder = pages;
    settings.OutputFolder = output;
    if (!SaveMapSettings(settings)) bench::Fail("cannot write the map settings");

    qint64 outputSize = 0;
    {
        MapRun run;
        run.list()->selectAll();
        const auto [ours, cat] = bench::MedianSeconds(
            {{}, [&] { run.run(); },
             [&] {
                 QFile page(output + settings.OutputFileName);
                 if (!page.open(QIODevice::ReadOnly) || page.readAll().count("</a></p>") != kPages)
                     bench::Fail("map: the site map does not link every page");
                 outputSize = page.size();
             }},
            {{}, [&] { bench::Shell("cat '" + pages + "'* > /dev/null"); }}, 7);
        bench::Row("map: 5,000 pages of 50 KiB, all selected", "cat of the pages", ours / cat, "<= 2x", ours / cat <= 2);
    }

    const qint64 baseline = MedianPeak("none");
    const qint64 peak = MedianPeak("all");
    const qint64 allowed = 2 * kPageSize + outputSize;
    bench::Note(QStringLiteral("peak %1 KiB above the same window running over no page; allowed %2 KiB")
                    .arg((peak - baseline) >> 10)
                    .arg(allowed >> 10));
    bench::Row("map: peak memory of that run", "no page + 2 pages + output", double(peak - baseline) / allowed,
               "< 1x", peak - baseline < allowed);
    bench::RemoveScratch();
    return bench::Misses();
}
