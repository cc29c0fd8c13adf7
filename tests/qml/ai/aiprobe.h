#pragma once

#include "httpstub.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

// Two loopback HTTP servers for the AI documents: `provider` answers
// Ollama's chat requests with queued replies, `watch` records any request
// (an answer's markup must never reach it).
class AiProbe : public QObject
{
    Q_OBJECT

public:
    explicit AiProbe(QObject *parent = nullptr);

    Q_INVOKABLE QString providerUrl() const { return m_provider.baseUrl(); }
    Q_INVOKABLE int watchPort() const { return m_watch.port(); }
    // An Ollama chat answer whose message content is `content`.
    Q_INVOKABLE void queueAnswer(const QString &content);
    Q_INVOKABLE void queueStatus(int status, const QString &body);
    // A slow answer: the next request waits until `releaseAnswer`.
    Q_INVOKABLE void queueHeld();
    Q_INVOKABLE void releaseAnswer(const QString &content);
    Q_INVOKABLE int providerRequests() const { return m_provider.requests().size(); }
    Q_INVOKABLE int watchRequests() const { return m_watch.connectionsSeen(); }
    // A file's size, and its text from `offset` on (a server's log).
    Q_INVOKABLE qint64 fileSize(const QString &path) const;
    Q_INVOKABLE QString readFrom(const QString &path, qint64 offset) const;
    // The last request's JSON body as a map.
    Q_INVOKABLE QVariantMap lastBody() const;

private:
    HttpStub m_provider;
    HttpStub m_watch;
};
