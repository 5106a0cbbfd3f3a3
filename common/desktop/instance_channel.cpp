#include "instance_channel.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <optional>
#include <unistd.h>

namespace kvero {

namespace {

// A request is each path's bytes ended by a NUL, which no path contains, and
// one more NUL, so that a cut-off request is told from a whole one; the
// answer is "ok".
constexpr char kEnd = '\0';
const QByteArray kTaken = QByteArrayLiteral("ok");
// A path is far shorter; a longer request is not read on.
constexpr qsizetype kMaxRequest = 64 * 1024;
// How long a later start waits for a running copy that is still starting.
constexpr int kConnectWaitMs = 10000;
constexpr int kAnswerWaitMs = 5000;

QString SocketPath(const QString& program)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        return {};
    return folder + "/kvero-" + program + "-" + QString::number(::getuid()) + ".socket";
}

// The paths of a whole request; nothing while it is not whole.
std::optional<QByteArrayList> RequestPaths(const QByteArray& request)
{
    if (request != QByteArray(1, kEnd) && !request.endsWith(QByteArray(2, kEnd)))
        return std::nullopt;
    QByteArrayList paths = request.chopped(1).split(kEnd);
    paths.removeLast();  // behind the last path's NUL
    return paths;
}

void Serve(QLocalSocket* socket, const std::function<void(const QByteArrayList&)>& take)
{
    auto* request = new QByteArray;
    QObject::connect(socket, &QObject::destroyed, [request] { delete request; });
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, request, take] {
        *request += socket->readAll();
        if (request->size() > kMaxRequest) {
            socket->abort();
            return;
        }
        const std::optional<QByteArrayList> paths = RequestPaths(*request);
        if (!paths)
            return;
        socket->write(kTaken);
        socket->flush();
        socket->disconnectFromServer();
        // Taken after this handler: opening the folder may show a message box.
        QTimer::singleShot(0, socket->parent(), [take, paths = *paths] { take(paths); });
    });
}

}  // namespace

void ListenForOtherCopies(const QString& program, QObject* owner,
                          std::function<void(const QByteArrayList& paths)> take)
{
    const QString path = SocketPath(program);
    if (path.isEmpty())
        return;
    auto* server = new QLocalServer(owner);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // Only the holder of the single-instance lock gets here: a socket file
    // that is already there was left by a copy that has ended.
    QLocalServer::removeServer(path);
    if (!server->listen(path)) {
        std::fprintf(stderr, "kvero-%s: %s\n", qPrintable(program), qPrintable(server->errorString()));
        delete server;
        return;
    }
    QObject::connect(server, &QLocalServer::newConnection, server, [server, take] {
        while (QLocalSocket* socket = server->nextPendingConnection())
            Serve(socket, take);
    });
}

int HandToRunningCopy(const QString& program, const QByteArrayList& paths)
{
    const QString socketPath = SocketPath(program);
    QLocalSocket socket;
    const QDeadlineTimer connectDeadline(kConnectWaitMs);
    bool connected = false;
    while (!socketPath.isEmpty() && !connected && !connectDeadline.hasExpired()) {
        socket.connectToServer(socketPath);
        connected = socket.waitForConnected(500);
        if (!connected)
            QThread::msleep(100);
    }
    if (connected) {
        QByteArray request;
        for (const QByteArray& path : paths)
            request += path + kEnd;
        socket.write(request + kEnd);
        const QDeadlineTimer answerDeadline(kAnswerWaitMs);
        QByteArray answer;
        while (answer.size() < kTaken.size() && socket.waitForReadyRead(int(answerDeadline.remainingTime())))
            answer += socket.readAll();
        if (answer.startsWith(kTaken))
            return 0;
    }
    std::fprintf(stderr, "kvero-%s: программа уже запущена, но не отвечает%s\n", qPrintable(program),
                 paths.isEmpty() ? "" : "; папка не открыта");
    return 1;
}

void BringToFront(QWidget* window)
{
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace kvero
