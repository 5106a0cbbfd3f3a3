/*
 * Builds and runs the settings tool window: a grid of read-only letter pairs taken from
 * AlphabetTable and three dictionary editors, each in its own group box placed in twips. Callers
 * go through showForLetterCase or showForTranslit, which first lay out that operation's panels and
 * then call open(). open() loads the three texts only while the window is hidden, so an open
 * window keeps its edits. The main window's "Словарь" boxes, reached through links_, decide which
 * dictionary panels show and how wide the window is, and they relay it whenever they toggle.
 * Closing the shown window emits unloaded with each editor's text passed through EditorDictionary.
 */
#include "settings_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

#include "alphabet_table.h"
#include "box_text.h"
#include "editor_line_ends.h"
#include "normalise_dictionary_text.h"
#include "twips.h"
#include "window_frame.h"

namespace kvero {

namespace {

constexpr int kWindowHeight = 4935;
constexpr int kPanelTop = 60;
// Panel height: 4935 - 480 - 60 - 75 = 4320 twips, which is 288 pixels, leaving 75 twips below the
// panels.
constexpr int kPanelHeight = kWindowHeight - kCaptionAndBordersTwips - kPanelTop - 75;
// Both letter-case dictionaries are 2010 wide; the first ends at 2085 and the second starts 45
// twips later, at 2130.
constexpr int kDictionaryWidth = 2010;
constexpr int kFirstPanelLeft = 75;
constexpr int kSecondPanelLeft = 2130;

// The alphabet panel: the Russian letters in alphabetical order, in four
// columns of capitals and small letters, each with its Latin form.
constexpr int kAlphabetLeft = 90;
constexpr int kAlphabetWidth = 3135;
// The translator panel starts 60 twips right of the alphabet's end at 90 + 3135 = 3225.
constexpr int kTranslatorLeft = 3285;
constexpr int kTranslatorWidth = 2070;
// Column c starts at 90 + 735c and row r at 240 + 225r; a 17-letter column reaches 240 + 16 × 225
// + 210 = 4050, inside the 4320 panel.
constexpr int kColumnWidth = 735;
constexpr int kRowHeight = 225;
const QString kColumns[] = {
    QStringLiteral("АБВГДЕЁЖЗИЙКЛМНО"),
    QStringLiteral("ПРСТУФХЦЧШЩЪЫЬЭЮЯ"),
    QStringLiteral("абвгдеёжзийклмно"),
    QStringLiteral("прстуфхцчшщъыьэюя"),
};

// Hands the new group box back through frame and returns its editor. The editor is inset 90 twips
// at the sides and bottom and 240 at the top, so a 2010-wide panel gets a 1830-wide editor.
QPlainTextEdit* DictionaryPanel(QWidget* window, const QString& frameName, const QString& caption,
                                const QString& editorName, int left, int width, QGroupBox** frame)
{
    *frame = new QGroupBox(caption, window);
    (*frame)->setObjectName(frameName);
    PlaceInTwips(*frame, left, kPanelTop, width, kPanelHeight);
    auto* editor = new QPlainTextEdit(*frame);
    editor->setObjectName(editorName);
    editor->setToolTip(QStringLiteral(
        " Список слов, написание которых ни при каких условиях не будет изменяться, "
        "если выбрана функция использования словаря "));
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    PlaceInTwips(editor, 90, 240, width - 180, kPanelHeight - 330);
    return editor;
}

// The text unloaded() hands back: the editor's contents through BoxText, then
// NormaliseDictionaryText.
QString EditorDictionary(const QPlainTextEdit* editor)
{
    return NormaliseDictionaryText(BoxText(editor));
}

}  // namespace

SettingsWindow::SettingsWindow(const SettingsWindowLinks& links, QWidget* owner)
    // A tool window of the main window: it stays above it while the user
    // works the "Словарь" boxes there.
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      links_(links)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Настройки"));
    buildAlphabetPanel();
    artistDictionaryBox_ = DictionaryPanel(this, QStringLiteral("Frame2"), QStringLiteral("Словарь Исполнителя"),
                             QStringLiteral("Text2"), kFirstPanelLeft, kDictionaryWidth, &artistPanel_);
    songDictionaryBox_ = DictionaryPanel(this, QStringLiteral("Frame4"), QStringLiteral("Словарь Песни"),
                             QStringLiteral("Text3"), kSecondPanelLeft, kDictionaryWidth, &songPanel_);
    translatorDictionaryBox_ = DictionaryPanel(this, QStringLiteral("Frame5"), QStringLiteral("Словарь Переводчика"),
                             QStringLiteral("Text4"), kTranslatorLeft, kTranslatorWidth, &translatorPanel_);
    // Only the height is fixed here; each layout sets the width.
    setFixedHeight(TwipsToPixels(kWindowHeight - kCaptionAndBordersTwips));
    // Starts in the letter-case layout, which hides the alphabet and translator panels until
    // showForTranslit is called.
    layOutLetterCase();

    // However a box changes: mouse, keyboard or assistive technology.
    connect(links_.artistDictionaryCheck, &QCheckBox::toggled, this, &SettingsWindow::letterCaseBoxToggled);
    connect(links_.songDictionaryCheck, &QCheckBox::toggled, this, &SettingsWindow::letterCaseBoxToggled);
    // The translator box relays the window in the translit layout, which shows or hides its panel
    // and changes the width.
    connect(links_.translatorDictionaryCheck, &QCheckBox::toggled, this, &SettingsWindow::layOutTranslit);
}

void SettingsWindow::buildAlphabetPanel()
{
    alphabetPanel_ = new QGroupBox(QStringLiteral("Соответствие алфавитов"), this);
    alphabetPanel_->setObjectName(QStringLiteral("Frame1"));
    PlaceInTwips(alphabetPanel_, kAlphabetLeft, kPanelTop, kAlphabetWidth, kPanelHeight);
    const auto& table = AlphabetTable();
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < kColumns[column].size(); ++row) {
            const QChar letter = kColumns[column][row];
            // Finds the pair whose Cyrillic text begins with the grid letter; every grid letter
            // needs such a pair.
            const auto pair = std::find_if(table.cbegin(), table.cend(),
                                           [letter](const AlphabetPair& p) { return p.cyrillic.front() == letter; });
            // The pair's place in AlphabetTable, not its place in the grid, numbers the control
            // names, so Label1(n) and Text1(n) belong to the nth pair.
            const auto index = pair - table.cbegin();
            const int left = 90 + column * kColumnWidth;
            const int top = 240 + row * kRowHeight;

            auto* label = new QLabel(pair->cyrillic, alphabetPanel_);
            label->setObjectName(QStringLiteral("Label1(%1)").arg(index));
            // The label is 225 twips wide, and the Latin box starts 240 in and is 420 wide, using
            // 660 of the column's 735 twips.
            PlaceInTwips(label, left, top, 225, kRowHeight - 15);

            auto* text = new QLineEdit(pair->latin, alphabetPanel_);
            text->setObjectName(QStringLiteral("Text1(%1)").arg(index));
            text->setReadOnly(true);
            text->setAlignment(Qt::AlignCenter);
            text->setTextMargins(0, 0, 0, 0);
            PlaceInTwips(text, left + 240, top, 420, kRowHeight - 15);
        }
    }
}

void SettingsWindow::showForLetterCase(const DictionaryTexts& texts)
{
    layOutLetterCase();
    open(texts);
}

void SettingsWindow::showForTranslit(const DictionaryTexts& texts)
{
    layOutTranslit();
    open(texts);
}

void SettingsWindow::open(const DictionaryTexts& texts)
{
    // Only a hidden window loads the texts and is placed; an open one keeps its edits and its
    // position.
    if (!isVisible()) {
        artistDictionaryBox_->setPlainText(ToEditorLineEnds(texts.artist));
        songDictionaryBox_->setPlainText(ToEditorLineEnds(texts.song));
        translatorDictionaryBox_->setPlainText(ToEditorLineEnds(texts.translator));
        // Placed beside the screen rectangle of the linked controls that are visible.
        PlaceBeside(this, linkedControlsArea());
        show();
    }
    // Raised and activated every time, including when it is already open.
    raise();
    activateWindow();
}

void SettingsWindow::letterCaseBoxToggled()
{
    const bool anyChecked = links_.artistDictionaryCheck->isChecked() || links_.songDictionaryCheck->isChecked();
    // With both boxes cleared, the button is disabled and the window closed before the relayout,
    // so unloaded carries the editors' texts first.
    if (!anyChecked) {
        links_.settingsButton->setEnabled(false);
        if (isVisible())
            close();
    }
    layOutLetterCase();
    if (anyChecked)
        links_.settingsButton->setEnabled(true);
}

void SettingsWindow::layOutLetterCase()
{
    const bool artist = links_.artistDictionaryCheck->isChecked();
    const bool song = links_.songDictionaryCheck->isChecked();
    alphabetPanel_->hide();
    translatorPanel_->hide();
    artistPanel_->setVisible(artist);
    songPanel_->setVisible(song);
    // The song panel takes the first slot while the artist panel is hidden and the second slot
    // while it shows.
    PlaceInTwips(songPanel_, artist ? kSecondPanelLeft : kFirstPanelLeft, kPanelTop, kDictionaryWidth, kPanelHeight);
    // 4305 twips (287 px) fits two panels and 2235 (149 px) fits one; with neither box checked the
    // narrow width applies too.
    setWidthInTwips(artist && song ? 4305 : 2235);
}

void SettingsWindow::layOutTranslit()
{
    const bool translator = links_.translatorDictionaryCheck->isChecked();
    alphabetPanel_->show();
    artistPanel_->hide();
    songPanel_->hide();
    translatorPanel_->setVisible(translator);
    // 5445 twips (363 px) fits the alphabet and translator panels; 3405 (227 px) fits the alphabet
    // alone.
    setWidthInTwips(translator ? 5445 : 3405);
}

// Where the controls that this window follows are on the screen.
QRect SettingsWindow::linkedControlsArea() const
{
    // Starts empty: uniting with an empty rectangle gives the other one, and if no control is
    // visible the result stays empty.
    QRect area;
    for (const QWidget* control :
         {static_cast<QWidget*>(links_.artistDictionaryCheck), static_cast<QWidget*>(links_.songDictionaryCheck),
          static_cast<QWidget*>(links_.translatorDictionaryCheck), static_cast<QWidget*>(links_.settingsButton)}) {
        if (control->isVisible())
            area |= QRect(control->mapToGlobal(QPoint(0, 0)), control->size());
    }
    return area;
}

void SettingsWindow::setWidthInTwips(int width)
{
    // The width is fixed, like the height, so the user cannot resize the window.
    setFixedWidth(TwipsToPixels(width));
}

void SettingsWindow::closeEvent(QCloseEvent* event)
{
    // Only a shown window hands its texts back; closing the hidden window emits nothing.
    if (isVisible())
        emit unloaded({EditorDictionary(artistDictionaryBox_), EditorDictionary(songDictionaryBox_),
                       EditorDictionary(translatorDictionaryBox_)});
    QWidget::closeEvent(event);
}

}  // namespace kvero
