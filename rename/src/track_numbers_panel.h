#pragma once

class QFrame;
class QWidget;

// Frame5, the panel of the track-numbers operation.
QFrame* BuildTrackNumbersPanel(QWidget* window);
