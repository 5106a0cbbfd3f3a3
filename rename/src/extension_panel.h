#pragma once

class QFrame;
class QWidget;

// Frame6, the panel of the extension change.
QFrame* BuildExtensionPanel(QWidget* window);
