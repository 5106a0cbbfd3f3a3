#pragma once
#include <QWidget>

#include "folder_window.h"
#include "map_settings.h"
#include "run_controller.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kvero {
class FolderLabel;
class FileList;
}  // namespace kvero

// The main window of map: the two folders, the three texts of the site-map
// page, the list of the source folder's pages and the run that writes the
// page from the titles of the selected ones.
class SiteMapWindow : public QWidget, public kvero::FolderWindow {
    Q_OBJECT
public:
    explicit SiteMapWindow(QWidget* parent = nullptr);

    void takeSourceFolder(const QByteArray& folder) override;
    void takeOutputFolder(const QByteArray& folder) override;
    kvero::FileList* fileList() const override { return fileList_; }
    bool runPending() const override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void load();
    void chooseSourceFolder();
    void chooseOutputFolder();
    // At the tick: the options checked and stored, and the job that reads
    // the pages and writes the site map, or tells why it does not.
    kvero::RunController::Job runJob();
    void saveSettings();

    MapSettings settings_;
    kvero::FolderLabel* sourceFolderLabel_;
    kvero::FolderLabel* outputFolderLabel_;
    QLineEdit* outputFileNameBox_;
    QPlainTextEdit* headerBox_;
    QPlainTextEdit* footerBox_;
    QPushButton* processButton_;
    QPushButton* helpButton_;
    kvero::FileList* fileList_;
    kvero::RunController* runs_;
    bool settingsKept_ = true;  // false: map.log is not a regular file of ours and is left alone
};
