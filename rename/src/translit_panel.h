#pragma once

class QFrame;
class QWidget;

// Frame7, the panel of the translit conversion.
QFrame* BuildTranslitPanel(QWidget* window);
