#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>

class QTcpSocket;

// A loopback HTTP/1.1 server standing in for a remote service: it listens on
// 127.0.0.1 on a free port, records every request (method, path, headers,
// body) and answers each with the next queued reply, or with the default
// one. A reply can also be silence: the connection stays open and nothing is
// sent, so the client's transfer timeout ends the request.
class HttpStub : public QObject
{
    Q_OBJECT

public:
    struct Request
    {
        QByteArray method;
        QByteArray path;
        QHash<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
    };

    struct Reply
    {
        int status = 200;
        QByteArray body;
        bool silent = false;
    };

    static Reply json(const QByteArray &body, int status = 200) { return {status, body, false}; }
    static Reply silence() { return {0, {}, true}; }
    // Silence until `release` answers the held request (the oldest first).
    static Reply held() { return {-1, {}, true}; }
    void release(const Reply &reply);

    explicit HttpStub(QObject *parent = nullptr);
    ~HttpStub() override;

    bool isListening() const { return m_server.isListening(); }
    quint16 port() const { return m_server.serverPort(); }
    // "http://127.0.0.1:<port>"
    QString baseUrl() const;

    void queue(const Reply &reply) { m_queue.append(reply); }
    void setDefaultReply(const Reply &reply) { m_default = reply; }
    QList<Request> requests() const { return m_requests; }
    int connectionsSeen() const { return m_connections; }

signals:
    void requestReceived();

private:
    void onReadyRead(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const Reply &reply);

    QTcpServer m_server;
    QList<Reply> m_queue;
    Reply m_default;
    QList<Request> m_requests;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QList<QPointer<QTcpSocket>> m_held;
    int m_connections = 0;
};
