#pragma once
#include <QAbstractNativeEventFilter>
#include <QObject>

// Counts the requests that other X11 clients send for the clipboard this
// program owns. GNOME's compositor asks for the offered formats as soon as an
// X11 client takes the clipboard, and only then gives it to its Wayland
// windows: a request after a new text shows that they would paste it.
class X11ClipboardRequests : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // Counts nothing where the application runs on no X11 display.
    explicit X11ClipboardRequests(QObject* parent = nullptr);
    ~X11ClipboardRequests() override;

    int Count() const { return count_; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void requested();

private:
    unsigned clipboard_ = 0;  // the CLIPBOARD atom
    int count_ = 0;
};
