#pragma once
#include <QStringList>
#include <QWidget>
#include <array>
#include <future>

#include "folder_window.h"
#include "rename_operation.h"
#include "run_controller.h"
#include "rename_plan.h"
#include "preview_window.h"
#include "renamer_settings.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class InsertReplacePanel;
class TrackNumbersPanel;

namespace kvero {
class FileList;
class FolderLabel;
class PreviewAndUndo;
class SettingsWindow;
}  // namespace kvero

// Form1, the main window of the renamer: the operation choice and panels, the
// two folders with the watch mode, the file list, and the renaming run.
class RenamerWindow : public QWidget, public kvero::FolderWindow {
    Q_OBJECT
public:
    explicit RenamerWindow(QWidget* parent = nullptr);
    ~RenamerWindow() override;

    void takeSourceFolder(const QByteArray& folder) override;
    void takeOutputFolder(const QByteArray& folder) override;
    kvero::FileList* fileList() const override { return fileList_; }
    bool runPending() const override;

    // The dictionaries as the hidden holders Text8, Text11 and Text12 keep
    // them, with CR LF line ends.
    enum class Dictionary { Artist, Song, Translator };
    QString dictionaryText(Dictionary which) const;
    void setDictionaryText(Dictionary which, const QString& text);

    RunOptions& runOptions() { return options_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void loadSettings();
    bool saveSettings();
    void normaliseDictionaries();

    void chooseOperation(RenameOperation operation);
    void showOperationLayout();
    void showOutputControls();

    void chooseSourceFolder();
    void chooseOutputFolder();
    void switchWatchMode();
    void showWatchMode();

    void openSettingsWindow();

    // What a run would take from the window: at the Process click the texts
    // and dictionaries taken then (`atClick`), otherwise the controls as they are.
    RenamePlanInput planInput(bool atClick) const;
    RenamePlanInput runPlanInput() const;
    // The run's plan of the selected files, with the order they are written
    // in, made on a thread of its own.
    std::future<RenamePlan> planRunAhead() const;
    void takeRun();
    kvero::RunController::Job runJob();
    // On the job's thread: the song list or the write-out of the plan made at the click.
    kvero::RunController::Ending carryOut(RenamePlan plan, bool songList, const kvero::JobHost& host);
    void publishSongList(const QStringList& lines);

    kvero::PreviewJob previewJob(const QList<kvero::SelectedFile>& selection) const;

    RunOptions options_;
    bool watchMode_ = true;
    bool toldCannotSave_ = false;
    QString settingsPath_;
    // The two folders and the saved copies of the dictionaries: what folder
    // choices write.
    RenamerSettings settings_;
    QString searchText_;
    QString insertText_;

    QButtonGroup* operationGroup_ = nullptr;
    std::array<QList<QWidget*>, kOperationCount> panels_;
    InsertReplacePanel* insertReplace_ = nullptr;
    QCheckBox* artistDictionaryCheck_ = nullptr;
    QCheckBox* songDictionaryCheck_ = nullptr;
    TrackNumbersPanel* trackNumbers_ = nullptr;
    QLineEdit* extensionBox_ = nullptr;
    QRadioButton* toCyrillicOption_ = nullptr;
    QCheckBox* translatorDictionaryCheck_ = nullptr;
    QPlainTextEdit* songListBox_ = nullptr;
    std::array<QPlainTextEdit*, 3> dictionaryHolders_{};
    kvero::FolderLabel* sourceFolderLabel_ = nullptr;
    kvero::FolderLabel* outputFolderLabel_ = nullptr;
    kvero::FolderLabel* watchModeLabel_ = nullptr;
    QLabel* outputFolderCaption_ = nullptr;
    QCheckBox* deleteSourcesCheck_ = nullptr;
    QWidget* buttonRow_ = nullptr;
    QPushButton* processButton_ = nullptr;
    QPushButton* helpButton_ = nullptr;
    QPushButton* settingsButton_ = nullptr;
    kvero::FileList* fileList_ = nullptr;
    // Made at the click, taken by the job of the pass the timer starts.
    std::future<RenamePlan> plannedRun_;
    kvero::RunController* runs_ = nullptr;
    kvero::PreviewAndUndo* previewAndUndo_ = nullptr;
    kvero::SettingsWindow* settingsWindow_ = nullptr;
};
