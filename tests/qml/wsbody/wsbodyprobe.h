#pragma once

#include "httpstub.h"

#include <QObject>
#include <QString>

// What the workspace body documents check outside the program's objects: the
// clipboard as the system holds it, and a loopback HTTP server that records
// every connection made to it.
class WsBodyProbe : public QObject
{
    Q_OBJECT

public:
    explicit WsBodyProbe(QObject *parent = nullptr);

    Q_INVOKABLE QString clipboard() const;
    Q_INVOKABLE void setClipboard(const QString &text) const;
    Q_INVOKABLE int watchPort() const { return m_watch.port(); }
    Q_INVOKABLE int watchConnections() const { return m_watch.connectionsSeen(); }

private:
    HttpStub m_watch;
};
