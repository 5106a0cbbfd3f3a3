#pragma once
#include <QString>

class QFrame;
class QWidget;

// The place of the operation panels on the main window, in twips: below the
// folder rows, above the button row, across the left column.
constexpr int kPanelLeft = 120;
constexpr int kPanelTop = 2400;
constexpr int kPanelWidth = 4800;

// A panel without border or caption in that place.
QFrame* NewPanelFrame(QWidget* window, const QString& name, int heightTwips);
