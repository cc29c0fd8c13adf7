/*
 * Collects the bytes of each connection in a buffer of its own, cuts whole requests out of it and
 * answers them in order. Each request is recorded and given a reply before requestReceived() is
 * emitted, so a slot already finds it in requests(), and a reply queued there serves a later
 * request. Held connections wait in m_held until release() picks the oldest one still connected.
 */
#include "httpstub.h"

#include <QHostAddress>
#include <QTcpSocket>

namespace {
QByteArray reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}
}

HttpStub::HttpStub(QObject *parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so the queue is emptied.
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            ++m_connections;
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                // The buffers are keyed by address; a later socket at the same address must not
                // inherit old bytes.
                m_buffers.remove(socket);
                socket->deleteLater();
            });
        }
    });
    // Port 0 lets the system choose a free one, which port() then reports.
    m_server.listen(QHostAddress::LocalHost, 0);
}

HttpStub::~HttpStub()
{
    // The open sockets (children of the server) go before the members their
    // handlers use.
    for (QTcpSocket *socket : m_server.findChildren<QTcpSocket *>()) {
        socket->disconnect(this);
        delete socket;
    }
}

QString HttpStub::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

void HttpStub::onReadyRead(QTcpSocket *socket)
{
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    // A read may bring part of a request or several at once. The loop takes out each whole one and
    // leaves the rest for the next readyRead.
    for (;;) {
        const int headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        Request request;
        // Splitting at "\n" leaves a "\r" on the lines, which trimmed() takes off.
        const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.path = first.value(1);
        for (int i = 1; i < lines.size(); ++i) {
            const int colon = lines.at(i).indexOf(':');
            if (colon > 0)
                request.headers.insert(lines.at(i).left(colon).trimmed().toLower(),
                                       lines.at(i).mid(colon + 1).trimmed());
        }
        const int length = request.headers.value("content-length").toInt();
        // The 4 is the blank line's "\r\n\r\n". With headEnd 50 and a length of 10, the request is
        // whole at 64 bytes. Without a Content-Length the length is 0.
        if (buffer.size() < headEnd + 4 + length)
            return;
        request.body = buffer.mid(headEnd + 4, length);
        buffer.remove(0, headEnd + 4 + length);
        m_requests.append(request);

        const Reply reply = m_queue.isEmpty() ? m_default : m_queue.takeFirst();
        emit requestReceived();
        if (reply.silent) {
            // Status -1 marks held(), which release() can answer later; silence() has 0 and is not
            // remembered.
            if (reply.status == -1)
                m_held.append(socket);
            continue;
        }
        answer(socket, reply);
    }
}

void HttpStub::answer(QTcpSocket *socket, const Reply &reply)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reason(reply.status) + "\r\n";
    out += "Content-Type: application/json\r\n";
    out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n\r\n";
    out += reply.body;
    socket->write(out);
}

void HttpStub::release(const Reply &reply)
{
    // Clients that gave up while waiting are dropped on the way, so the reply goes to one live
    // connection, or nowhere if none is left.
    while (!m_held.isEmpty()) {
        QPointer<QTcpSocket> socket = m_held.takeFirst();
        if (socket && socket->state() == QAbstractSocket::ConnectedState) {
            answer(socket, reply);
            return;
        }
    }
}
