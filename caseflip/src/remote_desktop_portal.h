#pragma once
#include <QDBusObjectPath>
#include <QObject>
#include <QVariantMap>
#include <deque>

#include "paste_key.h"
#include "paste_key_strokes.h"

// Types paste keys into native Wayland windows through the desktop's
// remote-desktop portal (org.freedesktop.portal.RemoteDesktop). One keyboard
// session serves the whole run: it is opened at the first paste, which may
// ask the user for permission. Where the portal can keep the permission
// (version 2 and later), its restore token is kept in the user's state
// folder so that the next run does not ask again.
class RemoteDesktopPortal : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Opens the session unless it is open or on its way; never blocks.
    // `parentWindow` names the window the permission dialog belongs to
    // ("x11:<XID in hex>"), or is empty.
    void Open(const QString& parentWindow);
    bool IsOpen() const { return step_ == Step::Started; }
    // Types `key` into the window in front; only on an open session.
    void Type(PasteKey key);

signals:
    // The session cannot be had (no portal, no permission).
    void unavailable();

private slots:
    void OnResponse(uint response, const QVariantMap& results);

private:
    enum class Step { Idle, CreatingSession, SelectingDevices, Starting, Started, Failed };

    void Request(const QString& method, QList<QVariant> arguments, QVariantMap options, Step step);
    void SendStroke();
    void Fail();

    Step step_ = Step::Idle;
    QDBusObjectPath session_;
    QString requestPath_;
    QString parentWindow_;
    std::deque<KeyStroke> strokes_;  // the front one is on its way
    uint version_ = 1;
    int requests_ = 0;
};
