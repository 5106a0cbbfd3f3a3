/*
 * Builds the About window at fixed pixel sizes that are derived from the twip sizes in the
 * program's table entry. The parts that unfold (the program list, and for Taller also the licence)
 * are placed outside the folded area and hidden from the start. Unfolding then only enlarges the
 * fixed size and shows one of those parts, so nothing is laid out again. Link labels run small
 * actions, and a link that fails to open shows a message box with the program's icon.
 */
#include "about_window.h"

#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>
#include <functional>

#include "about_programs.h"
#include "about_resources.h"
#include "message_box.h"
#include "program_icon.h"
#include "window_frame.h"

namespace kvero {

namespace {

// Sizes are designed in twips, 15 to the pixel, as outer sizes: the caption
// bar and the borders take this many of a window's height.
constexpr int kTwipsPerPixel = 15;
// Only heights lose it, because WidthPixels divides the whole outer width. Width 6300 twips gives
// 6300 / 15 = 420 pixels, while height 7680 twips gives (7680 - 480) / 15 = 480.
constexpr int kCaptionTwips = 480;
constexpr int WidthPixels(int outerTwips) { return outerTwips / kTwipsPerPixel; }
constexpr int HeightPixels(int outerTwips) { return (outerTwips - kCaptionTwips) / kTwipsPerPixel; }

constexpr int kMargin = 12;
constexpr int kPictureSize = 64;
constexpr int kLonePictureSize = 128;  // alone on the folded part, once the story has gone

const QColor kBlue(0, 0, 255);
const QColor kBlack(0, 0, 0);
const QColor kLightRed(255, 128, 128);
const QColor kRed(255, 0, 0);

void SetTextColour(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

QColor TextColour(const QLabel* label) { return label->palette().color(QPalette::WindowText); }

// A label that acts as a link or a switch: its own pointer, a click (or Space
// and Enter, for keyboard users) runs its action; underlined while it has the focus.
class LinkLabel final : public QLabel {
public:
    LinkLabel(const QString& name, const QString& text, const QColor& colour, std::function<void()> action,
              QWidget* parent)
        : QLabel(text, parent), action_(std::move(action))
    {
        setObjectName(name);
        SetTextColour(this, colour);
        setCursor(Qt::PointingHandCursor);
        // TabFocus: the label is reached with Tab but never focused by a click, so only keyboard
        // users see the underline.
        setFocusPolicy(Qt::TabFocus);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The action runs only when the release is still inside the label, so dragging off it
        // cancels the click, as on a button.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            action_();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            action_();
        else
            QLabel::keyPressEvent(event);
    }
    void focusInEvent(QFocusEvent* event) override
    {
        setUnderline(true);
        QLabel::focusInEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        setUnderline(false);
        QLabel::focusOutEvent(event);
    }

private:
    void setUnderline(bool on)
    {
        QFont underlined = font();
        underlined.setUnderline(on);
        setFont(underlined);
    }

    std::function<void()> action_;
};

QTextEdit* NewFoldedText(const QString& name, QWidget* parent)
{
    auto* edit = new QTextEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->hide();  // out of sight, and out of the focus chain, until unfolded
    return edit;
}

// Reads the program's page from the resources as UTF-8, for example ":/help/rename.html" for
// rename.
QString HelpText(const QString& program)
{
    LoadAboutResources();
    QFile page(QStringLiteral(":/help/") + program + QStringLiteral(".html"));
    page.open(QIODevice::ReadOnly);  // compiled in: cannot fail
    return QString::fromUtf8(page.readAll());
}

}  // namespace

AboutWindow::AboutWindow(const QString& program, QWidget* mainWindow, const AboutContacts& contacts)
    : AboutWindow(AboutProgramNamed(program), mainWindow, contacts)
{
}

// With inTaskBar the window has no parent and is not deleted with the main window; otherwise it is
// a dialog of the main window. The hints leave only a title and a close button.
AboutWindow::AboutWindow(const AboutProgram& program, QWidget* mainWindow, const AboutContacts& contacts)
    : QWidget(program.inTaskBar ? nullptr : mainWindow,
              (program.inTaskBar ? Qt::Window : Qt::Dialog) | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                  Qt::WindowCloseButtonHint),
      program_(program)
{
    setObjectName(QStringLiteral("about"));
    // Deleting itself on close clears AboutLauncher's QPointer, so the launcher builds a new
    // window on the next click.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Kvero"));
    setWindowIcon(ProgramIcon(program.name));
    // For WiderHidingStory the picture starts hidden and at 128 pixels; unfoldList shows it alone
    // once the story and the links are hidden.
    const bool loneStory = program.unfold == AboutUnfold::WiderHidingStory;

    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("Picture1"));
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setPixmap(ProgramIcon(program.name).pixmap(loneStory ? kLonePictureSize : kPictureSize));
    picture_->setToolTip(program.pictureTooltip);
    picture_->setVisible(!loneStory);

    auto* story = new QTextBrowser(this);
    // Text2 is free here: only Taller programs use Text2 for the licence, and they never have a
    // lone story.
    story->setObjectName(loneStory ? QStringLiteral("Text2") : QStringLiteral("Text3"));
    story->setOpenLinks(false);
    story->document()->setDefaultStyleSheet(QStringLiteral("h1 { font-size: large; } h2, h3 { font-size: medium; }"));
    story->setHtml(HelpText(program.name));
    // The help links to the other programs' pages: those open in the browser.
    connect(story, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& link) { openHelpPage(QFileInfo(link.path()).completeBaseName()); });
    story_ = story;

    const int width = WidthPixels(program.foldedWidthTwips);
    const int height = HeightPixels(program.foldedHeightTwips);
    buildLinks(contacts, width - 2 * kMargin);

    // The folded window; the list (and the licence) lie beyond its edge.
    const int frameHeight = frame1_->sizeHint().height();
    // The frame rests on the bottom margin, and the story runs from the top margin down to one
    // margin above the frame.
    const int frameTop = height - kMargin - frameHeight;
    frame1_->setGeometry(kMargin, frameTop, width - 2 * kMargin, frameHeight);
    // Beside the picture the story starts at 12 + 64 + 12 = 88 pixels; alone it starts at the
    // margin.
    const int textLeft = loneStory ? kMargin : 2 * kMargin + kPictureSize;
    story_->setGeometry(textLeft, kMargin, width - kMargin - textLeft, frameTop - 2 * kMargin);
    if (loneStory)
        picture_->setGeometry((width - kLonePictureSize) / 2, (height - kLonePictureSize) / 2, kLonePictureSize,
                              kLonePictureSize);
    else
        picture_->setGeometry(kMargin, kMargin, kPictureSize, kPictureSize);

    text1_ = NewFoldedText(QStringLiteral("Text1"), this);
    text1_->setHtml(OtherProgramsText(program.name));
    // Taller puts the list and the licence in one rectangle below the folded height, and only one
    // of them is ever shown. For translit the top is 200 + 6 = 206, and the height is (5490 - 480)
    // / 15 - 200 - 18 = 116.
    if (program.unfold == AboutUnfold::Taller) {
        text2_ = NewFoldedText(QStringLiteral("Text2"), this);
        text2_->setPlainText(LicenceText());
        const QRect below(kMargin, height + kMargin / 2, width - 2 * kMargin,
                          HeightPixels(program.unfoldedTwips) - height - kMargin * 3 / 2);
        text1_->setGeometry(below);
        text2_->setGeometry(below);
    } else {
        // Wider puts the list to the right, half a margin past the folded width. For rename x is
        // 426, and the width is 9045 / 15 - 420 - 18 = 165.
        text1_->setGeometry(width + kMargin / 2, kMargin, WidthPixels(program.unfoldedTwips) - width - kMargin * 3 / 2,
                            height - 2 * kMargin);
    }
    // Fixed to the folded size, so the folded-away parts lie outside the window until unfoldList
    // or unfoldLicence enlarges it.
    setFixedSize(width, height);

    if (program.blinks) {
        auto* timer1 = new QTimer(this);
        timer1->setObjectName(QStringLiteral("Timer1"));
        connect(timer1, &QTimer::timeout, this, &AboutWindow::blink);
        timer1->start(200);
    }

    CentreOnScreen(this);
}

// Frame1: the links with their lead-in lines; a link without an address is
// left out with its line. Below them the switches.
void AboutWindow::buildLinks(const AboutContacts& contacts, int frameWidth)
{
    frame1_ = new QFrame(this);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    frame1_->setFrameShape(QFrame::StyledPanel);
    // Holds one lead-in line per link added, in the links' order, for Label5 to show.
    QStringList leadIns;
    auto* links = new QVBoxLayout;
    links->setSpacing(0);
    const auto addLink = [&](const QString& name, const QString& leadIn, const QString& caption,
                             const QString& tooltip, std::function<void()> action) {
        auto* link = new LinkLabel(name, caption, kBlue, std::move(action), frame1_);
        link->setToolTip(tooltip);
        // Each link is exactly one line high, and with zero spacing each link sits level with its
        // own lead-in line in Label5.
        link->setFixedHeight(link->fontMetrics().lineSpacing());
        leadIns << leadIn;
        links->addWidget(link);
        return link;
    };
    if (!contacts.email.isEmpty())
        addLink(QStringLiteral("Label9"), QStringLiteral("Отзывы и свои предложения присылайте на"), contacts.email,
                QStringLiteral(" Только без мата !!! "),
                [this, email = contacts.email] { openLink(QUrl(QStringLiteral("mailto:") + email)); });
    addLink(QStringLiteral("Label10"), QStringLiteral("Другие мои программы Вы найдёте на"),
            QStringLiteral("странице справки"), program_.webTooltip, [this] { openHelpPage(program_.name); });
    // Label4 is the messenger link only when the program wants one and an address is given; with
    // messengerLink set and no address, label4_ stays null.
    if (program_.messengerLink && !contacts.messenger.isEmpty())
        label4_ = addLink(QStringLiteral("Label4"), QStringLiteral("Режим On-Line тоже приветствуется на ICQ"),
                          contacts.messenger, QStringLiteral(" Добавьте этот адрес в свой список контактов "),
                          [this, messenger = contacts.messenger] { openLink(QUrl::fromUserInput(messenger)); });
    auto* switches = new QHBoxLayout;
    switches->setSpacing(2 * kMargin);
    if (!program_.messengerLink) {
        label4_ = new LinkLabel(QStringLiteral("Label4"), QStringLiteral("Лицензионное соглашение"), kLightRed,
                                [this] { unfoldLicence(); }, frame1_);
        switches->addWidget(label4_);
    }
    label6_ = new LinkLabel(QStringLiteral("Label6"), QStringLiteral("Другие мои программы"), kBlue,
                            [this] { unfoldList(); }, frame1_);
    label6_->setToolTip(QStringLiteral(" Показать список программ "));
    switches->addWidget(label6_);
    switches->addStretch();

    // The links stand beside their lead-in lines; where an address is too long
    // for that, each stands indented on an empty line below its lead-in.
    auto* label5 = new QLabel(leadIns.join(u'\n'), frame1_);
    label5->setObjectName(QStringLiteral("Label5"));
    auto* grid = new QGridLayout(frame1_);
    grid->setHorizontalSpacing(kMargin / 2);
    // The natural widths of the lead-ins, the gap and the links are compared with the frame width
    // minus the grid's own margins.
    const bool beside = label5->sizeHint().width() + grid->horizontalSpacing() + links->sizeHint().width() <=
                        frameWidth - grid->contentsMargins().left() - grid->contentsMargins().right();
    grid->addWidget(label5, 0, 0, Qt::AlignTop);
    if (beside) {
        grid->addLayout(links, 0, 1, Qt::AlignTop);
    } else {
        label5->setText(leadIns.join(QStringLiteral("\n\n")));
        const int line = label5->fontMetrics().lineSpacing();
        links->setContentsMargins(2 * kMargin, line, 0, 0);
        links->setSpacing(line);
        grid->addLayout(links, 0, 0, Qt::AlignTop);
    }
    // The empty third column takes the spare width, so columns 0 and 1 keep their natural widths;
    // the switches span all three columns.
    grid->setColumnStretch(2, 1);
    grid->addLayout(switches, 1, 0, 1, 3);
}

void AboutWindow::unfoldList()
{
    switch (program_.unfold) {
    // This case also hides the story and the links and shows the lone picture, then widens the
    // window exactly as Wider does.
    case AboutUnfold::WiderHidingStory:
        story_->hide();
        frame1_->hide();
        picture_->show();
        [[fallthrough]];
    case AboutUnfold::Wider:
        setFixedWidth(WidthPixels(program_.unfoldedTwips));
        break;
    case AboutUnfold::Taller:
        setFixedHeight(HeightPixels(program_.unfoldedTwips));
        text2_->hide();
        break;
    }
    text1_->show();
}

// Reached only from the licence switch. In the table every program without messengerLink unfolds
// Taller, where text2_ exists.
void AboutWindow::unfoldLicence()
{
    setFixedHeight(HeightPixels(program_.unfoldedTwips));
    text1_->hide();
    text2_->show();
}

void AboutWindow::blink()
{
    // On each 200 ms tick Label6 flips between blue and black. The exact-colour comparison decides
    // which colour comes next.
    SetTextColour(label6_, TextColour(label6_) == kBlue ? kBlack : kBlue);
    if (!program_.messengerLink)
        SetTextColour(label4_, TextColour(label4_) == kLightRed ? kRed : kLightRed);
}

void AboutWindow::openHelpPage(const QString& program)
{
    // An empty URL from HelpPageUrl is treated as a missing help page and reported instead of
    // opened.
    const QUrl page = HelpPageUrl(program);
    if (page.isEmpty())
        ShowMessage(this, QStringLiteral("      Страница справки не найдена: программа установлена не полностью     "),
                    program_.messageIcon);
    else
        openLink(page);
}

void AboutWindow::openLink(const QUrl& url)
{
    if (!OpenLink(url))
        ShowMessage(this,
                    QStringLiteral("      Не удалось открыть ссылку ") + url.toDisplayString() +
                        QStringLiteral("     "),
                    program_.messageIcon);
}

}  // namespace kvero
