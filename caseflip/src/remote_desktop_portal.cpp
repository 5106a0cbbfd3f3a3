/*
 * Drives the RemoteDesktop portal over the session bus as a chain of asynchronous steps: Open
 * reads the interface version, then Request sends CreateSession, SelectDevices and Start in turn,
 * and each Response signal reaches OnResponse, which uses step_ to pick the next call. Type queues
 * key strokes, and SendStroke sends them one at a time with NotifyKeyboardKeycode. Any refusal or
 * call error goes to Fail, which leaves step_ at Failed for the rest of the run. A restore token
 * from Start is saved to a file and offered again at the next SelectDevices.
 */
#include "remote_desktop_portal.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTimer>

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.RemoteDesktop");
// Keyboard bit of the portal's device-type masks: it is sent as "types" and tested with & against
// the "devices" that Start grants.
constexpr uint kKeyboard = 1;
// persist_mode sent from version 2 on, so Start returns a restore token that a later run can
// offer.
constexpr uint kPersistUntilRevoked = 2;
// On a new session GNOME drops strokes that follow each other at once.
constexpr std::chrono::milliseconds kStrokeGap{50};

// Where the restore token is kept: $XDG_STATE_HOME/kvero/ (~/.local/state/kvero/).
QString TokenFile()
{
    // An unset or relative XDG_STATE_HOME fails isAbsolutePath, so an empty variable also falls
    // back to ~/.local/state.
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/kvero/caseflip-remote-desktop-token");
}

QString ReadToken()
{
    QFile file(TokenFile());
    // A missing file gives an empty token, which OnResponse then leaves out; at most 4096 bytes
    // are read and surrounding whitespace is dropped.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.read(4096)).trimmed() : QString();
}

void SaveToken(const QString& token)
{
    const QString path = TokenFile();
    // section(u'/', 0, -2) drops the file name, so the kvero folder exists before the save.
    QDir().mkpath(path.section(u'/', 0, -2));
    // QSaveFile replaces the file only on commit, so a failed write leaves the old token whole.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(token.toUtf8());
        file.commit();
    }
}

QDBusMessage PortalCall(const QString& method, const QList<QVariant>& arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
    call.setArguments(arguments);
    return call;
}

}  // namespace

void RemoteDesktopPortal::Open(const QString& parentWindow)
{
    // After a failure every later Open reports unavailable again at once, so each caller waiting
    // on the signal gets an answer.
    if (step_ == Step::Failed)
        return emit unavailable();
    if (step_ != Step::Idle)
        return;
    parentWindow_ = parentWindow;
    // Set before the version query is answered, so Open calls made meanwhile return at the check
    // above.
    step_ = Step::CreatingSession;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return Fail();
    // The version decides whether SelectDevices may carry persist_mode and restore_token.
    QDBusMessage version = QDBusMessage::createMethodCall(kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                          QStringLiteral("Get"));
    version << kInterface << QStringLiteral("version");
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(version), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *call;
        if (reply.isError())  // no portal, or one without remote desktop
            return Fail();
        version_ = reply.value().variant().toUInt();
        Request(QStringLiteral("CreateSession"), {},
                {{QStringLiteral("session_handle_token"), QStringLiteral("kvero")}}, Step::CreatingSession);
    });
}

// Every portal request answers with a Response signal on a request object
// whose path follows from our bus name and the handle token; it is
// subscribed to before the call, so the answer cannot come first.
void RemoteDesktopPortal::Request(const QString& method, QList<QVariant> arguments, QVariantMap options, Step step)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Only the latest request is listened to, so a late answer to an earlier one cannot move step_
    // again.
    if (!requestPath_.isEmpty())
        bus.disconnect(kService, requestPath_, QStringLiteral("org.freedesktop.portal.Request"),
                       QStringLiteral("Response"), this, SLOT(OnResponse(uint, QVariantMap)));
    // Each request gets a new token (kvero1, kvero2, …), so no two requests share a request path.
    const QString token = QStringLiteral("kvero%1").arg(++requests_);
    // A unique name such as ":1.42" becomes "1_42": the colon is dropped and dots become
    // underscores.
    QString sender = bus.baseService().mid(1);
    sender.replace(u'.', u'_');
    requestPath_ = kPath + QStringLiteral("/request/") + sender + u'/' + token;
    bus.connect(kService, requestPath_, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"),
                this, SLOT(OnResponse(uint, QVariantMap)));
    // The options map always goes last, after whatever leading arguments the method takes.
    options.insert(QStringLiteral("handle_token"), token);
    arguments << options;
    // Set before the call, so OnResponse knows which step the coming Response answers.
    step_ = step;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(PortalCall(method, arguments)), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        // Only a failed call fails here; the reply's request handle is not needed, since
        // requestPath_ was derived beforehand.
        if (call->isError())
            Fail();
    });
}

void RemoteDesktopPortal::OnResponse(uint response, const QVariantMap& results)
{
    if (response != 0)  // refused by the user, or failed
        return Fail();
    switch (step_) {
    case Step::CreatingSession: {
        // The handle comes back as a string and is wrapped as an object path for SelectDevices,
        // Start and NotifyKeyboardKeycode.
        session_ = QDBusObjectPath(results.value(QStringLiteral("session_handle")).toString());
        QVariantMap options{{QStringLiteral("types"), QVariant::fromValue(kKeyboard)}};
        // Below version 2 nothing is persisted, so the user is asked again on each run.
        if (version_ >= 2) {
            options.insert(QStringLiteral("persist_mode"), QVariant::fromValue(kPersistUntilRevoked));
            if (const QString token = ReadToken(); !token.isEmpty())
                options.insert(QStringLiteral("restore_token"), token);
        }
        Request(QStringLiteral("SelectDevices"), {QVariant::fromValue(session_)}, options, Step::SelectingDevices);
        break;
    }
    case Step::SelectingDevices:
        // parentWindow_ is as given to Open and may be empty.
        Request(QStringLiteral("Start"), {QVariant::fromValue(session_), parentWindow_}, {}, Step::Starting);
        break;
    case Step::Starting:
        // An answer that lists no "devices" is accepted; one that lists them without the keyboard
        // bit fails.
        if (results.contains(QStringLiteral("devices")) && !(results.value(QStringLiteral("devices")).toUInt() & kKeyboard))
            return Fail();
        // Each new token overwrites the saved one.
        if (const QString token = results.value(QStringLiteral("restore_token")).toString(); !token.isEmpty())
            SaveToken(token);
        step_ = Step::Started;
        break;
    // Responses in any other step are ignored.
    default:
        break;
    }
}

void RemoteDesktopPortal::Type(PasteKey key)
{
    // A non-empty queue means a SendStroke chain is already running and will reach the new
    // strokes; a second chain would send strokes out of order.
    const bool idle = strokes_.empty();
    for (const KeyStroke& stroke : PasteKeyStrokes(key))
        strokes_.push_back(stroke);
    if (idle)
        SendStroke();
}

// One stroke at a time, each after the portal has answered the one before
// and a short gap: the portal passes them on to the compositor by calls of
// its own, and a release that overtook its press would leave the key held
// and repeating.
void RemoteDesktopPortal::SendStroke()
{
    // The stroke stays at the front until its call has finished, which keeps the queue non-empty
    // while it is on its way.
    const KeyStroke stroke = strokes_.front();
    auto* watcher = new QDBusPendingCallWatcher(
        QDBusConnection::sessionBus().asyncCall(PortalCall(
            QStringLiteral("NotifyKeyboardKeycode"),
            {QVariant::fromValue(session_), QVariantMap(), stroke.code, uint(stroke.pressed ? 1 : 0)})),
        this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        // Popped whether or not the call failed, so the queue always drains.
        strokes_.pop_front();
        if (!strokes_.empty())
            QTimer::singleShot(kStrokeGap, this, &RemoteDesktopPortal::SendStroke);
    });
}

void RemoteDesktopPortal::Fail()
{
    // Both a call error and a refused Response can arrive for one attempt; the guard emits
    // unavailable once.
    if (step_ == Step::Failed)
        return;
    step_ = Step::Failed;
    emit unavailable();
}
