#pragma once

#include "smalltmpfs.h"

#include <QObject>
#include <QTcpServer>
#include <QVariantMap>

#include <memory>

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
    // A file URL in a tiny tmpfs of its own (64 KiB) that `fillDisk` fills;
    // empty when it cannot be mounted (not root).
    Q_INVOKABLE QString smallDiskFolder();
    Q_INVOKABLE bool fillDisk();
    Q_INVOKABLE bool canMount() const { return SmallTmpfs::canMount(); }
    Q_INVOKABLE int listen();
    Q_INVOKABLE int connectionsSeen() const { return m_seen; }

private:
    QTcpServer m_server;
    std::unique_ptr<SmallTmpfs> m_disk;
    int m_seen = 0;
};
