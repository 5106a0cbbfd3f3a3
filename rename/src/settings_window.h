#pragma once
#include <QString>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;

namespace kvero {

// The three dictionaries, each a text of lines ended by CR LF.
struct DictionaryTexts {
    QString artist;      // ArtistDictionary
    QString song;        // SongDictionary
    QString translator;  // TranslatorDictionary
};

// The controls of the main window that the settings window follows.
struct SettingsWindowLinks {
    QCheckBox* artistDictionaryCheck = nullptr;      // "Словарь" of the artist part
    QCheckBox* songDictionaryCheck = nullptr;        // "Словарь" of the title part
    QCheckBox* translatorDictionaryCheck = nullptr;  // "Словарь" of the translit conversion
    QPushButton* settingsButton = nullptr;           // "Настройка"
};

// Form3: the alphabet table and the three dictionary editors, showing only
// the panels that belong to the current operation and its checked
// "Словарь" boxes. Not modal; a tool window of the main window, opened beside
// the controls it follows. It works on copies: the main window hands its
// dictionaries in when the window opens and gets them back, normalised, by
// unloaded() when it closes.
class SettingsWindow : public QWidget {
    Q_OBJECT
public:
    explicit SettingsWindow(const SettingsWindowLinks& links, QWidget* owner = nullptr);

    // "Настройка" for the letter-case operation and for the translit
    // conversion: lays the window out and opens it with `texts`. A window
    // that is already open keeps the edits it holds and comes to the front.
    void showForLetterCase(const DictionaryTexts& texts);
    void showForTranslit(const DictionaryTexts& texts);

signals:
    // The open window was closed, by the user, by clearing both letter-case
    // "Словарь" boxes or by the main window: the editors' texts, normalised.
    void unloaded(const kvero::DictionaryTexts& texts);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildAlphabetPanel();
    void letterCaseBoxToggled();
    QRect linkedControlsArea() const;
    void layOutLetterCase();
    void layOutTranslit();
    void open(const DictionaryTexts& texts);
    void setWidthInTwips(int width);

    SettingsWindowLinks links_;
    QGroupBox* alphabetPanel_;
    QGroupBox* artistPanel_;
    QGroupBox* songPanel_;
    QGroupBox* translatorPanel_;
    QPlainTextEdit* artistDictionaryBox_;
    QPlainTextEdit* songDictionaryBox_;
    QPlainTextEdit* translatorDictionaryBox_;
};

}  // namespace kvero
