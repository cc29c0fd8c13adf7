#pragma once

#include "cellstore.h"

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>

#include <optional>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QVariantList>
#include <QWebSocketProtocol>

#include <functional>

class QHttpServer;
class QNetworkAccessManager;
class QWebSocket;

// Lets other people watch the user's queries in a browser. While a share is
// active a small HTTP server (TLS when asked) serves the viewer page at
// "/live" and takes WebSocket viewers at "/live/ws"; both need the share's
// token. Every run of the query executor is mirrored to the viewers as
// compact JSON text messages. Everything runs on the GUI thread.
//
// The server listens on the loopback address only, unless the share is LAN
// visible, which requires TLS. The token is checked before a WebSocket
// upgrade is accepted, and the share link is never written anywhere.
class LiveShareServer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool active READ active NOTIFY activeChanged)
    Q_PROPERTY(bool usingTls READ usingTls NOTIFY activeChanged)
    Q_PROPERTY(QString url READ url NOTIFY activeChanged)
    Q_PROPERTY(QStringList lanUrls READ lanUrls NOTIFY activeChanged)
    Q_PROPERTY(QString publicUrl READ publicUrl NOTIFY publicUrlChanged)
    Q_PROPERTY(int clientCount READ clientCount NOTIFY clientCountChanged)
    Q_PROPERTY(bool allowDownload READ allowDownload WRITE setAllowDownload NOTIFY allowDownloadChanged)
    Q_PROPERTY(bool lanVisible READ lanVisible NOTIFY activeChanged)
    Q_PROPERTY(int secondsLeft READ secondsLeft NOTIFY secondsLeftChanged)
    // Connections whose runs are never shown to viewers (their safety profile
    // forbids sharing). The QML layer keeps the list; the back end does not
    // read profiles itself.
    Q_PROPERTY(QStringList blockedConnections READ blockedConnections WRITE setBlockedConnections NOTIFY
                   blockedConnectionsChanged)
    // Viewers taken at once; one more is turned away with a close reason.
    Q_PROPERTY(int maxViewers READ maxViewers WRITE setMaxViewers NOTIFY maxViewersChanged)

public:
    // One network interface as the LAN links need it.
    struct Interface
    {
        bool up = false;
        bool running = false;
        bool loopback = false;
        QList<QHostAddress> addresses;
    };
    using InterfaceSource = std::function<QList<Interface>()>;

    static constexpr int DefaultMaxViewers = 50;
    // A viewer whose unsent frames would pass this is cut off (one frame is
    // always sent to a viewer that has nothing pending, whatever its size).
    static constexpr qint64 MaxViewerBacklog = qint64(64) << 20;
    // A result's rows go out in messages of about this many bytes at most,
    // and a viewer's socket is handed the next one only once it holds less
    // than this unsent.
    static constexpr qsizetype MessageBytes = qsizetype(1) << 20;

    // What one broadcast sends: its messages in order and their bytes in
    // UTF-8. Every viewer's queue shares the same texts.
    struct Message
    {
        QString text;
        qint64 bytes = 0;
    };
    struct Frame
    {
        QList<Message> messages;
        qint64 bytes = 0;
    };
    // What a viewer may send in one frame or message; viewers send nothing
    // the server reads, so anything larger closes the socket.
    static constexpr quint64 MaxIncomingBytes = quint64(64) << 10;

    explicit LiveShareServer(QObject *parent = nullptr);
    ~LiveShareServer() override;

    bool active() const { return m_active; }
    bool usingTls() const { return m_usingTls; }
    QString url() const { return m_url; }
    QStringList lanUrls() const;
    QString publicUrl() const { return m_publicUrl; }
    int clientCount() const { return int(m_clients.size()); }
    bool allowDownload() const { return m_allowDownload; }
    void setAllowDownload(bool allow);
    bool lanVisible() const { return m_lanVisible; }
    int secondsLeft() const { return m_secondsLeft; }
    QStringList blockedConnections() const { return m_blockedConnections; }
    void setBlockedConnections(const QStringList &names);
    int maxViewers() const { return m_maxViewers; }
    // At least 1; viewers already in stay when the number goes down.
    void setMaxViewers(int count);

    // The listening port, 0 while inactive.
    quint16 port() const { return m_port; }

    // Whether `presented` is the share's token: SHA-256 digests of both UTF-8
    // texts, compared over every byte without stopping at a difference.
    bool tokenMatches(const QString &presented) const;

    // Where the public address is asked (an HTTPS endpoint answering the
    // caller's IPv4 address as its whole body), and the TLS settings of that
    // request; tests point both at a loopback stub.
    void setPublicIpUrl(const QUrl &url) { m_publicIpUrl = url; }
    QUrl publicIpUrl() const { return m_publicIpUrl; }
    void setPublicIpSslConfiguration(const QSslConfiguration &config) { m_publicIpSsl = config; }
    // The file served at "/live" (the page resource by default).
    void setPagePath(const QString &path) { m_pagePath = path; }
    // The driver of a connection by name, so that the secrets of a "query"
    // frame are masked in that connection's dialect.
    using DriverLookup = std::function<QString(const QString &connectionName)>;
    void setDriverLookup(DriverLookup lookup) { m_driverLookup = std::move(lookup); }
    // The interface list behind lanUrls (the system's by default).
    void setInterfaceSource(InterfaceSource source);
    static QList<Interface> systemInterfaces();

    // Where the self-signed pair goes when the user names no files.
    static QString defaultCertificatePath();
    static QString defaultKeyPath();

    Q_INVOKABLE void start(bool useTls = false, const QString &certPath = QString(),
                           const QString &keyPath = QString(), bool lanVisible = false,
                           int autoStopSeconds = 0);
    Q_INVOKABLE void stop();
    Q_INVOKABLE void fetchPublicIp();

signals:
    void activeChanged();
    void clientCountChanged();
    void publicUrlChanged();
    void allowDownloadChanged();
    void startFailed(const QString &message);
    void secondsLeftChanged();
    void autoStopped();
    void blockedConnectionsChanged();
    void maxViewersChanged();

public slots:
    void onExecutionStarted(const QString &connectionName, const QString &sql);
    void onExecutionFinished(bool success, qlonglong elapsedMs, int rowCount, int rowsAffected);
    void onExecutionError(const QString &message);
    void onResultsReady(const QStringList &columns, const CellStore &rows, bool truncated);

private:
    void fail(const QString &message);
    // Stops listening on every address and lets the HTTP server go.
    void closeHttp();
    bool listenTls(const QHostAddress &address, QString certPath, QString keyPath, QString *error);
    void installRoutes();
    void onNewWebSocket();
    void onTick();
    // The run in flight belongs to a connection whose runs are not shown.
    bool runHidden() const;
    void broadcast(const QByteArray &json);
    void broadcastFrame(const Frame &frame);
    // Hands the socket its next queued messages while it holds less than
    // MessageBytes unsent.
    void sendQueued(QWebSocket *socket);
    // What the viewer has yet to be sent: its socket's buffer and its queue.
    qint64 unsentBytes(QWebSocket *socket) const;
    // Closes a viewer's socket with `reason` and lets it go from the count;
    // one that does not answer the closing handshake is cut off.
    void turnAway(QWebSocket *socket, QWebSocketProtocol::CloseCode code, const QString &reason);

    // A viewer's messages not yet handed to its socket.
    struct Outbox
    {
        QList<Message> messages;
        qint64 bytes = 0;
    };

    QHttpServer *m_http = nullptr;
    QList<QWebSocket *> m_clients;
    QHash<QWebSocket *, Outbox> m_outboxes;
    QString m_token;
    QString m_url;
    QString m_publicUrl;
    quint16 m_port = 0;
    bool m_active = false;
    bool m_usingTls = false;
    bool m_allowDownload = false;
    bool m_lanVisible = false;
    QTimer m_timer;
    int m_secondsLeft = 0;

    QStringList m_blockedConnections;
    int m_maxViewers = DefaultMaxViewers;
    // The connection of the run in flight, known from executionStarted even
    // while no share is active, so a run begun before a share stays hidden.
    QString m_runConnection;
    bool m_runInFlight = false;
    bool m_runBlockedAtStart = false;

    QUrl m_publicIpUrl;
    // Only a test sets it; held apart so that making the server (at start-up)
    // does not load the TLS libraries.
    std::optional<QSslConfiguration> m_publicIpSsl;
    InterfaceSource m_interfaces;
    QString m_pagePath;
    DriverLookup m_driverLookup;
};
