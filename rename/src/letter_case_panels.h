#pragma once

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QWidget;

// Frame8 (artist part) and Frame2 (title part) of the letter-case operation,
// side by side, each with its five styles and its "Словарь" box. The button
// ids are the styles' indexes.
struct LetterCasePanels {
    QGroupBox* artist;
    QGroupBox* title;
    QButtonGroup* artistStyles;   // Option3
    QButtonGroup* titleStyles;    // Option7
    QCheckBox* artistDictionary;  // Check2
    QCheckBox* songDictionary;    // Check3
};

LetterCasePanels BuildLetterCasePanels(QWidget* window);
