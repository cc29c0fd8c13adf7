#include "storeprobe.h"

#include "smalltmpfs.h"
#include "storeconnection.h"
#include "testenv.h"

#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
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
    m_disk.reset();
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

QString StoreProbe::copySettings()
{
    QSettings().sync();
    // QSettings objects of one process share a cache: read a copy of the file.
    const QString copy = TestEnv::root() + QStringLiteral("/settings-copy%1.conf").arg(++m_reads);
    return QFile::copy(QSettings().fileName(), copy) ? copy : QString();
}

QVariant StoreProbe::storedValue(const QString &key)
{
    const QString copy = copySettings();
    if (copy.isEmpty())
        return {};
    const QVariant value = QSettings(copy, QSettings::IniFormat).value(key);
    QFile::remove(copy);
    return value;
}

QString StoreProbe::settingsFileText()
{
    QSettings().sync();
    QFile file(QSettings().fileName());
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QVariantList StoreProbe::storedArray(const QString &key)
{
    const QString copy = copySettings();
    if (copy.isEmpty())
        return {QStringLiteral("<no settings file>")};
    const QString text = QSettings(copy, QSettings::IniFormat).value(key).toString();
    QFile::remove(copy);
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    if (!doc.isArray())
        return {QStringLiteral("<not a JSON array>")};
    return doc.array().toVariantList();
}

QString StoreProbe::readText(const QString &path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

bool StoreProbe::writeText(const QString &path, const QString &text) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray bytes = text.toUtf8();
    return file.write(bytes) == bytes.size() && file.flush();
}

bool StoreProbe::removeFile(const QString &path) const
{
    return QFile::remove(path);
}

bool StoreProbe::canMountSmallDisk() const
{
    return SmallTmpfs::canMount();
}

QString StoreProbe::mountSmallDisk(int kibibytes)
{
    m_disk = std::make_unique<SmallTmpfs>(kibibytes);
    return m_disk->isMounted() ? m_disk->path() : QString();
}

bool StoreProbe::fillSmallDisk()
{
    if (!m_disk || !m_disk->isMounted())
        return false;
    QFile file(m_disk->path() + QStringLiteral("/filler"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, 'x');
    while (file.write(block) == block.size()) {
    }
    // Whatever is left is less than one block: take it byte by byte.
    while (file.write("x", 1) == 1) {
    }
    return true;
}

bool StoreProbe::setSmallDiskReadOnly(bool readOnly)
{
    return m_disk && m_disk->setReadOnly(readOnly);
}

void StoreProbe::unmountSmallDisk()
{
    m_disk.reset();
}

QString StoreProbe::secretLookup(const QString &account) const
{
    QProcess p;
    p.start(QStringLiteral("secret-tool"), {QStringLiteral("lookup"), QStringLiteral("server"),
                                            QStringLiteral("vorla"), QStringLiteral("user"), account});
    if (!p.waitForFinished(10000))
        return QStringLiteral("<secret-tool did not finish>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

bool StoreProbe::secretClear(const QString &account) const
{
    QProcess p;
    p.start(QStringLiteral("secret-tool"), {QStringLiteral("clear"), QStringLiteral("server"), QStringLiteral("vorla"),
                                            QStringLiteral("user"), account});
    return p.waitForFinished(10000) && p.exitCode() == 0;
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
