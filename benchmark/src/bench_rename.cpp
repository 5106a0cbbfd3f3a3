// The renamer's pass over many files of one folder, renamed in place.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <vector>

#include "benches.h"
#include "file_list.h"
#include "harness.h"
#include "song_files.h"
#include "message_box.h"
#include "progress_window.h"
#include "renamer_settings.h"
#include "renamer_window.h"

namespace bench {

namespace {

constexpr int kFiles = 10000;
const QString kSearch = QStringLiteral("Песня");
const QString kInsert = QStringLiteral("Song");
const QString kFolderName = QStringLiteral("rename");

// The main window on the benchmark's folder, driven as a user does: every
// file selected, the texts typed, "Обработать" pressed.
class RenamePass {
public:
    explicit RenamePass(const QString& folder) : folder_(folder)
    {
        RenamerSettings settings = DefaultRenamerSettings();
        settings.sourceFolder = settings.outputFolder = folder;
        if (!WriteRenamerSettings(RenamerSettingsPath(), settings)) Fail("cannot write the renamer settings");
        kvero::SetMessageHook([this](const QString& text, kvero::MessageIcon, const QString&) { messages_ << text; });
        window_ = std::make_unique<RenamerWindow>();
        // The pass starts at the next turn of the event loop instead of a second later.
        window_->findChild<QTimer*>("Timer1")->setInterval(0);
        window_->show();
        QApplication::processEvents();
        list_ = window_->findChild<kvero::FileList*>("File1");
        command2_ = window_->findChild<QPushButton*>("Command2");
        window_->findChild<QLineEdit*>("Text1")->setText(kSearch);
        window_->findChild<QLineEdit*>("Text2")->setText(kInsert);
    }
    ~RenamePass() { kvero::SetMessageHook({}); }

    // A fresh folder of song files, all selected.
    void prepare()
    {
        MakeSongFiles(ScratchFolder(kFolderName), kFiles);
        list_->refresh();
        list_->selectAll();
        messages_.clear();
        QApplication::processEvents();
    }

    void run(bool progressShown)
    {
        command2_->click();
        if (!progressShown) window_->findChild<kvero::ProgressWindow*>("Form2")->hide();
        while (!command2_->isEnabled()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    void after() const
    {
        if (messages_.size() != 1) Fail("rename: the pass did not end with one message");
        CheckRenamed(folder_);
    }

    // Every file renamed, and nothing else in the folder.
    static void CheckRenamed(const QString& folder)
    {
        const QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        if (names.size() != kFiles) Fail("rename: the folder does not hold the renamed files alone");
        for (const QString& name : names) {
            if (name.contains(kSearch)) Fail("rename: not renamed: " + name);
        }
    }

private:
    QString folder_;
    QStringList messages_;
    std::unique_ptr<RenamerWindow> window_;
    kvero::FileList* list_ = nullptr;
    QPushButton* command2_ = nullptr;
};

}  // namespace

void BenchRenamePass()
{
    const QString folder = ScratchFolder(kFolderName);
    RenamePass pass(folder);
    // The floor: the same renames as bare system calls, the names worked out beforehand.
    std::vector<std::pair<QByteArray, QByteArray>> renames;
    const Timed floorLoop{[&] {
                              MakeSongFiles(ScratchFolder(kFolderName), kFiles);
                              renames.clear();
                              for (int i = 0; i < kFiles; ++i) {
                                  const QString name = SongFileName(i);
                                  renames.emplace_back(QFile::encodeName(folder + name),
                                                       QFile::encodeName(folder + QString(name).replace(kSearch, kInsert)));
                              }
                          },
                          [&] {
                              for (const auto& [from, to] : renames) {
                                  if (std::rename(from.constData(), to.constData()) != 0) Fail("rename(2) failed");
                              }
                          },
                          [&] { RenamePass::CheckRenamed(folder); }};
    const Timed shown{[&] { pass.prepare(); }, [&] { pass.run(true); }, [&] { pass.after(); }};
    const Timed hidden{[&] { pass.prepare(); }, [&] { pass.run(false); }, [&] { pass.after(); }};
    const Timed perl{[&] { MakeSongFiles(ScratchFolder(kFolderName), kFiles); },
                     [&] { Shell("cd '" + folder + "' && file-rename 's/" + kSearch + "/" + kInsert + "/g' *"); },
                     [&] { RenamePass::CheckRenamed(folder); }};

    auto [ours, bare] = MedianSeconds(shown, floorLoop, 7);
    Row("rename: 10,000 files in place, progress shown", "rename(2) loop", ours / bare, "<= 2.5x", ours / bare <= 2.5);
    auto [ours2, tool] = MedianSeconds(shown, perl, 5);
    Row("rename: the same pass", "file-rename (perl)", ours2 / tool, "< 1x", ours2 < tool);
    auto [withWindow, without] = MedianSeconds(shown, hidden, 9);
    Row("rename: the same pass, progress shown", "progress hidden", withWindow / without, "<= 1.1x",
        withWindow / without <= 1.1);
}

}  // namespace bench
