// The site-map run over many pages on the X display with its window manager,
// from the click on "Обработать" until the end message is on the screen, less
// the fixed wait of the window's timer: its time against a plain loop reading
// the same pages, and its peak memory. Prints its rows; the exit status is
// that of the table. With "--peak all" or "--peak none" it is the helper that
// runs the window once, with every page or no page selected, and prints the
// peak of its resident memory during the run.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

#include "file_list.h"
#include "harness.h"
#include "map_settings.h"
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

// The main window on the pages, driven as a user does.
class MapRun {
public:
    MapRun()
    {
        // The timer's wait is taken off the time; a precise timer keeps it to its interval.
        timer1_ = form_.findChild<QTimer*>("Timer1");
        timer1_->setTimerType(Qt::PreciseTimer);
        form_.show();
        QApplication::processEvents();
        list_ = form_.findChild<kvero::FileList*>("File1");
        command2_ = form_.findChild<QPushButton*>("Command2");
    }

    kvero::FileList* list() const { return list_; }

    void run()
    {
        message_.clearTexts();
        message_.arm();
        command2_->click();
        message_.waitShown();
        while (!command2_->isEnabled()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (message_.texts().size() != 1) bench::Fail("map: the run did not end with one message");
    }

    double seconds() const { return message_.secondsToShown() - timer1_->interval() / 1000.0; }

private:
    SiteMapWindow form_;
    bench::EndMessage message_;
    QTimer* timer1_ = nullptr;
    kvero::FileList* list_ = nullptr;
    QPushButton* command2_ = nullptr;
};

// The floor of the run: every page read whole by bare system calls.
void ReadPages(const std::vector<QByteArray>& paths)
{
    static char buffer[1 << 16];
    for (const QByteArray& path : paths) {
        const int file = ::open(path.constData(), O_RDONLY);
        if (file < 0) bench::Fail("cannot open a page");
        while (::read(file, buffer, sizeof buffer) > 0) {
        }
        ::close(file);
    }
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
    std::printf("%lld\n", bench::PeakMemory(::getpid()));
    return 0;
}

qint64 Peak(const QString& selection)
{
    QProcess helper;
    helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    helper.start(QCoreApplication::applicationFilePath(), {"--peak", selection});
    if (!helper.waitForFinished(-1) || helper.exitCode() != 0) bench::Fail("map: the memory helper failed");
    return helper.readAllStandardOutput().trimmed().toLongLong();
}

}  // namespace

int main(int argc, char** argv)
{
    const bool peakHelper = argc == 3 && qstrcmp(argv[1], "--peak") == 0;
    if (!peakHelper) bench::UsePrivateHome();  // the helpers take it over
    QApplication app(argc, argv);
    if (peakHelper) return PeakHelper(qstrcmp(argv[2], "all") == 0);

    const QString pages = bench::ScratchFolder("pages");
    const QString output = bench::ScratchFolder("site-map");
    std::vector<QByteArray> paths;
    for (int i = 0; i < kPages; ++i) {
        QFile file(pages + QStringLiteral("page-%1.htm").arg(i, 5, 10, QChar('0')));
        if (!file.open(QIODevice::WriteOnly) || file.write(Page(i)) != kPageSize) bench::Fail("cannot write the pages");
        paths.push_back(QFile::encodeName(file.fileName()));
    }
    MapSettings settings = DefaultMapSettings();
    settings.SourceFolder = QFile::encodeName(pages);
    settings.OutputFolder = QFile::encodeName(output);
    if (!SaveMapSettings(settings)) bench::Fail("cannot write the map settings");

    qint64 outputSize = 0;
    {
        MapRun run;
        run.list()->selectAll();
        const auto seconds = bench::TakeTurns(
            {{{}, [&] { run.run(); },
              [&] {
                  QFile page(output + settings.OutputFileName);
                  if (!page.open(QIODevice::ReadOnly) || page.readAll().count("</a></p>") != kPages)
                      bench::Fail("map: the site map does not link every page");
                  outputSize = page.size();
              },
              [&] { return run.seconds(); }},
             {{}, [&] { ReadPages(paths); }}},
            7);
        bench::Row("map: 5,000 pages of 50 KiB, all selected", "read loop over the pages",
                   bench::Ratios(seconds[0], seconds[1]), {1.5});
    }

    const double allowed = double(2 * kPageSize + outputSize);
    std::vector<double> shares;
    qint64 above = 0;
    for (int i = 0; i < kPeakRounds; ++i) {
        const qint64 baseline = Peak("none");
        above = Peak("all") - baseline;
        shares.push_back(double(above) / allowed);
    }
    bench::Note(QStringLiteral("peak %1 KiB above the same window running over no page; allowed %2 KiB")
                    .arg(above >> 10)
                    .arg(qint64(allowed) >> 10));
    bench::Row("map: peak memory of that run", "no page + 2 pages + output", shares, {1, true});
    bench::RemoveScratch();
    return bench::ExitStatus();
}
