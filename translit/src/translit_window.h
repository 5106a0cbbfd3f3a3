#pragma once
#include <QWidget>

#include "folder_window.h"
#include "preview_window.h"
#include "run_controller.h"
#include "translit_plan.h"
#include "translit_settings.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace kvero {
class FileList;
class FolderLabel;
class PreviewAndUndo;
}  // namespace kvero

// The main window of translit: folders, the alphabet table, the options, the
// file list and the run that turns the selected files into web names.
class TranslitWindow : public QWidget, public kvero::FolderWindow {
    Q_OBJECT
public:
    explicit TranslitWindow(QWidget* parent = nullptr);

    void takeSourceFolder(const QByteArray& folder) override;
    void takeOutputFolder(const QByteArray& folder) override;
    kvero::FileList* fileList() const override { return fileList_; }
    bool runPending() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void loadSettings();
    void fillWindow();
    void showFolders();
    void alignCheck1();
    void chooseSourceFolder();
    void chooseOutputFolder();
    void resetAlphabet();
    // What the box `box` stores into `settings` when it loses the focus.
    void takeBox(TranslitSettings& settings, QObject* box) const;
    // The settings with the texts of the boxes as they are now, which the
    // settings become when a box loses the focus.
    TranslitSettings boxSettings() const;
    // What a run takes: the stored settings, or (`live`) boxSettings().
    TranslitPlanInput planInput(bool live) const;
    void takeRun();
    kvero::RunController::Job runJob();
    kvero::PreviewJob previewJob(const QList<kvero::SelectedFile>& selection) const;

    TranslitSettings settings_;

    kvero::FolderLabel* sourceFolderLabel_ = nullptr;
    kvero::FolderLabel* outputFolderLabel_ = nullptr;
    QCheckBox* renameCheck_ = nullptr;
    QList<QLineEdit*> alphabetBoxes_;
    QLineEdit* lengthLimitBox_ = nullptr;
    QLineEdit* prefixCodeBox_ = nullptr;
    QLineEdit* siteFolderBox_ = nullptr;
    QPushButton* processButton_ = nullptr;
    QPushButton* resetButton_ = nullptr;
    kvero::FileList* fileList_ = nullptr;
    kvero::RunController* runs_ = nullptr;
    kvero::PreviewAndUndo* previewAndUndo_ = nullptr;
};
