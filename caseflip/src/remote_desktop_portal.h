#pragma once
#include <QDBusObjectPath>
#include <QObject>
#include <QVariantMap>
#include <deque>
#include <optional>

#include "paste_key.h"
#include "paste_key_strokes.h"

// Types paste keys into native Wayland windows through the desktop's
// remote-desktop portal (org.freedesktop.portal.RemoteDesktop). One keyboard
// session serves the whole run: it is set up at the first paste, which may
// ask the user for permission; pastes asked for meanwhile wait for it. Where
// the portal can keep the permission, its restore token is kept in the
// user's state folder so that the next run does not ask again.
class RemoteDesktopPortal : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Types `key` as soon as the session is there; never blocks.
    void Paste(PasteKey key);

signals:
    // The session cannot be had (no portal, no permission): the pending and
    // all later pastes are dropped.
    void unavailable();

private slots:
    void OnResponse(uint response, const QVariantMap& results);

private:
    enum class Step { Idle, CreatingSession, SelectingDevices, Starting, Started, Failed };

    void Request(const QString& method, QList<QVariant> arguments, QVariantMap options, Step step);
    void TypeKey(PasteKey key);
    void SendStroke();
    void Fail();

    Step step_ = Step::Idle;
    QDBusObjectPath session_;
    QString requestPath_;
    std::optional<PasteKey> pending_;  // the latest paste asked for before the session was there
    std::deque<KeyStroke> strokes_;  // the front one is on its way
    uint version_ = 1;
    int requests_ = 0;
};
