#pragma once

class QCheckBox;
class QGroupBox;
class QWidget;

// Frame8 (artist part) and Frame2 (title part) of the letter-case operation,
// side by side, each with its "Словарь" box.
struct LetterCasePanels {
    QGroupBox* artist;
    QGroupBox* title;
    QCheckBox* artistDictionary;  // Check2
    QCheckBox* songDictionary;    // Check3
};

LetterCasePanels BuildLetterCasePanels(QWidget* window);
