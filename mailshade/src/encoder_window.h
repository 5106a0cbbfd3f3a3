#pragma once
#include <QWidget>

class QCheckBox;
class QPlainTextEdit;

// The encoder's main window: encodes the text of the box or of the clipboard
// into character references and puts the result on the clipboard.
class EncoderWindow : public QWidget {
    Q_OBJECT
public:
    explicit EncoderWindow(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Encode();

    QPlainTextEdit* text1_;
    QCheckBox* check1_;
    QCheckBox* check2_;
    QCheckBox* check3_;
};
