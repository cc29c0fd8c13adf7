/*
 * Backs a QML singleton, registered at application start, whose calls reach the system clipboard
 * or a peer of the local store.
 */
#include "wsbodyprobe.h"

#include "storeconnection.h"
#include "storepeer.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QQmlEngine>

WsBodyProbe::WsBodyProbe(QObject *parent)
    : QObject(parent)
{
}

// Defined here because unique_ptr needs the complete StorePeer to delete it.
WsBodyProbe::~WsBodyProbe() = default;

bool WsBodyProbe::holdStoreLock(bool hold)
{
    // Kept between calls: ROLLBACK must go through the same peer that ran BEGIN EXCLUSIVE.
    if (!m_peer)
        m_peer = std::make_unique<StorePeer>(StoreConnection::resolvePath(QString()), QStringLiteral("wsbody_peer"));
    return m_peer->exec(hold ? QStringLiteral("BEGIN EXCLUSIVE") : QStringLiteral("ROLLBACK")).isEmpty();
}

QString WsBodyProbe::clipboard() const
{
    return QGuiApplication::clipboard()->text();
}

void WsBodyProbe::setClipboard(const QString &text) const
{
    QGuiApplication::clipboard()->setText(text);
}

static void registerProbe()
{
    // Each QML engine creates and owns its own probe, on first use.
    qmlRegisterSingletonType<WsBodyProbe>("WsBodyProbe", 1, 0, "Probe",
                                          [](QQmlEngine *, QJSEngine *) -> QObject * { return new WsBodyProbe; });
}
Q_COREAPP_STARTUP_FUNCTION(registerProbe)
