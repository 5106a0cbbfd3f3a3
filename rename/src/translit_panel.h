#pragma once

class QCheckBox;
class QFrame;
class QRadioButton;
class QWidget;

// Frame7, the panel of the translit conversion: the direction and the
// translator dictionary's "Словарь" box, all read directly by the run.
struct TranslitPanel {
    QFrame* frame;
    QRadioButton* toCyrillic;  // Option4; Option5 is the other direction
    QCheckBox* dictionary;     // Check4
};

TranslitPanel BuildTranslitPanel(QWidget* window);
