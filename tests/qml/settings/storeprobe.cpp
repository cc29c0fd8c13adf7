#include "storeprobe.h"

#include "storeconnection.h"
#include "testenv.h"

#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QtQml>

namespace {
const QString ProbeConnection = QStringLiteral("settings_probe");
}

StoreProbe::StoreProbe(QObject *parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            ++m_seen;
            socket->deleteLater();
        }
    });
}

StoreProbe::~StoreProbe()
{
    if (QSqlDatabase::contains(ProbeConnection)) {
        {
            QSqlDatabase d = QSqlDatabase::database(ProbeConnection, false);
            d.close();
        }
        QSqlDatabase::removeDatabase(ProbeConnection);
    }
}

QSqlDatabase StoreProbe::db()
{
    if (!QSqlDatabase::contains(ProbeConnection)) {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ProbeConnection);
        d.setDatabaseName(StoreConnection::resolvePath(QString()));
        // Fail at once when the program holds the file, rather than wait.
        d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        d.open();
    }
    return QSqlDatabase::database(ProbeConnection);
}

int StoreProbe::historyRows()
{
    QSqlQuery q(db());
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM history")) || !q.next())
        return -1;
    return q.value(0).toInt();
}

bool StoreProbe::holdExclusiveLock(bool hold)
{
    QSqlQuery q(db());
    return q.exec(hold ? QStringLiteral("BEGIN EXCLUSIVE") : QStringLiteral("ROLLBACK"));
}

QVariantList StoreProbe::storedArray(const QString &key)
{
    QSettings().sync();
    // QSettings objects of one process share a cache: read a copy of the file.
    const QString copy = TestEnv::root() + QStringLiteral("/settings-copy%1.conf").arg(++m_reads);
    if (!QFile::copy(QSettings().fileName(), copy))
        return {QStringLiteral("<no settings file>")};
    const QString text = QSettings(copy, QSettings::IniFormat).value(key).toString();
    QFile::remove(copy);
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    if (!doc.isArray())
        return {QStringLiteral("<not a JSON array>")};
    return doc.array().toVariantList();
}

int StoreProbe::listen()
{
    if (!m_server.isListening())
        m_server.listen(QHostAddress::LocalHost, 0);
    return m_server.serverPort();
}

static void registerStoreProbe()
{
    qmlRegisterSingletonType<StoreProbe>("SettingsProbe", 1, 0, "StoreProbe",
                                         [](QQmlEngine *, QJSEngine *) -> QObject * { return new StoreProbe; });
}
Q_COREAPP_STARTUP_FUNCTION(registerStoreProbe)
