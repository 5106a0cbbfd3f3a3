/*
 * Main window of translit. It builds its controls, loads the stored settings into them and keeps
 * settings_ and the settings files in step with every edit. Text boxes store on losing the focus
 * through the event filter, while folder choices, the rename switch and Reset store at once. A
 * RunController runs the plan built from settings_ and shows the outcome. PreviewAndUndo previews
 * with the texts the boxes show at that moment.
 */
#include "translit_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "about_launcher.h"
#include "can_list_folder.h"
#include "carry_out_run.h"
#include "decode_folder_path.h"
#include "enter_presses_buttons.h"
#include "file_list.h"
#include "folder_dialog.h"
#include "folder_label.h"
#include "folder_paths.h"
#include "length_limit.h"
#include "letter_case.h"
#include "message_box.h"
#include "preview_and_undo.h"
#include "run_controller.h"
#include "settings_record.h"
#include "translit_plan.h"
#include "translit_run_message.h"
#include "translit_run_request.h"
#include "window_frame.h"

namespace {

QLabel* AddLabel(QWidget* parent, const QString& name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// 32767 is QLineEdit's own default maximum length, so boxes given no limit behave as unlimited
// ones.
QLineEdit* AddBox(QWidget* parent, const QString& name, const QString& text, int maxLength = 32767)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    box->setText(text);
    return box;
}

// A folder label chooses its folder on a click; its design-time tooltip
// explains that until a folder is chosen.
kvero::FolderLabel* AddFolderLabel(QWidget* parent, const QString& name, const QString& toolTip)
{
    auto* label = new kvero::FolderLabel(parent);
    label->setObjectName(name);
    label->setText(kvero::DefaultFolder());
    label->setToolTip(toolTip);
    return label;
}

// The last row is captioned for the space; every other row shows its key and kvero::LowerLetter of
// that key, joined by a comma.
QString RowCaption(int row)
{
    if (row == TranslitAlphabet::Rows - 1)
        return QStringLiteral("Пробел");
    const QChar key = TranslitAlphabet::key(row);
    return QString(key) + u',' + kvero::LowerLetter(key);
}

}  // namespace

TranslitWindow::TranslitWindow(QWidget* parent)
    : QWidget(parent, kvero::MainWindowFlags())
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Govelin v.2.5"));
    buildControls();
    kvero::EnterPressesButtons(this);
    adjustSize();
    kvero::CentreOnScreen(this);
    // Loading comes last because fillWindow writes into the boxes, labels and file list, which
    // must exist by then.
    loadSettings();
}

void TranslitWindow::buildControls()
{
    auto* grid = new QGridLayout(this);
    // SetFixedSize keeps the window at its layout's size, so it cannot be resized.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    // Folders, top left.
    auto* folders = new QGridLayout;
    folders->addWidget(AddLabel(this, QStringLiteral("Label4(1)"), QStringLiteral("Исходная папка")), 0, 0);
    sourceFolderLabel_ = AddFolderLabel(this, QStringLiteral("Label2"), QStringLiteral(" Щелчок - выбор исходной папки "));
    folders->addWidget(sourceFolderLabel_, 1, 0);
    folders->addWidget(AddLabel(this, QStringLiteral("Label4(0)"), QStringLiteral("Конечная папка")), 2, 0);
    outputFolderLabel_ = AddFolderLabel(this, QStringLiteral("Label8"), QStringLiteral(" Щелчок - выбор конечной папки "));
    folders->addWidget(outputFolderLabel_, 3, 0);
    renameCheck_ = new QCheckBox(QStringLiteral("Переименовать"), this);
    renameCheck_->setObjectName(QStringLiteral("Check1"));
    renameCheck_->setChecked(true);
    renameCheck_->setToolTip(QStringLiteral(" Переименовать исходные файлы "));
    folders->addWidget(renameCheck_, 4, 0);
    grid->addLayout(folders, 0, 0);

    // Alphabet, two columns: rows 0 to 16, then 17 to 33.
    auto* alphabet = new QGridLayout;
    // The boxes are sized to four wide letters, enough for the three-character replacements they
    // accept.
    const int boxWidth = fontMetrics().horizontalAdvance(QStringLiteral("WWWW"));
    const QStringList defaults = TranslitAlphabet::defaultReplacements();
    // Example with 34 rows: half is 17, so row 20 goes to grid row 3 in columns 2 and 3.
    constexpr int half = TranslitAlphabet::Rows / 2;
    for (int row = 0; row < TranslitAlphabet::Rows; ++row) {
        const int column = row < half ? 0 : 2;
        alphabet->addWidget(AddLabel(this, QStringLiteral("Label1(%1)").arg(row), RowCaption(row)),
                            row % half, column);
        QLineEdit* box = AddBox(this, QStringLiteral("Text1(%1)").arg(row), defaults.at(row), 3);
        box->setAlignment(Qt::AlignCenter);
        box->setFixedWidth(boxWidth);
        // The filter lets a focus-out of any alphabet box store the replacements.
        box->installEventFilter(this);
        alphabet->addWidget(box, row % half, column + 1);
        alphabetBoxes_.append(box);
    }
    grid->addLayout(alphabet, 1, 0);

    // Options, bottom left.
    auto* options = new QGridLayout;
    options->addWidget(AddLabel(this, QStringLiteral("Label7"), QStringLiteral("Папка на сайте")), 0, 0);
    siteFolderBox_ = AddBox(this, QStringLiteral("Text4"), TranslitSettings::DefaultSiteFolder());
    siteFolderBox_->setToolTip(QStringLiteral(" Путь к папке на сайте, где будут размещены документы "));
    options->addWidget(siteFolderBox_, 0, 1);
    options->addWidget(AddLabel(this, QStringLiteral("Label3"), QStringLiteral("Количество символов")), 1, 0);
    // A maximum length of 2 allows length limits up to 99.
    lengthLimitBox_ = AddBox(this, QStringLiteral("Text2"), QString::number(TranslitSettings::DefaultLengthLimit), 2);
    lengthLimitBox_->setAlignment(Qt::AlignCenter);
    lengthLimitBox_->setFixedWidth(boxWidth);
    lengthLimitBox_->setToolTip(QStringLiteral(" Ограничение количества символов в конечном имени файла "));
    options->addWidget(lengthLimitBox_, 1, 1, Qt::AlignLeft);
    grid->addLayout(options, 2, 0);

    // Buttons, bottom left, from left to right.
    auto* buttons = new QHBoxLayout;
    resetButton_ = new QPushButton(QStringLiteral("Сброс"), this);
    resetButton_->setObjectName(QStringLiteral("Command3"));
    resetButton_->setToolTip(QStringLiteral(
        " Восстановить исходное соответствие алфавитов, содержимое \"Папка на сайте\" и \"Префикс-код\" "));
    auto* command2 = new QPushButton(QStringLiteral("Помощь"), this);
    command2->setObjectName(QStringLiteral("Command2"));
    // The launcher is parented to the window and tied to the Help button; no pointer to it is
    // kept.
    new kvero::AboutLauncher(QStringLiteral("translit"), this, command2);
    processButton_ = new QPushButton(QStringLiteral("Обработать"), this);
    processButton_->setObjectName(QStringLiteral("Command1"));
    buttons->addWidget(resetButton_);
    buttons->addWidget(command2);
    buttons->addWidget(processButton_);
    grid->addLayout(buttons, 3, 0);

    // Files, right.
    grid->addWidget(AddLabel(this, QStringLiteral("Label6"), QStringLiteral("Содержимое исходной папки")), 0, 1,
                    Qt::AlignBottom);
    fileList_ = new kvero::FileList(this);
    fileList_->setToolTip(QStringLiteral(" Выберите файлы, которые надо обработать. Двойной щелчок - выбор "
                                      "всех файлов. Можно использовать клавиши CTRL или SHIFT "));
    fileList_->setFixedWidth(320);
    grid->addWidget(fileList_, 1, 1);

    // Prefix code, bottom right.
    grid->addWidget(AddLabel(this, QStringLiteral("Label5"), QStringLiteral("Префикс-код к списку файлов")), 2, 1,
                    Qt::AlignBottom);
    prefixCodeBox_ = AddBox(this, QStringLiteral("Text3"), TranslitSettings::DefaultPrefixCode());
    prefixCodeBox_->setToolTip(QStringLiteral(" Объяснение смотрите в разделе \"Помощь\" "));
    grid->addWidget(prefixCodeBox_, 3, 1);

    // These boxes also store their text on focus-out through eventFilter.
    for (QLineEdit* box : {lengthLimitBox_, prefixCodeBox_, siteFolderBox_})
        box->installEventFilter(this);
    connect(sourceFolderLabel_, &kvero::FolderLabel::clicked, this, &TranslitWindow::chooseSourceFolder);
    connect(outputFolderLabel_, &kvero::FolderLabel::clicked, this, &TranslitWindow::chooseOutputFolder);
    kvero::AcceptFolderDrops(this, *this, sourceFolderLabel_, outputFolderLabel_);
    // The rename switch is stored and written as soon as it is clicked.
    connect(renameCheck_, &QCheckBox::clicked, this, [this](bool checked) {
        settings_.renameFlag = checked ? 1 : 0;
        Zapis(settings_);
    });
    connect(resetButton_, &QPushButton::clicked, this, &TranslitWindow::resetAlphabet);
    // runJob reads settings_, not the boxes, so typed text reaches a run only through takeRun or a
    // focus-out.
    runs_ = new kvero::RunController(this, processButton_, fileList_, kvero::MessageIcon::Information,
                                     {[this] { takeRun(); }, [this] { return runJob(); }});
    // The preview gets the live box texts through previewJob, the stored source folder and the run
    // controller.
    previewAndUndo_ = new kvero::PreviewAndUndo(
        this, fileList_,
        {QStringLiteral("translit"), kvero::MessageIcon::Information, [this](const auto& selection) { return previewJob(selection); },
         [this] { return settings_.sourceFolder; }, runs_});
}

void TranslitWindow::loadSettings()
{
    // A number that cannot be read stops the reading: the fields after it
    // keep their defaults, as the window shows them before loading, and the
    // files stay as they are until the next save.
    using kvero::SettingsState;
    // Whatever the state, settings_ takes the values read, which are defaults for any field not
    // reached.
    const kvero::LoadedSettings<TranslitSettings> read = ReadTranslitSettings();
    settings_ = read.values;
    // Files that are not ours to read are neither rewritten now nor ever
    // replaced (Zapis refuses); one that holds something else stays until
    // the user changes a setting.
    if (read.state == SettingsState::Unusable || read.state == SettingsState::Foreign) {
        if (read.state == SettingsState::Unusable)
            kvero::ShowMessage(this, kvero::UnusableSettingsText(read.unusablePath), kvero::MessageIcon::Information);
        fillWindow();
        return;
    }
    // A source folder that can no longer be listed resets every setting to the defaults, not just
    // the folders, and writes them back.
    if (read.state == SettingsState::Missing || read.state == SettingsState::Damaged ||
        !kvero::CanListFolder(settings_.sourceFolder)) {
        settings_ = TranslitSettings::Defaults();
        Zapis(settings_);
    }
    fillWindow();
}

void TranslitWindow::fillWindow()
{
    for (int row = 0; row < TranslitAlphabet::Rows; ++row)
        alphabetBoxes_[row]->setText(settings_.alphabet.replacements.at(row));
    sourceFolderLabel_->setText(kvero::DecodeFolderPath(settings_.sourceFolder));
    outputFolderLabel_->setText(kvero::DecodeFolderPath(settings_.outputFolder));
    // Sets and shows or hides the rename switch from the loaded flag and folders.
    alignCheck1();
    // Tooltips show the folder paths only once a folder other than the default is set; otherwise
    // the click hints from buildControls stay.
    if (settings_.sourceFolder != kvero::DefaultFolder()) {
        sourceFolderLabel_->setToolTip(sourceFolderLabel_->text());
        outputFolderLabel_->setToolTip(outputFolderLabel_->text());
    }
    fileList_->setPath(settings_.sourceFolder);
    lengthLimitBox_->setText(QString::number(settings_.lengthLimit));
    prefixCodeBox_->setText(settings_.prefixCode);
    siteFolderBox_->setText(settings_.siteFolder);
}

void TranslitWindow::showFolders()
{
    sourceFolderLabel_->setFolder(settings_.sourceFolder);
    outputFolderLabel_->setFolder(settings_.outputFolder);
}

// The rename switch follows the stored flag and exists only while the files
// stay in their own folder.
void TranslitWindow::alignCheck1()
{
    renameCheck_->setChecked(settings_.renameFlag == 1);
    renameCheck_->setVisible(settings_.outputFolder == settings_.sourceFolder);
}

void TranslitWindow::chooseSourceFolder()
{
    takeSourceFolder(kvero::FolderDialogShow(this, settings_.sourceFolder));
}

// An empty answer changes no setting, but the switch is still realigned and a preview is still
// scheduled.
void TranslitWindow::takeSourceFolder(const QByteArray& answer)
{
    if (!answer.isEmpty()) {
        // Choosing a source folder also makes it the output folder, so the rename switch shows
        // again.
        settings_.sourceFolder = kvero::AppendFolderSeparator(answer);
        settings_.outputFolder = settings_.sourceFolder;
        showFolders();
        fileList_->setPath(settings_.sourceFolder);
        Zapis(settings_);
    }
    alignCheck1();
    previewAndUndo_->schedulePreview();
}

void TranslitWindow::chooseOutputFolder()
{
    takeOutputFolder(kvero::FolderDialogShow(this, settings_.outputFolder));
}

void TranslitWindow::takeOutputFolder(const QByteArray& answer)
{
    if (!answer.isEmpty()) {
        settings_.outputFolder = kvero::AppendFolderSeparator(answer);
        showFolders();
        Zapis(settings_);
    }
    alignCheck1();
    previewAndUndo_->schedulePreview();
}

// The Process button is disabled from its press to the end of the pass.
bool TranslitWindow::runPending() const
{
    // The button's disabled state stands in for a pending run, so nothing else needs to track it.
    return !processButton_->isEnabled();
}

void TranslitWindow::resetAlphabet()
{
    // Reset covers the replacements, prefix code and site folder; the folders, the rename flag and
    // the length limit keep their values.
    Sbros(settings_);
    for (int row = 0; row < TranslitAlphabet::Rows; ++row)
        alphabetBoxes_[row]->setText(settings_.alphabet.replacements.at(row));
    settings_.prefixCode = TranslitSettings::DefaultPrefixCode();
    settings_.siteFolder = TranslitSettings::DefaultSiteFolder();
    prefixCodeBox_->setText(settings_.prefixCode);
    siteFolderBox_->setText(settings_.siteFolder);
    Zapis(settings_);
}

void TranslitWindow::takeRun()
{
    // A click moves the focus out of the box being typed in, and so stores
    // it; a press through the keyboard or a screen reader may not: the run
    // takes what the boxes show, as the preview does.
    settings_ = boxSettings();
    Zapis(settings_);
}

// Any alphabet box stores all rows at once, so boxSettings passes only the first one; a box not
// listed here stores nothing.
void TranslitWindow::takeBox(TranslitSettings& settings, QObject* box) const
{
    if (alphabetBoxes_.contains(box)) {
        for (int row = 0; row < TranslitAlphabet::Rows; ++row)
            settings.alphabet.replacements[row] = alphabetBoxes_[row]->text();
    } else if (box == lengthLimitBox_) {
        // The limit is taken through ReadLengthLimit rather than a plain number conversion.
        settings.lengthLimit = ReadLengthLimit(lengthLimitBox_->text());
    } else if (box == prefixCodeBox_) {
        settings.prefixCode = prefixCodeBox_->text();
    } else if (box == siteFolderBox_) {
        settings.siteFolder = siteFolderBox_->text();
    }
}

TranslitSettings TranslitWindow::boxSettings() const
{
    // Starts from settings_, so the folders and the rename flag stay as stored.
    TranslitSettings settings = settings_;
    for (QObject* box : {alphabetBoxes_.first(), static_cast<QLineEdit*>(lengthLimitBox_), prefixCodeBox_, siteFolderBox_})
        takeBox(settings, box);
    return settings;
}

TranslitPlanInput TranslitWindow::planInput(bool live) const
{
    // In both cases the rename switch comes from the check box, not the stored flag, and
    // withTargetNames keeps its default of true.
    const TranslitSettings settings = live ? boxSettings() : settings_;
    return {settings.sourceFolder, settings.outputFolder, renameCheck_->isChecked(), settings.alphabet,
            settings.lengthLimit,  settings.prefixCode,   settings.siteFolder};
}

kvero::RunController::Job TranslitWindow::runJob()
{
    // The request is built from the selection and settings_ when runJob is called. CarryOutRun
    // runs only when the controller invokes the job with its host, and the closure it returns
    // shows the outcome message.
    return [this, request = TranslitRunRequest(fileList_->selectedEntries(), planInput(false))](const kvero::JobHost& host) {
        return [this, outcome = kvero::CarryOutRun(request, host.steps)] {
            kvero::ShowMessage(this, TranslitRunMessage(outcome), kvero::MessageIcon::Information);
        };
    };
}

kvero::PreviewJob TranslitWindow::previewJob(const QList<kvero::SelectedFile>& selection) const
{
    // Captures the selection and a copy of the live settings, so the job does not read the window
    // when it runs.
    return [selection, input = planInput(true)] {
        TranslitPlan plan = PlanTranslitRun(selection, input);
        kvero::PreviewContent content;
        content.plan = std::move(plan.run);
        content.linesCaption = kLinkListName;
        content.lines = std::move(plan.linkLines);
        return content;
    };
}

bool TranslitWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Each focus-out of a filtered box stores that box into settings_ and writes both files; the
    // event is then passed on unchanged.
    if (event->type() == QEvent::FocusOut) {
        takeBox(settings_, watched);
        Zapis(settings_);
    }
    return QWidget::eventFilter(watched, event);
}

void TranslitWindow::closeEvent(QCloseEvent* event)
{
    // The run controller's abandon is called before the settings are written a last time and the
    // preview is closed.
    runs_->abandon();
    Zapis(settings_);
    previewAndUndo_->closePreview();
    event->accept();
}
