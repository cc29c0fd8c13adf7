#pragma once

#include "httpstub.h"

#include <QObject>
#include <QString>

#include <memory>

class StorePeer;

// What the workspace body documents check outside the program's objects: the
// clipboard as the system holds it, and a loopback HTTP server that records
// every connection made to it, and an exclusive lock on the local store held
// from outside, so that its writes fail.
class WsBodyProbe : public QObject
{
    Q_OBJECT

public:
    explicit WsBodyProbe(QObject *parent = nullptr);
    ~WsBodyProbe() override;

    Q_INVOKABLE QString clipboard() const;
    Q_INVOKABLE void setClipboard(const QString &text) const;
    Q_INVOKABLE int watchPort() const { return m_watch.port(); }
    Q_INVOKABLE int watchConnections() const { return m_watch.connectionsSeen(); }

    // Takes (true) or releases (false) an exclusive lock on vorla.db.
    Q_INVOKABLE bool holdStoreLock(bool hold);

private:
    HttpStub m_watch;
    std::unique_ptr<StorePeer> m_peer;
};
