/*
 * Builds the renamer's main window on a fixed layout in twips. Radio buttons choose an operation,
 * and the choice shows that operation's panels and resizes the window. Beside them sit the source
 * and output folders with the watch mode, and the file list. Settings are read once at start-up
 * and written again on each folder choice, at the Process click and on close. The three
 * dictionaries live in hidden editors, with normalised copies in settings_. A run has two stages.
 * At the click, takeRun freezes the texts and starts planning the run into plannedRun_. Then the
 * job from runJob waits for that plan, carries it out, and hands back an Ending that shows the
 * messages. The preview instead plans from the live controls through planInput(false).
 */
#include "renamer_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <utility>

#include "about_launcher.h"
#include "can_list_folder.h"
#include "box_text.h"
#include "carry_out_run.h"
#include "editor_line_ends.h"
#include "enter_presses_buttons.h"
#include "extension_panel.h"
#include "file_list.h"
#include "decode_folder_path.h"
#include "folder_dialog.h"
#include "folder_label.h"
#include "folder_paths.h"
#include "insert_replace_panel.h"
#include "letter_case_panels.h"
#include "message_box.h"
#include "normalise_dictionary_text.h"
#include "panel_area.h"
#include "preview_and_undo.h"
#include "rename_run_messages.h"
#include "settings_record.h"
#include "settings_window.h"
#include "song_list_panel.h"
#include "track_numbers_panel.h"
#include "translit_panel.h"
#include "twips.h"
#include "write_order.h"

namespace {

const QString kNoSearchText = QStringLiteral("      Не введён заменяемый текст     ");
const QString kSongListDone = QStringLiteral(
    "      Результат сортировки выведен в окне программы, а также скопирован в Буфер обмена     ");
const QString kCannotSave =
    QStringLiteral("Для сохранения результатов Вам необходимы права администратора");
const QString kSecurityTitle = QStringLiteral(" Оповещение системы безопасности Windows");
const QString kChooseFolder = QStringLiteral(" Щелчёк - выбор папки ");
const QString kWatchOn =
    QStringLiteral(" Включён режим слежения за изменением исходной папки ");
const QString kWatchOff =
    QStringLiteral(" Выключен режим слежения за изменением исходной папки ");

// Layout constants in twips. The left column holds the operation choice, the folders and the
// buttons, and the right column holds the file list.
constexpr int kWindowWidth = 8460;
constexpr int kLeftColumn = 120;
constexpr int kLeftWidth = kPanelWidth;
constexpr int kRightColumn = 5040;
constexpr int kRightWidth = 3300;
constexpr int kFileListTop = 240;

// Height of File1, top of the button row Frame3 and height of the window, in twips.
struct OperationLayout {
    int fileListHeight;
    int buttonRowTop;
    int windowHeight;
};

// Replace needs more room than the other insert kinds: it gives a file list 3930 tall in a window
// 4695 tall, against 3540 and 4305 for the others. ChangeExtension and TranslitConversion break
// out of the switch to the smallest layout at the end.
OperationLayout LayoutOf(RenameOperation operation, InsertKind kind)
{
    switch (operation) {
    case RenameOperation::InsertReplace:
        return kind == InsertKind::Replace ? OperationLayout{3930, 3780, 4695}
                                           : OperationLayout{3540, 3300, 4305};
    case RenameOperation::LetterCase:
    case RenameOperation::SongList:
        return {4320, 4155, 5070};
    case RenameOperation::TrackNumbers:
        return {3345, 3150, 4110};
    case RenameOperation::ChangeExtension:
    case RenameOperation::TranslitConversion:
        break;
    }
    return {2955, 2790, 3705};
}

kvero::FolderLabel* FolderBox(QWidget* window, const QString& name)
{
    // The label is owned by `window` through its Qt parent. The sunken panel frame marks it as
    // something to click.
    auto* label = new kvero::FolderLabel(window);
    label->setObjectName(name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return label;
}

// Used only at start-up, where the tooltip is set as well. Later folder choices go through
// FolderLabel::setFolder.
void ShowFolder(QLabel* label, const QByteArray& folder, const QString& toolTip)
{
    label->setText(kvero::DecodeFolderPath(folder));
    label->setToolTip(toolTip);
}

// Keeps `field` at the id of the button last chosen in `group`, however it was chosen.
template <typename Choice>
void StoreChoice(QButtonGroup* group, QObject* receiver, Choice& field)
{
    // The lambda holds `field` by reference, and here every field is a member of options_ with
    // `this` as the receiver, so the connection ends with the window. Only the button being
    // checked stores its id, so the unchecking of the previous button changes nothing. The button
    // ids must equal the values of Choice.
    QObject::connect(group, &QButtonGroup::idToggled, receiver, [&field](int id, bool checked) {
        if (checked)
            field = static_cast<Choice>(id);
    });
}

}  // namespace

// The order of the steps matters. The small font is set before the controls are built so that they
// inherit it. showOperationLayout fixes the size before the window is centred. The settings are
// loaded before the folders are shown and the file list is pointed at the source folder.
RenamerWindow::RenamerWindow(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("     KVERO Renamer v.2.6"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The fixed layout is drawn for a small dialog font.
    QFont smallFont = font();
    smallFont.setPointSize(8);
    setFont(smallFont);
    buildControls();
    kvero::EnterPressesButtons(this);
    showOperationLayout();
    loadSettings();
    // The initial folder text comes from the settings loaded just above.
    ShowFolder(sourceFolderLabel_, settings_.sourceFolder, kChooseFolder);
    ShowFolder(outputFolderLabel_, settings_.outputFolder, kChooseFolder);
    showOutputControls();
    showWatchMode();
    fileList_->setPath(settings_.sourceFolder);
    kvero::AcceptFolderDrops(this, *this, sourceFolderLabel_, outputFolderLabel_);
    // Centring is skipped when there is no primary screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

RenamerWindow::~RenamerWindow() = default;

void RenamerWindow::buildControls()
{
    // Button i gets id i, which is cast to RenameOperation, so the captions must follow that
    // enum's order.
    static const char* const operationCaptions[kOperationCount] = {
        "Вставка или замена текста в именах файлов", "Смена регистра букв в именах файлов",
        "Работа с номерами треков аудиофайлов",      "Сменить расширение файлов",
        "Translit <-> Русский",                      "Создание списка песен"};
    operationGroup_ = new QButtonGroup(this);
    for (int i = 0; i < kOperationCount; ++i) {
        auto* button = new QRadioButton(QString::fromUtf8(operationCaptions[i]), this);
        button->setObjectName(QStringLiteral("Option2(%1)").arg(i));
        // The buttons are stacked 225 twips apart from a top of 30, so button 5 sits at 30 + 225 ×
        // 5 = 1155.
        PlaceInTwips(button, kLeftColumn, 30 + 225 * i, kLeftWidth, 225);
        operationGroup_->addButton(button, i);
    }
    // Ids 3 and 4 are the ChangeExtension and TranslitConversion buttons, going by the caption
    // order.
    operationGroup_->button(3)->setToolTip(
        QStringLiteral(" Сменить расширение выделенных файлов. Например, все выделенные файлы "
                       "сделать с расширением \".doc\" "));
    operationGroup_->button(4)->setToolTip(
        QStringLiteral(" Перевести имя файла с Translit на русский или наоборот "));
    // The button is checked before the connect, so this first check does not reach
    // chooseOperation.
    operationGroup_->button(0)->setChecked(true);
    connect(operationGroup_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            chooseOperation(static_cast<RenameOperation>(id));
    });

    auto* label1 = new QLabel(QStringLiteral("Исходная папка"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    PlaceInTwips(label1, kLeftColumn, 1395, kLeftWidth, 195);
    sourceFolderLabel_ = FolderBox(this, QStringLiteral("Label2"));
    PlaceInTwips(sourceFolderLabel_, kLeftColumn, 1590, kLeftWidth, 285);
    outputFolderCaption_ = new QLabel(QStringLiteral("Выходная папка"), this);
    outputFolderCaption_->setObjectName(QStringLiteral("Label4"));
    PlaceInTwips(outputFolderCaption_, kLeftColumn, 1905, 1600, 195);
    deleteSourcesCheck_ = new QCheckBox(QStringLiteral("Удалить исходные файлы"), this);
    deleteSourcesCheck_->setObjectName(QStringLiteral("Check1"));
    // The checkbox shares the output caption's row, to its right.
    PlaceInTwips(deleteSourcesCheck_, 1800, 1875, kLeftWidth - 1680, 240);
    watchModeLabel_ = FolderBox(this, QStringLiteral("Label11"));
    // The watch-mode square sits left of the output folder box, which is shifted right by 210
    // twips to make room for it.
    PlaceInTwips(watchModeLabel_, kLeftColumn, 2100, 150, 285);
    outputFolderLabel_ = FolderBox(this, QStringLiteral("Label3"));
    PlaceInTwips(outputFolderLabel_, kLeftColumn + 210, 2100, kLeftWidth - 210, 285);
    connect(sourceFolderLabel_, &kvero::FolderLabel::clicked, this, &RenamerWindow::chooseSourceFolder);
    connect(outputFolderLabel_, &kvero::FolderLabel::clicked, this, &RenamerWindow::chooseOutputFolder);
    connect(watchModeLabel_, &kvero::FolderLabel::clicked, this, &RenamerWindow::switchWatchMode);

    insertReplace_ = new InsertReplacePanel(this);
    // The insert kind changes the layout height, so the window is laid out again.
    connect(insertReplace_, &InsertReplacePanel::kindChosen, this, [this](InsertKind kind) {
        options_.insertKind = kind;
        showOperationLayout();
        helpButton_->setFocus();
    });
    const LetterCasePanels letterCase = BuildLetterCasePanels(this);
    artistDictionaryCheck_ = letterCase.artistDictionary;
    songDictionaryCheck_ = letterCase.songDictionary;
    StoreChoice(letterCase.artistStyles, this, options_.artistStyle);
    StoreChoice(letterCase.titleStyles, this, options_.titleStyle);
    trackNumbers_ = new TrackNumbersPanel(this);
    connect(trackNumbers_, &TrackNumbersPanel::modeChosen, this,
            [this](kvero::TrackMode mode) { options_.trackMode = mode; });
    const ExtensionPanel extension = BuildExtensionPanel(this);
    extensionBox_ = extension.extension;
    const TranslitPanel translit = BuildTranslitPanel(this);
    toCyrillicOption_ = translit.toCyrillic;
    translatorDictionaryCheck_ = translit.dictionary;
    const SongListPanel songList = BuildSongListPanel(this);
    StoreChoice(songList.keys, this, options_.songListKey);
    songListBox_ = songList.list;
    // panels_ is indexed by the RenameOperation value. LetterCase shows two widgets at once.
    panels_ = {QList<QWidget*>{insertReplace_},
               QList<QWidget*>{letterCase.artist, letterCase.title},
               {trackNumbers_},
               {extension.frame},
               {translit.frame},
               {songList.frame}};

    // Hidden editors that hold the dictionaries, indexed in the order of the Dictionary enum:
    // Artist, Song, Translator.
    static const char* const holderNames[] = {"Text8", "Text11", "Text12"};
    for (size_t i = 0; i < dictionaryHolders_.size(); ++i) {
        dictionaryHolders_[i] = new QPlainTextEdit(this);
        dictionaryHolders_[i]->setObjectName(QString::fromLatin1(holderNames[i]));
        dictionaryHolders_[i]->hide();
    }

    buttonRow_ = new QWidget(this);
    buttonRow_->setObjectName(QStringLiteral("Frame3"));
    processButton_ = new QPushButton(QStringLiteral("Обработать"), buttonRow_);
    helpButton_ = new QPushButton(QStringLiteral("Помощь"), buttonRow_);
    settingsButton_ = new QPushButton(QStringLiteral("Настройка"), buttonRow_);
    processButton_->setObjectName(QStringLiteral("Command2"));
    helpButton_->setObjectName(QStringLiteral("Command3"));
    settingsButton_->setObjectName(QStringLiteral("Command4"));
    helpButton_->setToolTip(QStringLiteral(" Кнопка для особо одарённых интеллектом "));
    new kvero::AboutLauncher(QStringLiteral("rename"), this, helpButton_);
    // Three buttons 1560 twips wide, with 60-twip gaps between them.
    PlaceInTwips(processButton_, 0, 0, 1560, 375);
    PlaceInTwips(helpButton_, 1620, 0, 1560, 375);
    PlaceInTwips(settingsButton_, 3240, 0, 1560, 375);
    connect(settingsButton_, &QPushButton::clicked, this, &RenamerWindow::openSettingsWindow);

    auto* label7 = new QLabel(QStringLiteral("Содержимое исходной папки"), this);
    label7->setObjectName(QStringLiteral("Label7"));
    PlaceInTwips(label7, kRightColumn, 30, kRightWidth, 195);
    fileList_ = new kvero::FileList(this);
    fileList_->setObjectName(QStringLiteral("File1"));
    fileList_->setToolTip(QStringLiteral(
        " Выберите файлы, которые надо обработать. Двойной клик - выделить все файлы. "));
    // Wherever the list's path moves, it is set back to the source folder held in settings_.
    connect(fileList_, &kvero::FileList::pathChanged, this,
            [this] { fileList_->setPath(settings_.sourceFolder); });

    // takeRun runs at the click, and runJob supplies the work for the pass.
    runs_ = new kvero::RunController(this, processButton_, fileList_, kvero::MessageIcon::None,
                                     {[this] { takeRun(); }, [this] { return runJob(); }});

    // Made last: its panels and editors bear names that the main window's own
    // controls bear too, and a search by name must meet the main window's first.
    settingsWindow_ = new kvero::SettingsWindow(
        {artistDictionaryCheck_, songDictionaryCheck_, translatorDictionaryCheck_, settingsButton_}, this);
    settingsWindow_->setFont(font());  // a window of its own does not inherit it
    // Edited texts go only into the holders. The copies in settings_ follow at the next
    // normaliseDictionaries.
    connect(settingsWindow_, &kvero::SettingsWindow::unloaded, this,
            [this](const kvero::DictionaryTexts& texts) {
                setDictionaryText(Dictionary::Artist, texts.artist);
                setDictionaryText(Dictionary::Song, texts.song);
                setDictionaryText(Dictionary::Translator, texts.translator);
            });
    // The preview gets the job maker, a getter for the current source folder and the run
    // controller.
    previewAndUndo_ = new kvero::PreviewAndUndo(
        this, fileList_,
        {QStringLiteral("rename"), kvero::MessageIcon::None, [this](const auto& selection) { return previewJob(selection); },
         [this] { return settings_.sourceFolder; }, runs_});
}

QString RenamerWindow::dictionaryText(Dictionary which) const
{
    return kvero::BoxText(dictionaryHolders_[static_cast<size_t>(which)]);
}

void RenamerWindow::setDictionaryText(Dictionary which, const QString& text)
{
    // The texts are kept with CR LF and converted to the editor's line ends only inside the
    // holder.
    dictionaryHolders_[static_cast<size_t>(which)]->setPlainText(kvero::ToEditorLineEnds(text));
}

// Reads rename.log, writing the default record where there is none. A file
// that is there but cannot be read whole is left as it is until the user
// changes something, and what could be read from it is used. One that is
// not a regular file of ours is never touched, and the user is told once.
void RenamerWindow::loadSettings()
{
    settingsPath_ = RenamerSettingsPath();
    const kvero::LoadedSettings<RenamerSettings> read = ReadRenamerSettings(settingsPath_);
    settings_ = read.values;
    // Marking the user as told here keeps saveSettings from showing a second message.
    if (read.state == kvero::SettingsState::Unusable) {
        toldCannotSave_ = true;
        kvero::ShowMessage(this, kvero::UnusableSettingsText(read.unusablePath));
    }
    // Only a fully read file counts as holding settings. A Damaged file is not rewritten here.
    bool fileHoldsSettings = read.state == kvero::SettingsState::Read;
    // A missing file gets the default record. The file holds settings only if that write succeeds.
    if (read.state == kvero::SettingsState::Missing)
        fileHoldsSettings = saveSettings();
    // An unlistable source folder sends both folders back to the default. The change is written
    // only when the file held a complete record of ours, so any other file is left as it was.
    if (!kvero::CanListFolder(settings_.sourceFolder)) {
        settings_.sourceFolder = kvero::DefaultFolder();
        settings_.outputFolder = settings_.sourceFolder;
        if (fileHoldsSettings)
            saveSettings();
    }
    setDictionaryText(Dictionary::Artist, settings_.artistDictionary);
    setDictionaryText(Dictionary::Song, settings_.songDictionary);
    setDictionaryText(Dictionary::Translator, settings_.translatorDictionary);
}

// Writes the folders and the saved dictionary copies. A failure is told once
// per start: the user cannot do anything about it at every write.
bool RenamerWindow::saveSettings()
{
    if (WriteRenamerSettings(settingsPath_, settings_))
        return true;
    // After the first failure, or an unusable file found at start-up, every later failure is
    // silent.
    if (!toldCannotSave_) {
        toldCannotSave_ = true;
        kvero::ShowMessage(this, kCannotSave, kvero::MessageIcon::None, kSecurityTitle);
    }
    return false;
}

// Each holder's text is normalised and written both into its copy in settings_ and back into the
// holder, so what is saved matches what the settings window shows. Index i is cast to Dictionary,
// which relies on the two orders matching.
void RenamerWindow::normaliseDictionaries()
{
    const std::array<QString*, 3> copies = {&settings_.artistDictionary, &settings_.songDictionary,
                                            &settings_.translatorDictionary};
    for (size_t i = 0; i < copies.size(); ++i) {
        const auto which = static_cast<Dictionary>(i);
        *copies[i] = NormaliseDictionaryText(dictionaryText(which));
        setDictionaryText(which, *copies[i]);
    }
}

void RenamerWindow::closeEvent(QCloseEvent* event)
{
    // The pending run is abandoned first. The dictionaries are then normalised before the save, so
    // the file gets the final texts.
    runs_->abandon();
    normaliseDictionaries();
    saveSettings();
    previewAndUndo_->closePreview();
    // Hands its texts back to the holders only now, after the write.
    settingsWindow_->close();
    QWidget::closeEvent(event);
}

void RenamerWindow::chooseOperation(RenameOperation operation)
{
    options_.operation = operation;
    showOperationLayout();
    showOutputControls();
}

void RenamerWindow::showOperationLayout()
{
    const auto chosen = static_cast<size_t>(options_.operation);
    for (size_t i = 0; i < panels_.size(); ++i) {
        for (QWidget* panel : panels_[i])
            panel->setVisible(i == chosen);
    }
    switch (options_.operation) {
    case RenameOperation::LetterCase:
        // For LetterCase, the button is enabled only when a dictionary check is ticked, as the
        // checks stand at this call.
        settingsButton_->setEnabled(artistDictionaryCheck_->isChecked() || songDictionaryCheck_->isChecked());
        break;
    case RenameOperation::TranslitConversion:
        settingsButton_->setEnabled(true);
        break;
    default:
        settingsButton_->setEnabled(false);
    }
    const OperationLayout layout = LayoutOf(options_.operation, options_.insertKind);
    PlaceInTwips(fileList_, kRightColumn, kFileListTop, kRightWidth, layout.fileListHeight);
    PlaceInTwips(buttonRow_, kLeftColumn, layout.buttonRowTop, kLeftWidth, 375);
    // setFixedSize excludes the frame, so the caption and borders are taken off the layout's
    // window height. TrackNumbers, for example, gets 4110 minus kCaptionAndBordersTwips.
    setFixedSize(TwipsToPixels(kWindowWidth),
                 TwipsToPixels(layout.windowHeight - kCaptionAndBordersTwips));
}

// The output-folder controls are of no use to the song list. Otherwise
// "Удалить исходные файлы" is offered only when the files would leave their folder.
void RenamerWindow::showOutputControls()
{
    const bool songList = options_.operation == RenameOperation::SongList;
    outputFolderLabel_->setHidden(songList);
    outputFolderCaption_->setHidden(songList);
    watchModeLabel_->setHidden(songList);
    // With the output folder equal to the source folder, the checkbox stays hidden.
    deleteSourcesCheck_->setHidden(songList || settings_.outputFolder == settings_.sourceFolder);
}

void RenamerWindow::chooseSourceFolder()
{
    takeSourceFolder(kvero::FolderDialogShow(this, settings_.sourceFolder));
}

void RenamerWindow::takeSourceFolder(const QByteArray& picked)
{
    // An empty pick means the dialog was cancelled, and nothing changes.
    if (picked.isEmpty())
        return;
    settings_.sourceFolder = kvero::AppendFolderSeparator(picked);
    sourceFolderLabel_->setFolder(settings_.sourceFolder);
    // In watch mode the output folder follows the source folder.
    if (watchMode_) {
        settings_.outputFolder = settings_.sourceFolder;
        outputFolderLabel_->setFolder(settings_.outputFolder);
    }
    fileList_->setPath(settings_.sourceFolder);
    // The save comes after both folders are updated. showOutputControls follows because the
    // checkbox depends on whether the folders are equal, and the preview is rescheduled last.
    saveSettings();
    showOutputControls();
    previewAndUndo_->schedulePreview();
}

void RenamerWindow::chooseOutputFolder()
{
    takeOutputFolder(kvero::FolderDialogShow(this, settings_.outputFolder));
}

void RenamerWindow::takeOutputFolder(const QByteArray& picked)
{
    // An empty pick changes nothing. An output choice leaves the watch mode and the source folder
    // as they are.
    if (picked.isEmpty())
        return;
    settings_.outputFolder = kvero::AppendFolderSeparator(picked);
    outputFolderLabel_->setFolder(settings_.outputFolder);
    saveSettings();
    showOutputControls();
    previewAndUndo_->schedulePreview();
}

// The Process button is disabled from its press to the end of the pass.
bool RenamerWindow::runPending() const
{
    return !processButton_->isEnabled();
}

void RenamerWindow::switchWatchMode()
{
    watchMode_ = !watchMode_;
    showWatchMode();
}

void RenamerWindow::showWatchMode()
{
    QPalette palette = watchModeLabel_->palette();
    // The square is green when watch mode is on and red when it is off, and the tooltip says
    // which.
    palette.setColor(QPalette::Window, watchMode_ ? QColor(0, 128, 0) : QColor(192, 0, 0));
    watchModeLabel_->setPalette(palette);
    watchModeLabel_->setToolTip(watchMode_ ? kWatchOn : kWatchOff);
    // Screen readers get the same words as the tooltip, without its padding spaces.
    watchModeLabel_->setAccessibleName(watchModeLabel_->toolTip().trimmed());
}

// "Настройка" is enabled only for the two operations that have dictionaries.
void RenamerWindow::openSettingsWindow()
{
    // The texts come from the holders rather than settings_, so unsaved edits appear too. Any
    // other operation opens nothing.
    const kvero::DictionaryTexts texts{dictionaryText(Dictionary::Artist),
                                       dictionaryText(Dictionary::Song),
                                       dictionaryText(Dictionary::Translator)};
    if (options_.operation == RenameOperation::LetterCase)
        settingsWindow_->showForLetterCase(texts);
    else if (options_.operation == RenameOperation::TranslitConversion)
        settingsWindow_->showForTranslit(texts);
}

RenamePlanInput RenamerWindow::planInput(bool atClick) const
{
    // At the click, each dictionary is the copy that takeRun normalised into settings_. Otherwise
    // the holder's text is normalised again at every call.
    const auto dictionary = [&](Dictionary which, const QString& takenAtClick) {
        return atClick ? takenAtClick : NormaliseDictionaryText(dictionaryText(which));
    };
    RenamePlanInput input;
    input.options = options_;
    input.searchText = atClick ? searchText_ : insertReplace_->searchText();
    input.insertText = atClick ? insertText_ : insertReplace_->insertText();
    // Even at the click, the checks, track texts, extension and direction are read live from the
    // controls. Only the search and insert texts and the dictionaries are frozen.
    input.letterCase.useArtistDictionary = artistDictionaryCheck_->isChecked();
    input.letterCase.useSongDictionary = songDictionaryCheck_->isChecked();
    input.letterCase.artistDictionary = dictionary(Dictionary::Artist, settings_.artistDictionary);
    input.letterCase.songDictionary = dictionary(Dictionary::Song, settings_.songDictionary);
    input.trackTexts = trackNumbers_->texts();
    input.newExtension = extensionBox_->text();
    input.translitDirection = toCyrillicOption_->isChecked() ? kvero::TranslitDirection::LatinToCyrillic
                                                    : kvero::TranslitDirection::CyrillicToLatin;
    input.useTranslatorDictionary = translatorDictionaryCheck_->isChecked();
    input.translatorDictionary = dictionary(Dictionary::Translator, settings_.translatorDictionary);
    input.sourceFolder = settings_.sourceFolder;
    input.outputFolder = settings_.outputFolder;
    input.deleteSources = deleteSourcesCheck_->isChecked();
    return input;
}

RenamePlanInput RenamerWindow::runPlanInput() const
{
    RenamePlanInput input = planInput(true);
    input.withTargetNames = false;  // the write-out finds them
    return input;
}

// The selection and the input are taken now, on the window thread, so planning never touches a
// widget.
std::future<RenamePlan> RenamerWindow::planRunAhead() const
{
    // Made in place when no thread can be started. The selection goes once
    // the plan is made of it: the job is kept until the next run.
    return std::async(std::launch::async | std::launch::deferred,
                      [selection = fileList_->selectedFiles(), input = runPlanInput()]() mutable {
                          RenamePlan plan = PlanRenameRun(std::exchange(selection, {}), input);
                          // The write order is worked out with the plan, so the job receives it
                          // ready.
                          plan.run.writeOrder = kvero::WriteOrder(plan.run);
                          return plan;
                      });
}

// At the click: the texts and dictionaries the run takes, and its plan,
// made while the window waits its second.
void RenamerWindow::takeRun()
{
    // The clipboard and the song list box are cleared so no earlier result outlives the new run.
    QGuiApplication::clipboard()->clear();
    songListBox_->clear();
    fileList_->setPath(settings_.sourceFolder);
    // The texts are frozen for planInput(true).
    searchText_ = insertReplace_->searchText();
    insertText_ = insertReplace_->insertText();
    // The dictionaries are normalised before the plan, since planInput(true) reads the copies in
    // settings_.
    normaliseDictionaries();
    saveSettings();
    // The plan is started last, after everything it reads has been set.
    plannedRun_ = planRunAhead();
}

kvero::RunController::Job RenamerWindow::runJob()
{
    // The operation is fixed when the job is made, and captured by value.
    const bool songList = options_.operation == RenameOperation::SongList;
    return [this, songList](const kvero::JobHost& host) {
        // get() waits for the plan from takeRun. A future can be read only once, so each job needs
        // a fresh takeRun.
        const kvero::RunController::Ending told = carryOut(plannedRun_.get(), songList, host);
        // The file list is refreshed after the messages, since the run may have renamed files in
        // it.
        return [this, told] {
            told();
            fileList_->setPath(settings_.sourceFolder);
        };
    };
}

// Every operation but the song list writes the planned files out; the song
// list only publishes its lines.
kvero::RunController::Ending RenamerWindow::carryOut(RenamePlan plan, bool songList, const kvero::JobHost& host)
{
    // A plan with no search text writes nothing and ends with a single message.
    if (plan.noSearchText)
        return [this] { kvero::ShowMessage(this, kNoSearchText); };
    if (songList) {
        const qsizetype count = plan.songList.size();
        // The lines are already made, so the steps only move the progress: three lines report (0,
        // 3), (1, 3) and (2, 3).
        for (qsizetype i = 0; i < count; ++i)
            host.steps.report(i, count);
        return [this, lines = std::move(plan.songList)] {
            if (lines.isEmpty())
                kvero::ShowMessage(this, kNothingSelected);
            else
                publishSongList(lines);
        };
    }
    kvero::RunRequest request;
    request.program = QStringLiteral("rename");
    // The run takes the plan made at the click rather than a second one of
    // the same files beside it; only a run asking again plans anew, of the
    // selection and texts the window holds.
    std::optional<kvero::RunPlan> made(std::move(plan.run));
    // The first call returns the plan from the click and empties `made`. Any later call reads the
    // selection and input on the window thread, then plans on the current thread. The lambda holds
    // `made` by reference, so it can be called only before carryOut returns.
    request.plan = [this, &made] {
        if (!made) {
            kvero::SelectedFileSource selection;
            RenamePlanInput input;
            runs_->onWindowThread([&] {
                selection = fileList_->selectedFiles();
                input = runPlanInput();
            });
            return PlanRenameRun(selection, input).run;
        }
        kvero::RunPlan run = std::move(*made);
        made.reset();
        return run;
    };
    const kvero::RunOutcome outcome = kvero::CarryOutRun(request, host.steps);
    // The messages are built on the job's thread and shown only when the Ending is called.
    return [this, messages = RenameRunMessages(outcome)] {
        for (const kvero::ListingMessage& message : messages)
            kvero::ShowMessage(this, message);
    };
}

void RenamerWindow::publishSongList(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    songListBox_->setPlainText(kvero::ToEditorLineEnds(text));
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
    kvero::ShowMessage(this, kSongListDone);
}

kvero::PreviewJob RenamerWindow::previewJob(const QList<kvero::SelectedFile>& selection) const
{
    // The selection and the live input are captured by value, so the job never reads the window.
    return [selection, input = planInput(false)] {
        RenamePlan plan = PlanRenameRun(selection, input);
        kvero::PreviewContent content;
        content.plan = std::move(plan.run);
        // A refusal replaces the preview. A song list shows its lines instead of the files.
        if (plan.noSearchText) {
            content.refusal = kNoSearchText;
        } else if (input.options.operation == RenameOperation::SongList) {
            content.showFiles = false;
            content.linesCaption = QStringLiteral("Список песен");
            content.lines = std::move(plan.songList);
        }
        return content;
    };
}
