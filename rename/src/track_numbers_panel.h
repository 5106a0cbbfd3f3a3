#pragma once
#include <QFrame>

#include "apply_track_numbers.h"

class QButtonGroup;
class QLabel;
class QLineEdit;

// Frame5, the panel of the track-numbers operation: the mode choice Option6,
// the strip set Text3 for one mode and the four boxes of the number format
// for the other, each shown only while its mode is chosen.
class TrackNumbersPanel : public QFrame {
    Q_OBJECT
public:
    explicit TrackNumbersPanel(QWidget* window);

    // The texts of the five boxes as they are now.
    kvero::TrackNumberTexts texts() const;

signals:
    void modeChosen(kvero::TrackMode mode);

private:
    void showMode(kvero::TrackMode mode);

    QButtonGroup* option6_;
    QLabel* label8_;
    QLabel* label10_;
    QLineEdit* text3_;
    QLineEdit* text5_;
    QLineEdit* text9_;
    QLineEdit* text6_;
    QLineEdit* text10_;
};
