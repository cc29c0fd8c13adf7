/*
 * Gives QML test documents native helpers through one singleton, registered as the application
 * object is constructed. Log entries go to the shared log manager, while the listener and the
 * small disk are created on first request and kept for later calls. The disk must be requested
 * before it can be filled, and connections are counted from the event loop.
 */
#include "activityprobe.h"

#include "logmanager.h"
#include "serviceslots.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QTcpSocket>
#include <QUrl>

ActivityProbe::ActivityProbe(QObject *parent)
    : QObject(parent)
{
    // One signal can stand for several waiting connections, so the loop drains the queue. Deleting
    // the socket drops the connection; nothing is read from it.
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            ++m_seen;
            socket->deleteLater();
        }
    });
}

void ActivityProbe::append(const QString &level, const QString &category, const QString &connection,
                           const QString &message, const QVariantMap &detail)
{
    if (ServiceSlots::logManager)
        ServiceSlots::logManager->append(level, category, connection, message, detail);
}

QString ActivityProbe::clipboard() const
{
    return QGuiApplication::clipboard()->text();
}

void ActivityProbe::setClipboard(const QString &text) const
{
    QGuiApplication::clipboard()->setText(text);
}

QString ActivityProbe::readFile(const QUrl &url) const
{
    QFile file(url.toLocalFile());
    // The marker lets a document tell a failed open from an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<unreadable>");
    return QString::fromUtf8(file.readAll());
}

bool ActivityProbe::writeFile(const QUrl &url, const QString &text) const
{
    QFile file(url.toLocalFile());
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) >= 0;
}

QString ActivityProbe::smallDiskFolder()
{
    // Created once, so a failed mount is not retried and later calls give the same folder.
    if (!m_disk)
        m_disk = std::make_unique<SmallTmpfs>(64);
    return m_disk->isMounted() ? QUrl::fromLocalFile(m_disk->path()).toString() : QString();
}

bool ActivityProbe::fillDisk()
{
    if (!m_disk || !m_disk->isMounted())
        return false;
    QFile filler(m_disk->path() + QStringLiteral("/filler"));
    if (!filler.open(QIODevice::WriteOnly))
        return false;
    const QByteArray block(4096, 'x');
    // Flushing forces each block out of QFile's buffer, so a full disk ends the loop; 64 KiB holds
    // at most 16 blocks of 4096 bytes.
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    return true;
}

int ActivityProbe::listen()
{
    if (!m_server.isListening())
        m_server.listen(QHostAddress::LocalHost, 0);
    return m_server.serverPort();
}

static void registerProbe()
{
    qmlRegisterSingletonType<ActivityProbe>("ActivityProbe", 1, 0, "Probe",
                                            [](QQmlEngine *, QJSEngine *) -> QObject * { return new ActivityProbe; });
}
Q_COREAPP_STARTUP_FUNCTION(registerProbe)
