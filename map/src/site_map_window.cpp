/*
 * Main window of the site-map tool. It builds the widgets and layouts, then fills them from the
 * stored settings, and keeps settings_ in step with the folder labels and text boxes. A folder
 * picked from the dialog, or through the FolderWindow overrides, updates settings_ and is saved at
 * once. The Process button runs through RunController, which asks runJob for a job. runJob checks
 * the output name, copies the boxes into settings_ and saves them. It then returns a job that
 * makes the map and hands back a closure showing the outcome. settingsKept_, set by load, decides
 * whether anything is ever saved.
 */
#include "site_map_window.h"

#include <QCloseEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "about_launcher.h"
#include "box_text.h"
#include "enter_presses_buttons.h"
#include "file_list.h"
#include "folder_dialog.h"
#include "folder_label.h"
#include "folder_paths.h"
#include "make_site_map.h"
#include "message_box.h"
#include "preview_and_undo.h"
#include "run_controller.h"
#include "settings_record.h"
#include "single_file_name.h"
#include "site_map_message.h"
#include "window_frame.h"

namespace {

// Shown instead of a run when the output name is empty, or when it is not a single file name.
const QString kNoOutputName = QStringLiteral("      Не задано имя выходного файла     ");
const QString kNotOneFile =
    QStringLiteral("      Имя выходного файла должно быть именем файла без папки, например robot.htm     ");

QLabel* Caption(const QString& text, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QPlainTextEdit* MultiLineBox(const QString& name, QWidget* parent)
{
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return box;
}

}  // namespace

SiteMapWindow::SiteMapWindow(QWidget* parent)
    : QWidget(parent, kvero::MainWindowFlags())
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("  KVERO Карта сайта  v.3.2"));

    sourceFolderLabel_ = new kvero::FolderLabel(this);
    sourceFolderLabel_->setObjectName(QStringLiteral("Label2"));
    outputFolderLabel_ = new kvero::FolderLabel(this);
    outputFolderLabel_->setObjectName(QStringLiteral("Label3"));
    // The design defaults fill the boxes first; load() at the end of the constructor overwrites
    // them with the stored values.
    const MapSettings design = DefaultMapSettings();
    outputFileNameBox_ = new QLineEdit(design.OutputFileName, this);
    outputFileNameBox_->setObjectName(QStringLiteral("Text3"));
    headerBox_ = MultiLineBox(QStringLiteral("Text1"), this);
    headerBox_->setPlainText(design.HeaderText);
    footerBox_ = MultiLineBox(QStringLiteral("Text2"), this);
    footerBox_->setPlainText(design.FooterText);
    processButton_ = new QPushButton(QStringLiteral("Обработать"), this);
    processButton_->setObjectName(QStringLiteral("Command2"));
    helpButton_ = new QPushButton(QStringLiteral("Помощь"), this);
    helpButton_->setObjectName(QStringLiteral("Command1"));
    new kvero::AboutLauncher(QStringLiteral("map"), this, helpButton_);
    fileList_ = new kvero::FileList(this);
    fileList_->setObjectName(QStringLiteral("File1"));
    fileList_->setToolTip(QStringLiteral(" Выберите файлы, которые надо обработать "));

    auto* left = new QVBoxLayout;
    left->addWidget(Caption(QStringLiteral("Исходная папка"), QStringLiteral("Label1"), this));
    left->addWidget(sourceFolderLabel_);
    left->addWidget(Caption(QStringLiteral("Выходная папка"), QStringLiteral("Label4"), this));
    left->addWidget(outputFolderLabel_);
    left->addWidget(Caption(QStringLiteral("Имя выходного файла"), QStringLiteral("Label8"), this));
    left->addWidget(outputFileNameBox_);
    left->addWidget(Caption(QStringLiteral("Текст до списка файлов сайта"), QStringLiteral("Label5"), this));
    left->addWidget(headerBox_, 3);
    left->addWidget(Caption(QStringLiteral("Текст после списка файлов сайта"), QStringLiteral("Label6"), this));
    left->addWidget(footerBox_, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(processButton_);
    buttons->addWidget(helpButton_);
    left->addLayout(buttons);
    auto* right = new QVBoxLayout;
    right->addWidget(Caption(QStringLiteral("Файлы исходной папки"), QStringLiteral("Label7"), this));
    right->addWidget(fileList_);
    auto* columns = new QHBoxLayout(this);
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    // The window keeps a fixed 760 by 560 size. Stretch factors 3 and 2 split the left column's
    // spare height between header and footer, and the two columns share the width equally.
    setFixedSize(760, 560);
    kvero::EnterPressesButtons(this);
    kvero::CentreOnScreen(this);

    connect(sourceFolderLabel_, &kvero::FolderLabel::clicked, this, &SiteMapWindow::chooseSourceFolder);
    connect(outputFolderLabel_, &kvero::FolderLabel::clicked, this, &SiteMapWindow::chooseOutputFolder);
    // The first callback points the file list back at settings_.SourceFolder, and the second
    // builds the job through runJob.
    runs_ = new kvero::RunController(this, processButton_, fileList_, kvero::MessageIcon::None,
                                     {[this] { fileList_->setPath(settings_.SourceFolder); }, [this] { return runJob(); }});
    // The window is passed as its FolderWindow, whose takeSourceFolder and takeOutputFolder
    // overrides are defined below.
    kvero::AcceptFolderDrops(this, *this, sourceFolderLabel_, outputFolderLabel_);
    // Undo alone: a site map has nothing to preview but its page.
    new kvero::PreviewAndUndo(this, fileList_,
                              {QStringLiteral("map"), kvero::MessageIcon::None, {},
                               [this] { return settings_.SourceFolder; }, runs_});

    // load() runs last, after every widget it fills exists.
    load();
}

void SiteMapWindow::load()
{
    QString error;
    const kvero::LoadedSettings<MapSettings> loaded = LoadMapSettings(&error);
    settings_ = loaded.values;
    // An unusable map.log turns off every later save, since both saveSettings and runJob check
    // settingsKept_, so that file is never overwritten.
    settingsKept_ = loaded.state != kvero::SettingsState::Unusable;
    headerBox_->setPlainText(settings_.HeaderText);
    footerBox_->setPlainText(settings_.FooterText);
    outputFileNameBox_->setText(settings_.OutputFileName);
    sourceFolderLabel_->setFolder(settings_.SourceFolder);
    outputFolderLabel_->setFolder(settings_.OutputFolder);
    fileList_->setPath(settings_.SourceFolder);
    // Only one message is shown, and an unusable file outranks a load error. The load error is
    // reported as settings not saved.
    if (!settingsKept_)
        kvero::ShowMessage(this, kvero::UnusableSettingsText(loaded.unusablePath));
    else if (!error.isEmpty())
        kvero::ShowMessage(this, SettingsFailure(error));
}

// A map.log that is not ours was named once at the start; it is left alone.
void SiteMapWindow::saveSettings()
{
    QString error;
    // Nothing is written when settingsKept_ is false. A failed save is shown at once, right after
    // the pick that caused it.
    if (settingsKept_ && !SaveMapSettings(settings_, &error))
        kvero::ShowMessage(this, SettingsFailure(error));
}

void SiteMapWindow::chooseSourceFolder()
{
    // takeSourceFolder ignores an empty result.
    takeSourceFolder(kvero::FolderDialogShow(this, settings_.SourceFolder));
}

void SiteMapWindow::takeSourceFolder(const QByteArray& picked)
{
    if (picked.isEmpty())
        return;
    // The stored folder always ends with the separator, so a file name can be appended to it
    // directly.
    const QByteArray folder = kvero::AppendFolderSeparator(picked);
    settings_.SourceFolder = folder;
    sourceFolderLabel_->setFolder(folder);
    // Choosing the folder already shown reads it anew, so that new pages appear.
    if (fileList_->path() == folder)
        fileList_->refresh();
    else
        fileList_->setPath(folder);
    // Picking a source folder also moves the output folder there. Picking an output folder leaves
    // the source as it is.
    settings_.OutputFolder = folder;
    outputFolderLabel_->setFolder(folder);
    saveSettings();
}

void SiteMapWindow::chooseOutputFolder()
{
    takeOutputFolder(kvero::FolderDialogShow(this, settings_.OutputFolder));
}

void SiteMapWindow::takeOutputFolder(const QByteArray& picked)
{
    if (picked.isEmpty())
        return;
    settings_.OutputFolder = kvero::AppendFolderSeparator(picked);
    outputFolderLabel_->setFolder(settings_.OutputFolder);
    saveSettings();
}

// The Process button is disabled from its press to the end of the pass.
bool SiteMapWindow::runPending() const
{
    return !processButton_->isEnabled();
}

kvero::RunController::Job SiteMapWindow::runJob()
{
    // tell wraps a message as a job whose result only shows it, so a rejected press goes through
    // the same run path as a real one.
    const auto tell = [this](const kvero::ListingMessage& message) -> kvero::RunController::Job {
        return [this, message](const kvero::JobHost&) { return [this, message] { kvero::ShowMessage(this, message); }; };
    };
    // Both checks come before any state change, so a rejected name leaves settings_ and map.log
    // untouched; "out/map.htm" and ".." are rejected by the second.
    if (outputFileNameBox_->text().isEmpty()) return tell(kvero::ListingMessage(kNoOutputName));
    if (!IsSingleFileName(outputFileNameBox_->text())) return tell(kvero::ListingMessage(kNotOneFile));
    settings_.HeaderText = kvero::BoxText(headerBox_);
    settings_.FooterText = kvero::BoxText(footerBox_);
    settings_.OutputFileName = outputFileNameBox_->text();
    QString settingsError;
    // A failed save does not stop the run. Its reason travels into the job and ends up in the
    // final message.
    if (settingsKept_)
        SaveMapSettings(settings_, &settingsError);
    // The job captures copies of the selection and the settings at the press, so edits made while
    // it runs do not change it.
    return [this, pages = fileList_->selectedEntries(), settings = settings_, settingsError](const kvero::JobHost& host) {
        const SiteMap map = MakeSiteMap(pages, settings, host.steps.progress);
        // The map is made and its message built inside the job, with progress reported through
        // host. Only showing the message is left to the returned closure.
        return [this, message = SiteMapMessage(map, settingsError)] { kvero::ShowMessage(this, message); };
    };
}

void SiteMapWindow::closeEvent(QCloseEvent* event)
{
    // A run not yet under way ends with the window and writes nothing.
    runs_->abandon();
    QWidget::closeEvent(event);
}
