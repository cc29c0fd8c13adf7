#pragma once

#include <QObject>
#include <QTcpServer>
#include <QVariantMap>

// What the activity documents need beyond QML: log entries appended the way
// the services append them, the clipboard read back exactly, a folder that
// cannot be written, and a loopback listener that counts connections.
class ActivityProbe : public QObject
{
    Q_OBJECT

public:
    explicit ActivityProbe(QObject *parent = nullptr);

    Q_INVOKABLE void append(const QString &level, const QString &category, const QString &connection,
                            const QString &message, const QVariantMap &detail);
    Q_INVOKABLE QString clipboard() const;
    Q_INVOKABLE void setClipboard(const QString &text) const;
    Q_INVOKABLE QString readFile(const QUrl &url) const;
    Q_INVOKABLE bool writeFile(const QUrl &url, const QString &text) const;
    Q_INVOKABLE int listen();
    Q_INVOKABLE int connectionsSeen() const { return m_seen; }

private:
    QTcpServer m_server;
    int m_seen = 0;
};
