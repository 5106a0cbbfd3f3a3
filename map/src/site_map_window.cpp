#include "site_map_window.h"

#include <QCloseEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "about_launcher.h"
#include "box_text.h"
#include "build_site_map_page.h"
#include "decode_file_name.h"
#include "declare_page_encoding.h"
#include "declared_charset.h"
#include "encode_html_text.h"
#include "enter_presses_buttons.h"
#include "escape_html.h"
#include "file_list.h"
#include "file_name_for_message.h"
#include "folder_dialog.h"
#include "folder_label.h"
#include "folder_paths.h"
#include "legacy_names_encoding.h"
#include "message_box.h"
#include "page_facts.h"
#include "preview_and_undo.h"
#include "progress_window.h"
#include "settings_record.h"
#include "single_file_name.h"
#include "text_encoding.h"
#include "site_map_link_line.h"
#include "text_file.h"
#include "window_frame.h"
#include "write_output_file.h"

namespace {

const QString kDone = QStringLiteral("      Обработка выбранных файлов произведена     ");
const QString kNoneSelected = QStringLiteral("      Не выбран ни один из файлов     ");
const QString kNoOutputName = QStringLiteral("      Не задано имя выходного файла     ");
const QString kNotOneFile =
    QStringLiteral("      Имя выходного файла должно быть именем файла без папки, например robot.htm     ");
const QString kNotWritten = QStringLiteral("      Карта сайта не записана     ");
// How much of a page is read first.
constexpr qsizetype kPageHead = 8 << 10;

// The reason of a failed write already names the file.
QString SettingsFailure(const QString& reason)
{
    return QStringLiteral("Настройки не сохранены: ") + reason;
}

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

    label2_ = new kvero::FolderLabel(this);
    label2_->setObjectName(QStringLiteral("Label2"));
    label3_ = new kvero::FolderLabel(this);
    label3_->setObjectName(QStringLiteral("Label3"));
    const MapSettings design = DefaultMapSettings();
    text3_ = new QLineEdit(design.OutputFileName, this);
    text3_->setObjectName(QStringLiteral("Text3"));
    text1_ = MultiLineBox(QStringLiteral("Text1"), this);
    text1_->setPlainText(design.HeaderText);
    text2_ = MultiLineBox(QStringLiteral("Text2"), this);
    text2_->setPlainText(design.FooterText);
    command2_ = new QPushButton(QStringLiteral("Обработать"), this);
    command2_->setObjectName(QStringLiteral("Command2"));
    command1_ = new QPushButton(QStringLiteral("Помощь"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    new kvero::AboutLauncher(QStringLiteral("map"), this, command1_);
    file1_ = new kvero::FileList(this);
    file1_->setObjectName(QStringLiteral("File1"));
    file1_->setToolTip(QStringLiteral(" Выберите файлы, которые надо обработать "));
    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(1000);

    auto* left = new QVBoxLayout;
    left->addWidget(Caption(QStringLiteral("Исходная папка"), QStringLiteral("Label1"), this));
    left->addWidget(label2_);
    left->addWidget(Caption(QStringLiteral("Выходная папка"), QStringLiteral("Label4"), this));
    left->addWidget(label3_);
    left->addWidget(Caption(QStringLiteral("Имя выходного файла"), QStringLiteral("Label8"), this));
    left->addWidget(text3_);
    left->addWidget(Caption(QStringLiteral("Текст до списка файлов сайта"), QStringLiteral("Label5"), this));
    left->addWidget(text1_, 3);
    left->addWidget(Caption(QStringLiteral("Текст после списка файлов сайта"), QStringLiteral("Label6"), this));
    left->addWidget(text2_, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(command2_);
    buttons->addWidget(command1_);
    left->addLayout(buttons);
    auto* right = new QVBoxLayout;
    right->addWidget(Caption(QStringLiteral("Файлы исходной папки"), QStringLiteral("Label7"), this));
    right->addWidget(file1_);
    auto* columns = new QHBoxLayout(this);
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    setFixedSize(760, 560);
    kvero::EnterPressesButtons(this);
    kvero::CentreOnScreen(this);

    connect(label2_, &kvero::FolderLabel::clicked, this, &SiteMapWindow::chooseSourceFolder);
    connect(label3_, &kvero::FolderLabel::clicked, this, &SiteMapWindow::chooseOutputFolder);
    connect(command2_, &QPushButton::clicked, this, &SiteMapWindow::startRun);
    connect(timer1_, &QTimer::timeout, this, &SiteMapWindow::runPass);
    kvero::AcceptFolderDrops(this, *this, label2_, label3_);
    // Undo alone: a site map has nothing to preview but its page.
    new kvero::PreviewAndUndo(this, file1_,
                              {QStringLiteral("map"), kvero::MessageIcon::None, {},
                               [this] { return settings_.SourceFolder; }, [this] { return command2_->isEnabled(); }});

    load();
}

void SiteMapWindow::load()
{
    QString error;
    bool unusable = false;
    settings_ = LoadMapSettings(&error, &unusable);
    settingsKept_ = !unusable;
    text1_->setPlainText(settings_.HeaderText);
    text2_->setPlainText(settings_.FooterText);
    text3_->setText(settings_.OutputFileName);
    label2_->setFolder(settings_.SourceFolder);
    label3_->setFolder(settings_.OutputFolder);
    file1_->setPath(settings_.SourceFolder);
    if (unusable)
        kvero::ShowMessage(this, kvero::UnusableSettingsText(MapSettingsPath()));
    else if (!error.isEmpty())
        kvero::ShowMessage(this, SettingsFailure(error));
}

// A map.log that is not ours was named once at the start; it is left alone.
void SiteMapWindow::saveSettings()
{
    QString error;
    if (settingsKept_ && !SaveMapSettings(settings_, &error))
        kvero::ShowMessage(this, SettingsFailure(error));
}

void SiteMapWindow::chooseSourceFolder()
{
    takeSourceFolder(kvero::FolderDialogShow(this, settings_.SourceFolder));
}

void SiteMapWindow::takeSourceFolder(const QByteArray& picked)
{
    if (picked.isEmpty())
        return;
    const QByteArray folder = kvero::AppendFolderSeparator(picked);
    settings_.SourceFolder = folder;
    label2_->setFolder(folder);
    // Choosing the folder already shown reads it anew, so that new pages appear.
    if (file1_->path() == folder)
        file1_->refresh();
    else
        file1_->setPath(folder);
    settings_.OutputFolder = folder;
    label3_->setFolder(folder);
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
    label3_->setFolder(settings_.OutputFolder);
    saveSettings();
}

// The Process button is disabled from its press to the end of the pass.
bool SiteMapWindow::runPending() const
{
    return !command2_->isEnabled();
}

void SiteMapWindow::startRun()
{
    command2_->setEnabled(false);
    timer1_->start();
    file1_->setPath(settings_.SourceFolder);
    form2_ = new kvero::ProgressWindow(this);
    form2_->show();
}

void SiteMapWindow::runPass()
{
    // Ticks that fall due while the pass or its end message is open start nothing.
    if (passUnderWay_)
        return;
    passUnderWay_ = true;
    const kvero::ListingMessage message = text3_->text().isEmpty()             ? kvero::ListingMessage(kNoOutputName)
                                          : !IsSingleFileName(text3_->text()) ? kvero::ListingMessage(kNotOneFile)
                                                                              : makeSiteMap();
    if (form2_)
        form2_->close();
    kvero::ShowMessage(this, message);
    command2_->setEnabled(true);
    // The button lost the focus while it was disabled; Enter must not reach "Помощь" now.
    file1_->setFocus();
    timer1_->stop();
    passUnderWay_ = false;
}

kvero::ListingMessage SiteMapWindow::makeSiteMap()
{
    settings_.HeaderText = kvero::BoxText(text1_);
    settings_.FooterText = kvero::BoxText(text2_);
    settings_.OutputFileName = text3_->text();
    QString settingsError;
    const bool settingsSaved = !settingsKept_ || SaveMapSettings(settings_, &settingsError);

    const QList<kvero::FileList::Entry> entries = file1_->selectedEntries();
    const int total = int(entries.size());
    int remaining = total;
    // The titles wait, in their pages' encodings, until all pages have told theirs.
    // All titles go into one array: a site may have many thousands of pages.
    struct Link {
        qsizetype entry;     // in entries
        qsizetype titleEnd;  // in titles; the title starts where the one before ended
        kvero::TextEncoding encoding;
        bool telling;
    };
    std::vector<Link> links;
    links.reserve(entries.size());
    QByteArray titles;
    QStringList unread;
    QStringList undeclared;
    QStringList unknownNames;
    std::vector<qsizetype> guessed;  // in links
    std::optional<kvero::TextEncoding> pagesEncoding;
    bool pagesAgree = true;
    const QByteArray& sourceFolder = settings_.SourceFolder;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const kvero::FileList::Entry& entry = entries[i];
        --remaining;
        if (form2_)
            form2_->setProgress(total, total - remaining, remaining);
        // A link to a name read from a guess would lead nowhere.
        if (!entry.encoding) {
            unknownNames << kvero::FileNameForMessage(entry.name, entry.rawName);
            continue;
        }
        // The head of a page nearly always holds its declared encoding and
        // its title; the rest is read only when it does not.
        const QByteArray path = sourceFolder + entry.rawName;
        bool whole = false;
        std::optional<QByteArray> page = kvero::ReadFileStart(path, kPageHead, whole);
        std::optional<PageFacts> facts = page ? FindPageFacts(*page, whole) : std::nullopt;
        if (page && !facts) {
            page = kvero::ReadWholeFile(path);
            if (page) facts = FindPageFacts(*page, true);
        }
        if (!page) {
            unread << kvero::FileNameForMessage(entry.name, entry.rawName);
            continue;
        }
        if (page->isEmpty())
            continue;
        const PageEncoding& found = facts->encoding;
        if (!found.unknownLabel.isEmpty())
            undeclared << QStringLiteral("%1 (%2)").arg(kvero::FileNameForMessage(entry.name, entry.rawName),
                                                        QString::fromLatin1(found.unknownLabel));
        if (found.guessed)
            guessed.push_back(qsizetype(links.size()));
        titles += facts->title;
        links.push_back({i, titles.size(), found.encoding, found.telling});
    }
    // Pages without a declared encoding are read as names are: in the code
    // page their titles tell, one by one or together.
    const auto titleOf = [&links, &titles](qsizetype at) {
        const qsizetype start = at == 0 ? 0 : links[size_t(at) - 1].titleEnd;
        return QByteArrayView(titles).sliced(start, links[size_t(at)].titleEnd - start);
    };
    QStringList untold;
    if (!guessed.empty()) {
        std::vector<QByteArrayView> guessedTitles;
        for (const qsizetype at : guessed)
            guessedTitles.push_back(titleOf(at));
        const kvero::FolderEncoding together{kvero::LegacyNamesEncoding(guessedTitles)};
        for (size_t g = 0; g < guessed.size(); ++g) {
            Link& link = links[size_t(guessed[g])];
            const std::optional<kvero::TextEncoding> read = kvero::DecodeFileName(guessedTitles[g], together).encoding;
            if (read)
                link.encoding = *read == kvero::TextEncoding::Utf8 ? kvero::TextEncoding::Windows1251 : *read;
            else
                untold << kvero::FileNameForMessage(entries[link.entry].name, entries[link.entry].rawName);
        }
    }
    for (const Link& link : links) {
        if (!link.telling)
            continue;
        pagesAgree = pagesAgree && (!pagesEncoding || *pagesEncoding == link.encoding);
        pagesEncoding = link.encoding;
    }

    // A header that names its encoding is read in it by browsers; otherwise
    // the site map takes the pages' own encoding when they agree.
    const std::optional<kvero::TextEncoding> headerEncoding =
        kvero::EncodingOfLabel(DeclaredCharset(settings_.HeaderText.toUtf8()));
    const kvero::TextEncoding encoding =
        headerEncoding ? *headerEncoding
                       : pagesAgree && pagesEncoding ? *pagesEncoding : kvero::TextEncoding::Utf8;
    QByteArray linkLines;
    qsizetype titleStart = 0;
    for (const Link& link : links) {
        const QString& fileName = entries[link.entry].name;
        const QByteArray title = QByteArray::fromRawData(titles.constData() + titleStart, link.titleEnd - titleStart);
        titleStart = link.titleEnd;
        QByteArray text;
        if (title.isEmpty())
            text = EncodeHtmlText(QString::fromUtf8(EscapeHtml(fileName.toUtf8())), encoding);
        else if (link.encoding == encoding)
            text = title;
        else
            text = EncodeHtmlText(kvero::DecodeText(title, link.encoding), encoding);
        linkLines += SiteMapLinkLine(fileName, encoding, text);
    }
    links = {};
    titles = {};

    // A page that had the name goes to the trash, and the journal lets an undo bring it back.
    kvero::RunJournal journal(kvero::JournalPath(QStringLiteral("map")), settings_.SourceFolder, settings_.OutputFolder);
    const kvero::OutputWrite page = kvero::WriteOutputFile(
        settings_.OutputFolder, settings_.OutputFileName,
        BuildSiteMapPage(EncodeHtmlText(DeclarePageEncoding(settings_.HeaderText, encoding), encoding),
                         std::move(linkLines), EncodeHtmlText(settings_.FooterText, encoding)),
        journal);
    const bool written = page.ok;
    kvero::ListingMessage message(!written ? kNotWritten + u'\n' + page.error : total == 0 ? kNoneSelected : kDone);
    if (written && !unread.isEmpty())
        message.addList(QStringLiteral("Эти файлы не удалось прочитать, в карту сайта они не вошли:"), unread);
    if (written && !undeclared.isEmpty())
        message.addList(QStringLiteral("Кодировка этих страниц не известна, они прочитаны как Windows-1251:"),
                        undeclared);
    if (written && !untold.isEmpty())
        message.addList(QStringLiteral("Кодировка этих страниц не указана и не определена, они прочитаны как "
                                       "Windows-1251:"),
                        untold);
    if (written && !unknownNames.isEmpty())
        message.addList(QStringLiteral("Имена этих файлов в неизвестной кодировке, в карту сайта они не вошли:"),
                        unknownNames);
    if (!settingsSaved)
        message.addText(SettingsFailure(settingsError));
    if (!journal.error().isEmpty())
        message.addText(QStringLiteral("Журнал обработки не записан, отменить её будет нельзя: ") + journal.error());
    if (page.replaced)
        message.addText(kvero::ReplacedFileText(settings_.OutputFileName));
    return message;
}

void SiteMapWindow::closeEvent(QCloseEvent* event)
{
    // A run not yet under way ends with the window and writes nothing.
    timer1_->stop();
    if (form2_)
        form2_->close();
    QWidget::closeEvent(event);
}
