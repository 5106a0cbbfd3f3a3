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

    QPlainTextEdit* textBox_;
    QCheckBox* fromClipboardCheck_;
    QCheckBox* clearOnEntryCheck_;
    QCheckBox* mailtoLinkCheck_;
};
