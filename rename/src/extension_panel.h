#pragma once

class QFrame;
class QLineEdit;
class QWidget;

// Frame6, the panel of the extension change, with the new extension in Text4.
struct ExtensionPanel {
    QFrame* frame;
    QLineEdit* extension;  // Text4
};

ExtensionPanel BuildExtensionPanel(QWidget* window);
