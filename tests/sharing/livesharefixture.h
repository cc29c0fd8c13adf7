#pragma once

// Shared pieces of the live-share tests: a WebSocket viewer that records
// every frame, a raw upgrade request that reads the status line, and plain
// HTTP requests through QNetworkAccessManager.

#include "livesharesrv.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>
#include <QWebSocket>
#include <QtTest>

#include <memory>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// Spins the event loop until `done` holds or the time is up.
template<typename Done>
inline bool waitUntil(Done done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired())
        QTest::qWait(5);
    return done();
}

// The share's token, taken from its link.
inline QString shareToken(const LiveShareServer &server)
{
    return QUrlQuery(QUrl(server.url())).queryItemValue(QStringLiteral("token"));
}

// "ws://127.0.0.1:<port>/live/ws?token=<token>" (wss with TLS).
inline QUrl socketUrl(const LiveShareServer &server, const QString &token, const QString &path = "/live/ws")
{
    QUrl url;
    url.setScheme(server.usingTls() ? QStringLiteral("wss") : QStringLiteral("ws"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(server.port());
    url.setPath(path);
    url.setQuery(QStringLiteral("token=") + token);
    return url;
}

// A viewer: every text frame it receives, its close code, and whether it
// ever connected.
class Viewer : public QObject
{
public:
    explicit Viewer(const QSslConfiguration &ssl = QSslConfiguration(),
                    const QList<QSslError> &expectedErrors = {})
    {
        if (!ssl.isNull())
            socket.setSslConfiguration(ssl);
        if (!expectedErrors.isEmpty())
            socket.ignoreSslErrors(expectedErrors);
        connect(&socket, &QWebSocket::textMessageReceived, this, [this](const QString &m) { frames << m; });
        connect(&socket, &QWebSocket::connected, this, [this] { wasConnected = true; });
        connect(&socket, &QWebSocket::disconnected, this, [this] {
            closed = true;
            closeCode = socket.closeCode();
            closeReason = socket.closeReason();
        });
    }
    // Opens and waits for the first frame ("init").
    bool open(const QUrl &url, int timeoutMs = 10000)
    {
        socket.open(url);
        waitUntil([this] { return !frames.isEmpty() || closed; }, timeoutMs);
        return wasConnected && !frames.isEmpty();
    }
    // Waits until `count` frames arrived in all.
    bool waitFrames(int count, int timeoutMs = 15000)
    {
        return waitUntil([this, count] { return frames.size() >= count; }, timeoutMs);
    }
    bool waitClosed(int timeoutMs = 10000)
    {
        return waitUntil([this] { return closed; }, timeoutMs);
    }

    QWebSocket socket;
    QStringList frames;
    bool wasConnected = false;
    bool closed = false;
    QWebSocketProtocol::CloseCode closeCode = QWebSocketProtocol::CloseCodeNormal;
    QString closeReason;
};

// Sends a WebSocket upgrade request for `target` (path and query) over plain
// TCP and returns the status line of the answer, or "" when none came.
inline QByteArray rawUpgradeStatus(quint16 port, const QByteArray &target, int timeoutMs = 5000)
{
    QTcpSocket socket;
    QByteArray answer;
    QObject::connect(&socket, &QTcpSocket::readyRead, &socket, [&] { answer += socket.readAll(); });
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!waitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }, timeoutMs))
        return QByteArray();
    socket.write("GET " + target + " HTTP/1.1\r\n"
                 "Host: 127.0.0.1:" + QByteArray::number(port) + "\r\n"
                 "Upgrade: websocket\r\n"
                 "Connection: Upgrade\r\n"
                 "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                 "Sec-WebSocket-Version: 13\r\n\r\n");
    waitUntil([&] { return answer.contains("\r\n") || socket.state() != QAbstractSocket::ConnectedState; },
              timeoutMs);
    return answer.left(answer.indexOf("\r\n"));
}

// A blocking plain socket connected to 127.0.0.1:`port` with a small
// receive buffer, so that a viewer that does not read holds little in its
// own kernel; -1 when it does not connect.
inline int loopbackSocket(quint16 port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const int small = 4096;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The WebSocket upgrade request for the share's socket with `query`
// ("token=…").
inline QByteArray upgradeRequest(const QByteArray &query)
{
    return "GET /live/ws?" + query + " HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\n"
           "Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
           "Sec-WebSocket-Version: 13\r\n\r\n";
}

struct HttpAnswer
{
    int status = 0;
    QByteArray contentType;
    QByteArray body;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
};

// One request through a fresh access manager, waiting for its end.
inline HttpAnswer httpRequest(const QUrl &url, const QByteArray &method = "GET",
                              const QSslConfiguration &ssl = QSslConfiguration(),
                              const QList<QSslError> &expectedErrors = {})
{
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    if (!ssl.isNull())
        request.setSslConfiguration(ssl);
    QNetworkReply *reply = manager.sendCustomRequest(request, method);
    if (!expectedErrors.isEmpty())
        reply->ignoreSslErrors(expectedErrors);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    HttpAnswer answer;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    answer.body = reply->readAll();
    answer.error = reply->error();
    delete reply;
    return answer;
}

inline QByteArray pageResource()
{
    QFile f(QStringLiteral(":/vorla/live/index.html"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
