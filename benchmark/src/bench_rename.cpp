// The renamer's pass over many files of one folder, renamed in place, on the
// X display with its window manager: from the click on "Обработать" until the
// end message is on the screen, less the fixed wait of the window's timer.
// Also on an exFAT stick's FUSE driver, which can neither link nor rename
// without replacing.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <vector>

#include "benches.h"
#include "confirm_box.h"
#include "file_list.h"
#include "harness.h"
#include "message_box.h"
#include "progress_window.h"
#include "renamer_settings.h"
#include "renamer_window.h"
#include "song_files.h"
#include "test_volume.h"

namespace bench {

namespace {

const QString kSearch = QStringLiteral("Песня");
const QString kInsert = QStringLiteral("Song");
const QString kFolderName = QStringLiteral("rename");

// The main window on the benchmark's folder, driven as a user does: every
// file selected, the texts typed, "Обработать" pressed.
class RenamePass {
public:
    RenamePass(const QString& folder, int files) : folder_(folder), files_(files)
    {
        RenamerSettings settings = DefaultRenamerSettings();
        settings.sourceFolder = settings.outputFolder = QFile::encodeName(folder);
        if (!WriteRenamerSettings(RenamerSettingsPath(), settings)) Fail("cannot write the renamer settings");
        window_ = std::make_unique<RenamerWindow>();
        // The timer's wait is taken off the time; a precise timer keeps it to its interval.
        timer1_ = window_->findChild<QTimer*>("Timer1");
        timer1_->setTimerType(Qt::PreciseTimer);
        window_->show();
        QApplication::processEvents();
        list_ = window_->findChild<kvero::FileList*>("File1");
        command2_ = window_->findChild<QPushButton*>("Command2");
        window_->findChild<QLineEdit*>("Text1")->setText(kSearch);
        window_->findChild<QLineEdit*>("Text2")->setText(kInsert);
        message_.onShown = [this] {
            ownProcessor_ = ProcessorSeconds(::getpid()) - ownProcessor_;
            displayProcessor_ = DisplayProcessorSeconds() - displayProcessor_;
            // The box is closed at once: from here the list reads the renamed folder again.
            reread_.start();
        };
    }

    // A fresh folder of song files, all selected.
    void prepare()
    {
        MakeSongFiles(EmptiedFolder(folder_), files_);
        list_->refresh();
        selectAll();
    }

    void selectAll()
    {
        list_->selectAll();
        message_.clearTexts();
        QApplication::processEvents();
    }

    void run(bool progressShown)
    {
        ownProcessor_ = ProcessorSeconds(::getpid());
        displayProcessor_ = DisplayProcessorSeconds();
        message_.arm();
        command2_->click();
        if (!progressShown) window_->findChild<kvero::ProgressWindow*>("Form2")->hide();
        message_.waitShown();
        while (!command2_->isEnabled()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        rereadSeconds_ = reread_.nsecsElapsed() / 1e9;
        if (list_->count() != files_) Fail("rename: the list does not show the renamed files");
    }

    double seconds() const { return message_.secondsToShown() - timer1_->interval() / 1000.0; }
    // From the end message closed until the list shows the folder read again.
    double rereadSeconds() const { return rereadSeconds_; }
    // The names as the list shows them, which is the order the pass takes them in.
    QStringList listedNames() const
    {
        QStringList names;
        for (const kvero::FileList::Entry& entry : list_->selectedEntries()) names << entry.name;
        return names;
    }
    // Ctrl+Z as a user gives it once the list shows the folder, the
    // question answered yes: the seconds until it was asked.
    double undo()
    {
        while (list_->count() != files_) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QElapsedTimer clock;
        double asked = -1;
        QString ended;
        kvero::SetConfirmationHook([&](const QString&) {
            asked = clock.nsecsElapsed() / 1e9;
            return true;
        });
        kvero::SetMessageHook([&](const QString& text, kvero::MessageIcon, const QString&) {
            if (text.startsWith(QStringLiteral("Отменено файлов"))) ended = text;
        });
        clock.start();
        window_->findChild<QAction*>("UndoAction")->trigger();
        while (ended.isEmpty()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        kvero::SetConfirmationHook({});
        kvero::SetMessageHook({});
        if (asked < 0 || ended != QStringLiteral("Отменено файлов: %1 из %1.").arg(files_))
            Fail("undo: it did not ask once and take back every file: " + ended);
        return asked;
    }

    // The X server's and window manager's processor time during the last pass, against our own.
    double displayShare() const { return displayProcessor_ / ownProcessor_; }

    void after() const
    {
        if (message_.texts() != QStringList{QStringLiteral("      Обработка выбранных файлов произведена     ")})
            Fail("rename: the pass did not end with its one message: " + message_.texts().join(" | "));
        CheckRenamed(folder_, files_);
    }

    // Every file renamed, and nothing else in the folder.
    static void CheckRenamed(const QString& folder, int files)
    {
        const QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        if (names.size() != files) Fail("rename: the folder does not hold the renamed files alone");
        for (const QString& name : names) {
            if (name.contains(kSearch)) Fail("rename: not renamed: " + name);
        }
    }

private:
    QString folder_;
    int files_;
    EndMessage message_;
    std::unique_ptr<RenamerWindow> window_;
    QTimer* timer1_ = nullptr;
    kvero::FileList* list_ = nullptr;
    QPushButton* command2_ = nullptr;
    double ownProcessor_ = 0;
    double displayProcessor_ = 0;
    QElapsedTimer reread_;
    double rereadSeconds_ = 0;
};

// `ls -1` of `folder`, in seconds.
double ListingSeconds(const QString& folder)
{
    QElapsedTimer clock;
    clock.start();
    QProcess list;
    list.setStandardOutputFile(QProcess::nullDevice());
    list.start("ls", {"-1", folder});
    if (!list.waitForFinished(-1) || list.exitCode() != 0) Fail("ls failed");
    return clock.nsecsElapsed() / 1e9;
}

// The floor: the same renames as bare system calls, the names worked out
// beforehand, in the order the pass takes them (a folder's files renamed in
// the order they were made cost the file system less, about a quarter less at
// 100,000, than in the order of their names, which is how the list and a
// shell's "*" give them). `claimed`: each new name first taken with an empty
// file of its own (O_EXCL) and renamed over, the way a file is placed
// without ever replacing another where the file system has neither
// RENAME_NOREPLACE nor links.
Timed RenameLoop(const QString& folder, int files, const QStringList& order, bool claimed)
{
    auto renames = std::make_shared<std::vector<std::pair<QByteArray, QByteArray>>>();
    return {[=] {
                MakeSongFiles(EmptiedFolder(folder), files);
                renames->clear();
                for (const QString& name : order) {
                    renames->emplace_back(QFile::encodeName(folder + name),
                                          QFile::encodeName(folder + QString(name).replace(kSearch, kInsert)));
                }
            },
            [=] {
                for (const auto& [from, to] : *renames) {
                    if (claimed) {
                        const int claim = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
                        if (claim < 0) Fail("open(O_EXCL) failed");
                        ::close(claim);
                    }
                    if (std::rename(from.constData(), to.constData()) != 0) Fail("rename(2) failed");
                }
            },
            [=] { RenamePass::CheckRenamed(folder, files); }};
}

// The peak memory of a helper process that opens `folder` and renames its
// `files` files in one pass (none: only opens it).
double PassPeak(const QString& folder, int files)
{
    QProcess helper;
    helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    helper.start(QCoreApplication::applicationFilePath(), {"--pass-peak", folder, QString::number(files)});
    if (!helper.waitForFinished(-1) || helper.exitCode() != 0) Fail("rename: the memory helper failed");
    return helper.readAllStandardOutput().trimmed().toDouble();
}

// The peak memory and the seconds to its question of a helper process that
// opens `folder` and takes back the last run, which renamed its `files` files.
std::pair<double, double> UndoFigures(const QString& folder, int files)
{
    QProcess helper;
    helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    helper.start(QCoreApplication::applicationFilePath(), {"--undo-peak", folder, QString::number(files)});
    if (!helper.waitForFinished(-1) || helper.exitCode() != 0) Fail("undo: the memory helper failed");
    const QList<QByteArray> figures = helper.readAllStandardOutput().trimmed().split(' ');
    if (figures.size() != 2) Fail("undo: the memory helper gave no figures");
    return {figures[0].toDouble(), figures[1].toDouble()};
}

// The undo of a run that renamed `files` files, in a fresh process opened on
// them: the seconds until it asks, against a second; its peak memory
// against twice that on an empty folder and `bytesPerFile` more per file.
void UndoRows(int files, double bytesPerFile)
{
    const QString folder = ScratchFolder(kFolderName);
    const QString empty = ScratchFolder("rename-empty");
    std::vector<double> waits, shares;
    double full = 0, none = 0;
    for (int turn = 0; turn < 3; ++turn) {
        MakeSongFiles(EmptiedFolder(folder), files);
        PassPeak(folder, files);
        RenamePass::CheckRenamed(folder, files);
        const auto [peak, seconds] = UndoFigures(folder, files);
        const QStringList names = QDir(folder).entryList(QDir::Files);
        if (names.size() != files || !names.filter(kInsert).isEmpty()) Fail("undo: the folder is not as before the run");
        none = PassPeak(empty, 0);
        full = peak;
        waits.push_back(seconds);
        shares.push_back(full / (2 * none + bytesPerFile * files));
    }
    EmptiedFolder(folder);
    Note(QStringLiteral("undo peak %1 MiB; on an empty folder %2 MiB")
             .arg(full / (1 << 20), 0, 'f', 1)
             .arg(none / (1 << 20), 0, 'f', 1));
    Row(QStringLiteral("undo: %L1 files renamed in place, Ctrl+Z to its question").arg(files), "seconds", waits,
        {1, false, QStringLiteral(" s")});
    Row("  peak memory, the folder opened and the undo", QStringLiteral("2x empty folder's + %1 B/file").arg(bytesPerFile),
        shares, {1});
}

// The peak memory of the renamer opened on `files` files and renaming them,
// each time in a fresh process, against twice that on an empty folder and
// `bytesPerFile` more per file.
void PassPeakRow(int files, double bytesPerFile)
{
    const QString folder = ScratchFolder(kFolderName);
    const QString empty = ScratchFolder("rename-empty");
    std::vector<double> shares;
    double full = 0, none = 0;
    for (int turn = 0; turn < 3; ++turn) {
        MakeSongFiles(EmptiedFolder(folder), files);
        full = PassPeak(folder, files);
        RenamePass::CheckRenamed(folder, files);
        none = PassPeak(empty, 0);
        shares.push_back(full / (2 * none + bytesPerFile * files));
    }
    EmptiedFolder(folder);
    Note(QStringLiteral("peak %1 MiB; on an empty folder %2 MiB")
             .arg(full / (1 << 20), 0, 'f', 1)
             .arg(none / (1 << 20), 0, 'f', 1));
    Row("  peak memory, the folder opened and the pass",
        QStringLiteral("2x empty folder's + %1 B/file").arg(bytesPerFile), shares, {1});
}

void RenameRows(int files, bool withHidden)
{
    const QString folder = ScratchFolder(kFolderName);
    RenamePass pass(folder, files);
    const auto fresh = [&] { MakeSongFiles(EmptiedFolder(folder), files); };
    pass.prepare();
    const QStringList order = pass.listedNames();
    const Timed loop = RenameLoop(folder, files, order, false);
    // The perl tool, fed the same names on its input: as many names do not fit on a command line.
    QByteArray names;
    const Timed perl{[&] {
                         fresh();
                         names.clear();
                         for (const QString& name : order) names += QFile::encodeName(name) + '\0';
                     },
                     [&] {
                         QProcess tool;
                         tool.setWorkingDirectory(folder);
                         tool.start("file-rename", {"-0", "s/" + kSearch + "/" + kInsert + "/"});
                         tool.write(names);
                         tool.closeWriteChannel();
                         if (!tool.waitForFinished(-1) || tool.exitCode() != 0) Fail("file-rename failed");
                     },
                     [&] { RenamePass::CheckRenamed(folder, files); }};
    std::vector<double> displayShares, rereads, listings;
    const Timed shown{[&] { pass.prepare(); }, [&] { pass.run(true); },
                      [&] {
                          pass.after();
                          displayShares.push_back(pass.displayShare());
                          rereads.push_back(pass.rereadSeconds());
                          listings.push_back(ListingSeconds(folder));
                      },
                      [&] { return pass.seconds(); }};
    const Timed hidden{[&] { pass.prepare(); }, [&] { pass.run(false); }, [&] { pass.after(); },
                       [&] { return pass.seconds(); }};
    std::vector<Timed> sides{shown, loop, perl};
    if (withHidden) sides.push_back(hidden);
    const auto seconds = TakeTurns(sides, 5);
    for (auto* turns : {&displayShares, &rereads, &listings}) turns->erase(turns->begin());  // of the warm-up turn

    const QString work = QStringLiteral("rename: %L1 files in place, progress shown").arg(files);
    Row(work, "rename(2) loop", Ratios(seconds[0], seconds[1]), {1.5});
    Row("  the same pass", "file-rename (perl)", Ratios(seconds[0], seconds[2]), {1, true});
    Row("  X server + window manager during the pass", "our own processor time", displayShares, {0.5});
    if (withHidden) Row("  the same pass, progress shown", "progress hidden", Ratios(seconds[0], seconds[3]), {1.1});
    // Listed right after each pass, on the same renamed folder.
    if (files >= 1000000) Row("  the list read again after it", "ls -1", Ratios(rereads, listings), {1.5});
}

// The same pass on an exFAT volume in an image, mounted through its FUSE
// driver as a desktop without the kernel's exFAT does.
void RenameOnStickRows(int files)
{
    const TestVolume volume("exfat", 64);
    const QString work = QStringLiteral("rename: %L1 files in place on exFAT (FUSE)").arg(files);
    if (!volume.ok()) {
        Skipped(work, volume.error());
        return;
    }
    const QString folder = EmptiedFolder(volume.path() + kFolderName + '/');
    RenamePass pass(folder, files);
    pass.prepare();
    const QStringList order = pass.listedNames();
    const Timed shown{[&] { pass.prepare(); }, [&] { pass.run(true); }, [&] { pass.after(); },
                      [&] { return pass.seconds(); }};
    const auto seconds =
        TakeTurns({shown, RenameLoop(folder, files, order, false), RenameLoop(folder, files, order, true)}, 5);
    Row(work, "rename(2) loop", Ratios(seconds[0], seconds[1]), {1.5});
    Row("  the same pass", "loop of O_EXCL claim + rename(2)", Ratios(seconds[0], seconds[2]), {1.5});
}

}  // namespace

void BenchRenamePass()
{
    RenameRows(10000, true);
    RenameRows(100000, false);
}

void BenchRenameMillion()
{
    RenameRows(1000000, false);
    PassPeakRow(1000000, 150);
    UndoRows(1000000, 150);
}

int UndoPeak(const QString& folder, int files)
{
    RenamePass pass(folder, files);
    const double seconds = pass.undo();
    std::printf("%lld %f\n", PeakMemory(::getpid()), seconds);
    return 0;
}

int RenamePassPeak(const QString& folder, int files)
{
    // The caller checks the renamed folder: listing it here would count.
    RenamePass pass(folder, files);
    if (files > 0) {
        pass.selectAll();
        pass.run(true);
    }
    std::printf("%lld\n", PeakMemory(::getpid()));
    return 0;
}

void BenchRenameOnStick()
{
    RenameOnStickRows(2000);
}

}  // namespace bench
