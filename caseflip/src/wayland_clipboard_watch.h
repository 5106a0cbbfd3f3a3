#pragma once
#include <QObject>
#include <QString>

class QProcess;

// Watches the Wayland clipboard itself, whichever window has the focus,
// through the compositor's data-control protocol (KDE's and wlroots-based
// compositors have it, GNOME's has not), by way of `wl-paste --watch`. Every
// new plain text is read the moment it is offered, so a copy survives the
// copying program ending right after it.
class WaylandClipboardWatch : public QObject {
    Q_OBJECT
public:
    explicit WaylandClipboardWatch(QObject* parent = nullptr);
    ~WaylandClipboardWatch() override;

    // True from the start until the watch has ended (no data-control
    // protocol, no wl-paste, or the compositor went away).
    bool Watching() const { return watching_; }
    // The latest plain text on the Wayland clipboard; empty until one came.
    QString Text() const { return text_; }

signals:
    void changed(const QString& text);
    void ended();
    // wl-paste is not installed; ended() follows.
    void missing();

private:
    void ReadLines();
    void End();

    QProcess* process_;
    QByteArray pending_;
    QString text_;
    bool watching_ = true;
};
