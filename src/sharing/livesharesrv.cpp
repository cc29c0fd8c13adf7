/*
 * Serves a viewer page at /live and pushes the events of SQL runs as JSON messages to WebSocket
 * viewers that present the share's token. start makes the token, installs the routes, listens, and
 * only then marks the share active; fail undoes a start that broke off, stop ends an active share.
 * The execution slots turn a run's events into messages unless runHidden says that its connection
 * is blocked. Messages pass through broadcastFrame into one outbox per viewer, and sendQueued
 * feeds each socket from there as it drains.
 */
#include "livesharesrv.h"

#include "exactnumber.h"
#include "jsontext.h"
#include "selfsignedcert.h"
#include "sqlstatements.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QHttpServerRouter>
#include <QHttpServerRouterRule>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QStandardPaths>
#include <QTcpServer>
#include <QUrlQuery>
#include <QUuid>
#include <QWebSocket>

#include <charconv>

namespace {

const QString LivePath = QStringLiteral("/live");
const QString SocketPath = QStringLiteral("/live/ws");
// The query executor's answer to a run without an open connection.
const QString RefusedPrefix = QStringLiteral("No active connection: ");

// Decoded in full, so that a percent-encoded spelling such as /%6Cive compares equal to /live. The
// routes, the fallback handler and onNewWebSocket all use it and so judge the same path.
QString decodedPath(const QUrl &url)
{
    return url.path(QUrl::FullyDecoded);
}

// Gives an empty string when the query has no token, which tokenMatches refuses.
QString presentedToken(const QUrl &url)
{
    return QUrlQuery(url).queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded);
}

// Any non-empty Upgrade header counts, whatever protocol it names.
bool isUpgrade(const QHttpServerRequest &request)
{
    return !request.value(QByteArrayLiteral("upgrade")).isEmpty();
}

// A route that matches exactly one decoded path and a further test of the
// request. Qt 6.4 upgrades a WebSocket request whenever a route handles it,
// so the token has to decide whether the route matches at all.
class LiveRule : public QHttpServerRouterRule
{
public:
    using Test = std::function<bool(const QHttpServerRequest &)>;
    LiveRule(const QString &path, Test test, RouterHandler handler)
        : QHttpServerRouterRule(path, std::move(handler))
        , m_path(path)
        , m_test(std::move(test))
    {
    }

protected:
    // Replaces the base class's pattern matching altogether. The match object stays unfilled, so a
    // handler of this rule can take no arguments captured from the path.
    bool matches(const QHttpServerRequest &request, QRegularExpressionMatch *match) const override
    {
        Q_UNUSED(match);
        // The test runs last, so a token is hashed only for a request to the rule's own path.
        return request.method() != QHttpServerRequest::Method::Unknown
               && decodedPath(request.url()) == m_path && m_test(request);
    }

private:
    QString m_path;
    Test m_test;
};

QByteArray compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// One cell as Qt's variant-to-JSON conversion gives it; the common types are
// written directly, the rest through QJsonValue. A number that a viewer's
// JSON reader (a double) would round, an exact decimal or an integer past
// 2^53, goes as a string of its digits.
void appendCell(QByteArray &out, const QVariant &cell)
{
    // Comes before the type switch because a null variant can still have a type, and would
    // otherwise go out as 0 or an empty text.
    if (cell.isNull()) {
        out.append("null", 4);
        return;
    }
    if (const QString *exact = ExactNumber::textOf(cell)) {
        JsonText::appendString(out, *exact);
        return;
    }
    // Up to 2^53, 9007199254740992, a double holds each integer exactly. That value itself is
    // still a bare number; 9007199254740993 goes out in quotes.
    constexpr qlonglong kExactInDouble = qlonglong(1) << 53;
    auto appendDigits = [&out](const QByteArray &digits, bool wide) {
        if (wide)
            out.append('"').append(digits).append('"');
        else
            out.append(digits);
    };
    switch (cell.typeId()) {
    case QMetaType::LongLong: {
        const qlonglong v = cell.toLongLong();
        appendDigits(QByteArray::number(v), v > kExactInDouble || v < -kExactInDouble);
        return;
    }
    case QMetaType::ULongLong: {
        const qulonglong v = cell.toULongLong();
        appendDigits(QByteArray::number(v), v > qulonglong(kExactInDouble));
        return;
    }
    // These types fit well within 2^53, so their digits need no quotes.
    case QMetaType::Int:
    case QMetaType::Short:
        out.append(QByteArray::number(cell.toLongLong()));
        return;
    case QMetaType::UInt:
    case QMetaType::UShort:
        out.append(QByteArray::number(cell.toULongLong()));
        return;
    case QMetaType::Bool:
        out.append(cell.toBool() ? "true" : "false");
        return;
    case QMetaType::QString:
        JsonText::appendString(out, *static_cast<const QString *>(cell.constData()));
        return;
    default: {
        // A JSON document needs an array or object at its root, so the value is wrapped in an
        // array and the two brackets are cut off again: [1.5] becomes 1.5. A NaN comes out as
        // null.
        QJsonArray one;
        one.append(QJsonValue::fromVariant(cell));
        const QByteArray text = QJsonDocument(one).toJson(QJsonDocument::Compact);
        out.append(text.constData() + 1, text.size() - 2);
        return;
    }
    }
}

// appendCell of a store's cell: integers, booleans and texts straight from
// the store, the rest through its value.
void appendStoredCell(QByteArray &out, const CellStore &cells, qsizetype row, int column)
{
    // The same bound as in appendCell, so that an integer is quoted alike whichever of the two
    // functions writes it.
    constexpr qint64 kExactInDouble = qint64(1) << 53;
    switch (cells.kindAt(row, column)) {
    case CellStore::Kind::Null:
        out.append("null", 4);
        return;
    case CellStore::Kind::Int64: {
        const qint64 v = cells.int64At(row, column);
        char digits[24];
        // The digits go to a stack buffer, which spares an allocation per cell. A 64-bit integer
        // takes at most 20 characters with its sign.
        const qsizetype n = std::to_chars(digits, digits + sizeof digits, v).ptr - digits;
        const bool wide = v > kExactInDouble || v < -kExactInDouble;
        if (wide)
            out.append('"');
        out.append(digits, n);
        if (wide)
            out.append('"');
        return;
    }
    case CellStore::Kind::Bool:
        out.append(cells.boolAt(row, column) ? "true" : "false");
        return;
    case CellStore::Kind::Text:
    case CellStore::Kind::Exact:
        JsonText::appendString(out, cells.textAt(row, column));
        return;
    case CellStore::Kind::Other:
        appendCell(out, cells.otherAt(row, column));
        return;
    default:
        appendCell(out, cells.value(row, column));
        return;
    }
}

// A result's "rows" messages, each of whole rows and about
// LiveShareServer::MessageBytes of UTF-8 at most (a row larger than that
// goes alone); the viewer page appends the rows of each. Written as UTF-8
// and moved into its text once done, so a large result is never held as a
// whole byte array beside its texts.
LiveShareServer::Frame rowsFrame(const CellStore &rows, bool truncated)
{
    // Built ahead because its length counts towards the size of each message. Every message
    // repeats the truncated flag and the type, so each is a complete JSON object.
    const QByteArray tail = QByteArrayLiteral("],\"truncated\":") + (truncated ? "true" : "false")
        + QByteArrayLiteral(",\"type\":\"rows\"}");
    LiveShareServer::Frame frame;
    QByteArray piece;
    // Closes the current piece and leaves it empty, which tells the loop to open a new one. The
    // bytes counted are those of the UTF-8, not of the UTF-16 text kept in the message.
    const auto cut = [&] {
        piece.append(tail);
        frame.bytes += piece.size();
        frame.messages.append({QString::fromUtf8(piece), piece.size()});
        piece.clear();
    };
    const qsizetype rowCount = rows.rowCount();
    QByteArray row;
    for (qsizetype r = 0; r < rowCount; ++r) {
        row.clear();
        row.append('[');
        const int columns = rows.rowWidth(r);
        for (int c = 0; c < columns; ++c) {
            if (c)
                row.append(',');
            appendStoredCell(row, rows, r, c);
        }
        row.append(']');
        // Tested before the row is added. Were the limit 100, a piece of 60, a row of 30 and a
        // tail of 34 would make 124, so the piece is cut and the row opens the next one. An empty
        // piece is not cut, which lets an oversized row through alone.
        if (!piece.isEmpty() && piece.size() + row.size() + tail.size() > LiveShareServer::MessageBytes)
            cut();
        if (piece.isEmpty()) {
            // Guesses the remaining size from this row: ten rows left of 50 bytes reserve 564
            // bytes. The cap keeps one long row from reserving room for a whole large result.
            piece.reserve(qMin<qsizetype>(LiveShareServer::MessageBytes, row.size() * (rowCount - r)) + 64);
            piece.append("{\"rows\":[");
        } else {
            piece.append(',');
        }
        piece.append(row);
    }
    // Still empty here only when there are no rows. The viewers then get one message with an empty
    // list, so a frame holds at least one message.
    if (piece.isEmpty())
        piece.append("{\"rows\":[");
    cut();
    return frame;
}

// The pattern demands four groups of one to three digits, and setAddress then rejects a group out
// of range such as 300. The address is written only on success.
bool isDottedIpv4(const QString &text, QHostAddress *address)
{
    static const QRegularExpression dotted(QStringLiteral("^\\d{1,3}(\\.\\d{1,3}){3}$"));
    if (!dotted.match(text).hasMatch())
        return false;
    QHostAddress parsed;
    if (!parsed.setAddress(text) || parsed.protocol() != QAbstractSocket::IPv4Protocol)
        return false;
    *address = parsed;
    return true;
}

} // namespace

LiveShareServer::LiveShareServer(QObject *parent)
    : QObject(parent)
    , m_publicIpUrl(QStringLiteral("https://api.ipify.org"))
    , m_interfaces(&LiveShareServer::systemInterfaces)
    , m_pagePath(QStringLiteral(":/vorla/live/index.html"))
{
    // The timer is a member as well as a child. Members are destroyed before the QObject base
    // deletes its children, and the timer has taken itself off that list by then.
    m_timer.setParent(this);
    m_timer.setObjectName(QStringLiteral("autoStopTimer"));
    m_timer.setInterval(1000);
    m_timer.setSingleShot(false);
    connect(&m_timer, &QTimer::timeout, this, &LiveShareServer::onTick);
}

LiveShareServer::~LiveShareServer()
{
    // Ends an active share, signals included. Sockets and HTTP server are children of this object,
    // so whatever is left of them is deleted with it and does not wait for the delayed calls that
    // stop sets up.
    stop();
}

QString LiveShareServer::defaultCertificatePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/liveshare.crt");
}

QString LiveShareServer::defaultKeyPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/liveshare.key");
}

// Lists the interfaces unfiltered; lanUrls decides which of them count.
QList<LiveShareServer::Interface> LiveShareServer::systemInterfaces()
{
    QList<Interface> list;
    const QList<QNetworkInterface> all = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &iface : all) {
        Interface entry;
        const auto flags = iface.flags();
        entry.up = flags.testFlag(QNetworkInterface::IsUp);
        entry.running = flags.testFlag(QNetworkInterface::IsRunning);
        entry.loopback = flags.testFlag(QNetworkInterface::IsLoopBack);
        const QList<QNetworkAddressEntry> entries = iface.addressEntries();
        for (const QNetworkAddressEntry &a : entries)
            entry.addresses << a.ip();
        list << entry;
    }
    return list;
}

void LiveShareServer::setInterfaceSource(InterfaceSource source)
{
    // An empty source restores the system's own, so lanUrls can call m_interfaces without a check.
    m_interfaces = source ? std::move(source) : InterfaceSource(&LiveShareServer::systemInterfaces);
}

// One link per IPv4 address of each running interface that is not loopback, since a LAN share
// listens on all IPv4 addresses. The list is made anew on each call and so follows a change of
// network. It is empty for a share on this machine only.
QStringList LiveShareServer::lanUrls() const
{
    QStringList urls;
    if (!m_active || !m_lanVisible)
        return urls;
    const QString scheme = m_usingTls ? QStringLiteral("https") : QStringLiteral("http");
    const QList<Interface> all = m_interfaces();
    for (const Interface &iface : all) {
        if (!iface.up || !iface.running || iface.loopback)
            continue;
        for (const QHostAddress &address : iface.addresses) {
            if (address.protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            urls << QStringLiteral("%1://%2:%3/live?token=%4")
                        .arg(scheme, address.toString(), QString::number(m_port), m_token);
        }
    }
    return urls;
}

void LiveShareServer::setAllowDownload(bool allow)
{
    if (m_allowDownload == allow)
        return;
    // Set before the message goes out: present viewers learn the value from this message, later
    // ones from the init message that reads the member.
    m_allowDownload = allow;
    emit allowDownloadChanged();
    broadcast(compact({{QStringLiteral("type"), QStringLiteral("config")},
                       {QStringLiteral("allowDownload"), allow}}));
}

void LiveShareServer::setBlockedConnections(const QStringList &names)
{
    if (m_blockedConnections == names)
        return;
    // Takes effect in the middle of a run too, because runHidden looks the connection up again at
    // each event.
    m_blockedConnections = names;
    emit blockedConnectionsChanged();
}

// Both sides are hashed first, so that 32 bytes are compared whatever the length presented, and
// the loop does not stop at a difference: its duration does not show how much of the token was
// right.
bool LiveShareServer::tokenMatches(const QString &presented) const
{
    const QByteArray a = QCryptographicHash::hash(presented.toUtf8(), QCryptographicHash::Sha256);
    const QByteArray b = QCryptographicHash::hash(m_token.toUtf8(), QCryptographicHash::Sha256);
    // After stop the token is empty, and an empty one presented would have the same hash. Hence
    // the separate test.
    if (m_token.isEmpty() || a.size() != 32 || b.size() != 32)
        return false;
    // Gathers differing bits: equal bytes add 0, while 0x61 against 0x63 adds 2, which no later
    // byte can clear.
    unsigned char diff = 0;
    for (int i = 0; i < 32; ++i)
        diff |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return diff == 0;
}

void LiveShareServer::start(bool useTls, const QString &certPath, const QString &keyPath, bool lanVisible,
                            int autoStopSeconds)
{
    // A second start leaves the running share as it is and emits nothing.
    if (m_active)
        return;
    if (lanVisible && !useTls) {
        // Plain HTTP never listens beyond this machine: anyone on the network
        // could read the token off the wire.
        emit startFailed(QStringLiteral("LAN visibility requires TLS. Enable \"Use TLS\" in Live Share "
                                        "settings, or keep the session on this machine only."));
        return;
    }

    m_lanVisible = lanVisible;
    // A new token for each start, so links from an earlier share stop working even if the port is
    // the same.
    m_token = QUuid::createUuid().toString(QUuid::WithoutBraces);

    m_http = new QHttpServer(this);
    // The routes are in place before the server is bound to a listening socket, so no request
    // meets a server without them.
    installRoutes();
    connect(m_http, &QHttpServer::newWebSocketConnection, this, &LiveShareServer::onNewWebSocket);

    const QHostAddress address = lanVisible ? QHostAddress(QHostAddress::AnyIPv4)
                                            : QHostAddress(QHostAddress::LocalHost);
    if (useTls) {
        QString error;
        if (!listenTls(address, certPath, keyPath, &error)) {
            fail(error);
            return;
        }
        m_usingTls = true;
    } else {
        auto *tcp = new QTcpServer(m_http);
        // Port 0 lets the system pick a free port, which is known only once listen has succeeded.
        if (!tcp->listen(address, 0)) {
            fail(QStringLiteral("Could not start the Live Share server."));
            return;
        }
        m_http->bind(tcp);
        m_port = tcp->serverPort();
    }

    m_url = QStringLiteral("%1://localhost:%2/live?token=%3")
                .arg(m_usingTls ? QStringLiteral("https") : QStringLiteral("http"), QString::number(m_port),
                     m_token);
    // Set only after listening has succeeded. stop returns at once on an inactive share, so the
    // failures above go through fail instead.
    m_active = true;
    // Zero or a negative number means no automatic stop.
    if (autoStopSeconds > 0) {
        m_secondsLeft = autoStopSeconds;
        m_timer.start();
        emit secondsLeftChanged();
    }
    emit activeChanged();
    emit clientCountChanged();
}

bool LiveShareServer::listenTls(const QHostAddress &address, QString certPath, QString keyPath, QString *error)
{
    // One empty path replaces both, so a given certificate is not paired with the default key. An
    // existing default pair is reused; if either file is missing, both paths go to the generator.
    if (certPath.isEmpty() || keyPath.isEmpty()) {
        certPath = defaultCertificatePath();
        keyPath = defaultKeyPath();
        QDir().mkpath(QFileInfo(certPath).absolutePath());
        if (!(QFileInfo::exists(certPath) && QFileInfo::exists(keyPath))
            && !makeSelfSignedCertificate(certPath, keyPath)) {
            *error = QStringLiteral("Could not generate a self-signed TLS certificate.");
            return false;
        }
    }

    QSslCertificate certificate;
    QSslKey key;
    QFile certFile(certPath);
    // A file that cannot be opened or parsed leaves its object null, which the common check
    // further down reports. Of several certificates in the file only the first is used.
    if (certFile.open(QIODevice::ReadOnly)) {
        const QList<QSslCertificate> certs = QSslCertificate::fromData(certFile.readAll(), QSsl::Pem);
        if (!certs.isEmpty())
            certificate = certs.first();
    }
    QFile keyFile(keyPath);
    if (keyFile.open(QIODevice::ReadOnly)) {
        const QByteArray pem = keyFile.readAll();
        // QSslKey has to be told the algorithm, so the same PEM text is tried as RSA and then as
        // EC.
        key = QSslKey(pem, QSsl::Rsa, QSsl::Pem, QSsl::PrivateKey);
        if (key.isNull())
            key = QSslKey(pem, QSsl::Ec, QSsl::Pem, QSsl::PrivateKey);
    }
    if (certificate.isNull() || key.isNull()) {
        *error = QStringLiteral("Could not load the TLS certificate or key from:\n") + certPath
                 + QStringLiteral("\n") + keyPath;
        return false;
    }

    auto *tls = new QSslServer(m_http);
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setLocalCertificate(certificate);
    config.setPrivateKey(key);
    // Viewers are not asked for a certificate of their own; the token is what admits them.
    config.setPeerVerifyMode(QSslSocket::VerifyNone);
    tls->setSslConfiguration(config);
    if (!tls->listen(address, 0)) {
        *error = QStringLiteral("Could not start the TLS server.");
        return false;
    }
    m_http->bind(tls);
    m_port = tls->serverPort();
    return true;
}

// Listening ends at once, while the server object lives until control is back in the event loop.
// The null pointer tells the other methods that there is none. The TCP or TLS server goes with it
// as its child.
void LiveShareServer::closeHttp()
{
    if (!m_http)
        return;
    const QList<QTcpServer *> servers = m_http->servers();
    for (QTcpServer *s : servers)
        s->close();
    m_http->deleteLater();
    m_http = nullptr;
}

// Takes back what start set before the share became active. The signal comes last, so a slot may
// call start again. activeChanged is not emitted because the share never became active.
void LiveShareServer::fail(const QString &message)
{
    closeHttp();
    m_lanVisible = false;
    m_usingTls = false;
    m_port = 0;
    m_token.clear();
    emit startFailed(message);
}

void LiveShareServer::installRoutes()
{
    // "/live" answers the page to a plain request with the right token; an
    // upgrade request there is never handled, so it is never upgraded.
    m_http->route<LiveRule>(
        LivePath, [](const QHttpServerRequest &request) { return !isUpgrade(request); },
        [this](const QHttpServerRequest &request) {
            if (!tokenMatches(presentedToken(request.url())))
                return QHttpServerResponse(QHttpServerResponse::StatusCode::Forbidden);
            // Opened for each request, and only after the token has matched.
            QFile page(m_pagePath);
            if (!page.open(QIODevice::ReadOnly))
                return QHttpServerResponse(QHttpServerResponse::StatusCode::InternalServerError);
            return QHttpServerResponse(QByteArrayLiteral("text/html; charset=utf-8"), page.readAll());
        });
    // The WebSocket route matches only an upgrade with the right token; its
    // handler writes nothing, and the server then hands the socket over.
    m_http->route<LiveRule>(
        SocketPath,
        [this](const QHttpServerRequest &request) {
            return isUpgrade(request) && tokenMatches(presentedToken(request.url()));
        },
        [](const QHttpServerRequest &, QHttpServerResponder &&) {});
    m_http->setMissingHandler([](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
        // Reached when no rule matched. A plain request for /live/ws, or an upgrade on whatever
        // path, gets 403; a plain request for an unknown path gets 404.
        const QString path = decodedPath(request.url());
        if (path == LivePath || path == SocketPath || isUpgrade(request))
            QHttpServerResponse(QHttpServerResponse::StatusCode::Forbidden).write(std::move(responder));
        else
            QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound).write(std::move(responder));
    });
}

void LiveShareServer::onNewWebSocket()
{
    if (!m_http)
        return;
    while (m_http->hasPendingWebSocketConnections()) {
        std::unique_ptr<QWebSocket> pending = m_http->nextPendingWebSocketConnection();
        if (!pending)
            return;
        // Ownership passes from the unique_ptr to this object as parent. The socket is deleted
        // earlier when it disconnects.
        QWebSocket *socket = pending.release();
        socket->setParent(this);
        connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
        // The route already checked both; a socket that got here any other
        // way is turned away and never counted.
        const QUrl requested = socket->requestUrl();
        if (decodedPath(requested) != SocketPath || !tokenMatches(presentedToken(requested))) {
            socket->close(QWebSocketProtocol::CloseCodePolicyViolated);
            continue;
        }
        // Viewers send nothing the server reads: a large frame or message
        // closes the socket before its payload is read.
        socket->setMaxAllowedIncomingFrameSize(MaxIncomingBytes);
        socket->setMaxAllowedIncomingMessageSize(MaxIncomingBytes);
        // Checked after the handshake, so that the viewer can be given the reason in the closing
        // frame.
        if (m_clients.size() >= m_maxViewers) {
            turnAway(socket, QWebSocketProtocol::CloseCodePolicyViolated,
                     QStringLiteral("This share already has its most viewers (%1).").arg(m_maxViewers));
            continue;
        }
        m_clients.append(socket);
        // After stop() the list is already empty: the count changed then.
        connect(socket, &QWebSocket::disconnected, this, [this, socket] {
            // Drops the outbox with its viewer, so the table keeps no pointer to a deleted socket.
            m_outboxes.remove(socket);
            if (m_clients.removeOne(socket))
                emit clientCountChanged();
        });
        // Each time the socket has written something, the outbox gets a chance to hand over more.
        // Without this a frame of several messages could stay stuck after the first ones.
        connect(socket, &QWebSocket::bytesWritten, this, [this, socket] { sendQueued(socket); });
        emit clientCountChanged();
        // Sent directly, not through the outbox. A new viewer learns the download setting but gets
        // nothing of a result sent before it joined.
        socket->sendTextMessage(QString::fromUtf8(compact({{QStringLiteral("type"), QStringLiteral("init")},
                                                           {QStringLiteral("allowDownload"), m_allowDownload}})));
    }
}

void LiveShareServer::broadcast(const QByteArray &json)
{
    if (m_clients.isEmpty())
        return;
    broadcastFrame(Frame{{{QString::fromUtf8(json), json.size()}}, json.size()});
}

// Counts both places where data can wait, the socket's own buffer and the outbox. A socket that
// has had no frame yet has no outbox.
qint64 LiveShareServer::unsentBytes(QWebSocket *socket) const
{
    const auto it = m_outboxes.constFind(socket);
    return socket->bytesToWrite() + (it != m_outboxes.cend() ? it->bytes : 0);
}

void LiveShareServer::broadcastFrame(const Frame &frame)
{
    // One frame for every viewer: each outbox holds the frame's messages
    // themselves (shared, not copied), and a socket is handed the next one
    // only once it has sent most of the last, so a viewer that does not read
    // keeps at most about two messages in its socket's buffer, whatever the
    // size of the frame. Past the backlog such a viewer is cut off.
    const QList<QWebSocket *> clients = m_clients;
    // Walks a copy, because turnAway removes the socket from m_clients.
    for (QWebSocket *socket : clients) {
        const qint64 unsent = unsentBytes(socket);
        // A viewer with nothing waiting takes a frame of any size, otherwise a large result could
        // reach nobody. With the 64 MB named below, 10 MB waiting and a frame of 60 MB cut it off,
        // while 200 MB to an idle viewer are queued.
        if (unsent > 0 && unsent + frame.bytes > MaxViewerBacklog) {
            turnAway(socket, QWebSocketProtocol::CloseCodePolicyViolated,
                     QStringLiteral("The viewer fell more than 64 MB behind."));
            continue;
        }
        Outbox &box = m_outboxes[socket];
        box.messages.append(frame.messages);
        box.bytes += frame.bytes;
        sendQueued(socket);
    }
}

void LiveShareServer::sendQueued(QWebSocket *socket)
{
    const auto it = m_outboxes.find(socket);
    // bytesWritten also arrives for a socket without an outbox, for instance after its init
    // message or while it is being turned away.
    if (it == m_outboxes.end())
        return;
    Outbox &box = *it;
    // What the flush hands to the system here is not announced by
    // bytesWritten (the socket does not emit it again from inside its own
    // handler): while the system took it all, the next messages go now.
    while (!box.messages.isEmpty() && socket->bytesToWrite() < MessageBytes) {
        // Fills the socket until about a message's worth waits there. The outer loop goes round
        // again if the flush brought the buffer below that mark; if not, the next bytesWritten
        // resumes.
        while (!box.messages.isEmpty() && socket->bytesToWrite() < MessageBytes) {
            const Message message = box.messages.takeFirst();
            // Taken off before the message is handed over, since the socket's bytesToWrite counts
            // it from then on and unsentBytes would add it twice.
            box.bytes -= message.bytes;
            socket->sendTextMessage(message.text);
        }
        socket->flush();
    }
}

// Leaves the list and the outbox before closing, so nothing more is queued for the socket. The
// disconnected handler then finds it gone and does not announce the count again. A socket that was
// never counted causes no signal.
void LiveShareServer::turnAway(QWebSocket *socket, QWebSocketProtocol::CloseCode code, const QString &reason)
{
    m_outboxes.remove(socket);
    if (m_clients.removeOne(socket))
        emit clientCountChanged();
    socket->close(code, reason);
    // Cuts off a viewer that does not complete the close within five seconds. With the socket as
    // context, the call is dropped if the socket is deleted earlier.
    QTimer::singleShot(5000, socket, [socket] { socket->abort(); });
}

void LiveShareServer::setMaxViewers(int count)
{
    // A limit of 0 or less becomes 1. A lower limit turns away no present viewer, because it is
    // tested only when a new socket arrives.
    count = qMax(1, count);
    if (count == m_maxViewers)
        return;
    m_maxViewers = count;
    emit maxViewersChanged();
}

// A run stays hidden if its connection was blocked at the start, even when it is unblocked
// meanwhile. Blocking it during the run hides what is still to come. Without a run in flight the
// answer is false.
bool LiveShareServer::runHidden() const
{
    return m_runInFlight && (m_runBlockedAtStart || m_blockedConnections.contains(m_runConnection));
}

void LiveShareServer::onExecutionStarted(const QString &connectionName, const QString &sql)
{
    // Recorded even while no share is active, so that a share started in the middle of a run still
    // knows whether to hide the rest of it.
    m_runConnection = connectionName;
    m_runInFlight = true;
    m_runBlockedAtStart = m_blockedConnections.contains(connectionName);
    if (!m_active || runHidden())
        return;
    const QString driver = m_driverLookup ? m_driverLookup(connectionName) : QString();
    // Viewers get the masked SQL. The driver name passed along is empty when no lookup is set.
    broadcast(compact({{QStringLiteral("type"), QStringLiteral("query")},
                       {QStringLiteral("sql"), maskSqlSecrets(sql, driver).masked}}));
}

void LiveShareServer::onResultsReady(const QStringList &columns, const CellStore &rows, bool truncated)
{
    if (!m_active || runHidden())
        return;
    broadcast(compact({{QStringLiteral("type"), QStringLiteral("columns")},
                       {QStringLiteral("columns"), QJsonArray::fromStringList(columns)}}));
    // Leaves before rowsFrame, which would turn the whole result into JSON for nobody.
    if (m_clients.isEmpty())
        return;
    broadcastFrame(rowsFrame(rows, truncated));
}

void LiveShareServer::onExecutionError(const QString &message)
{
    if (!m_active || runHidden())
        return;
    // A refused execute comes without executionStarted; its message names
    // the connection, and a hidden connection's name stays hidden too.
    if (!m_runInFlight) {
        for (const QString &name : std::as_const(m_blockedConnections)) {
            // Compares the whole message: with "prod" blocked, the refusal for "prod" is dropped
            // and the one for "prod2" still goes out.
            if (message == RefusedPrefix + name)
                return;
        }
    }
    broadcast(compact({{QStringLiteral("type"), QStringLiteral("error")}, {QStringLiteral("message"), message}}));
}

void LiveShareServer::onExecutionFinished(bool success, qlonglong elapsedMs, int rowCount, int rowsAffected)
{
    // Read before the run's fields are cleared, since runHidden depends on them; afterwards it
    // would answer false and show the end of a hidden run. The fields are cleared even without an
    // active share.
    const bool hidden = runHidden();
    m_runInFlight = false;
    m_runBlockedAtStart = false;
    m_runConnection.clear();
    if (!m_active || hidden)
        return;
    broadcast(compact({{QStringLiteral("type"), QStringLiteral("done")},
                       {QStringLiteral("success"), success},
                       {QStringLiteral("elapsedMs"), elapsedMs},
                       {QStringLiteral("rowCount"), rowCount},
                       {QStringLiteral("rowsAffected"), rowsAffected}}));
}

void LiveShareServer::stop()
{
    if (!m_active)
        return;

    // The list is copied and emptied before the sockets close, so their disconnected handlers find
    // nothing to remove and the count is announced once, at the end.
    const QList<QWebSocket *> clients = m_clients;
    m_clients.clear();
    m_outboxes.clear();
    for (QWebSocket *socket : clients) {
        socket->close(QWebSocketProtocol::CloseCodeNormal, QString());
        // A viewer that never answers the closing handshake is cut off.
        QTimer::singleShot(5000, socket, [socket] { socket->abort(); });
    }

    closeHttp();

    // Remembered before the link is cleared, so that its signal is sent only if there was one. The
    // signals wait until the fields are reset, and a slot that reads them sees an ended share.
    const bool hadPublic = !m_publicUrl.isEmpty();
    m_port = 0;
    m_active = false;
    m_usingTls = false;
    m_lanVisible = false;
    m_url.clear();
    m_publicUrl.clear();
    m_token.clear();

    m_timer.stop();
    if (m_secondsLeft != 0) {
        m_secondsLeft = 0;
        emit secondsLeftChanged();
    }
    if (hadPublic)
        emit publicUrlChanged();
    emit activeChanged();
    emit clientCountChanged();
}

void LiveShareServer::onTick()
{
    // Started with 3, the ticks give 2, 1 and 0, and the third ends the share. stop then finds the
    // counter at 0 and does not announce it a second time; autoStopped follows once the share is
    // down.
    if (m_secondsLeft <= 0)
        return;
    --m_secondsLeft;
    emit secondsLeftChanged();
    if (m_secondsLeft == 0) {
        stop();
        emit autoStopped();
    }
}

void LiveShareServer::fetchPublicIp()
{
    // A share bound to this machine gets no public link, so nothing is asked.
    if (!m_active || !m_lanVisible)
        return;
    auto *manager = new QNetworkAccessManager(this);
    QNetworkRequest request(m_publicIpUrl);
    if (m_publicIpSsl && !m_publicIpSsl->isNull())
        request.setSslConfiguration(*m_publicIpSsl);
    // After 15 seconds without data the request is aborted. finished still comes then, with an
    // error, so reply and manager are released on that path too.
    request.setTransferTimeout(15000);
    QNetworkReply *reply = manager->get(request);
    // The token is different for each share, so comparing it later tells whether the answer still
    // belongs to this one.
    const QString token = m_token;
    connect(reply, &QNetworkReply::finished, this, [this, reply, manager, token] {
        reply->deleteLater();
        manager->deleteLater();
        // An answer for a share that has ended, or for an earlier one, is
        // dropped: it would make a link with another share's port.
        if (!m_active || token != m_token)
            return;
        if (reply->error() == QNetworkReply::NoError) {
            const QString text = QString::fromUtf8(reply->readAll()).trimmed();
            QHostAddress address;
            // Only an IPv4 address becomes a link; any other body could put a
            // host of someone else's choosing into the link the user copies.
            if (isDottedIpv4(text, &address)) {
                m_publicUrl = QStringLiteral("%1://%2:%3/live?token=%4")
                                  .arg(m_usingTls ? QStringLiteral("https") : QStringLiteral("http"),
                                       address.toString(), QString::number(m_port), m_token);
            }
        }
        // Also emitted after a failed request or an answer that is no IPv4 address; the link is
        // then left as it was.
        emit publicUrlChanged();
    });
}
