/*
 * Scripts a chat provider for QML tests and reads back what it was sent. Replies are built as JSON
 * and handed to the provider stub, either queued ahead or released later to a held request. A held
 * reply has to be queued before its release, since the answer's text is supplied at the release.
 */
#include "aiprobe.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlEngine>

AiProbe::AiProbe(QObject *parent)
    : QObject(parent)
{
}

static HttpStub::Reply chatAnswer(const QString &content)
{
    const QJsonObject message{{QStringLiteral("role"), QStringLiteral("assistant")},
                              {QStringLiteral("content"), content}};
    const QJsonObject body{{QStringLiteral("message"), message}, {QStringLiteral("done"), true}};
    return HttpStub::json(QJsonDocument(body).toJson(QJsonDocument::Compact));
}

void AiProbe::queueAnswer(const QString &content)
{
    m_provider.queue(chatAnswer(content));
}

void AiProbe::queueHeld()
{
    m_provider.queue(HttpStub::held());
}

void AiProbe::releaseAnswer(const QString &content)
{
    m_provider.release(chatAnswer(content));
}

void AiProbe::queueStatus(int status, const QString &body)
{
    m_provider.queue(HttpStub::json(body.toUtf8(), status));
}

// Gives an empty map when no request has arrived, and also when the last body is not a JSON
// object.
QVariantMap AiProbe::lastBody() const
{
    const QList<HttpStub::Request> all = m_provider.requests();
    if (all.isEmpty())
        return {};
    return QJsonDocument::fromJson(all.last().body).object().toVariantMap();
}

qint64 AiProbe::fileSize(const QString &path) const
{
    return QFileInfo(path).size();
}

// The offset counts bytes, not characters: after "é" in UTF-8 it is 2. Taking fileSize first and
// passing it here later yields just the text appended in between.
QString AiProbe::readFrom(const QString &path, qint64 offset) const
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(offset))
        return {};
    return QString::fromUtf8(f.readAll());
}

static void registerAiProbe()
{
    qmlRegisterSingletonType<AiProbe>("AiProbe", 1, 0, "AiProbe",
                                      [](QQmlEngine *, QJSEngine *) -> QObject * { return new AiProbe; });
}
Q_COREAPP_STARTUP_FUNCTION(registerAiProbe)
