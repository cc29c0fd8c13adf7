#include "storeconnection.h"

#include <QDateTime>
#include <QDir>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStringList>

const QString StoreConnection::LogsConnectionName = QStringLiteral("vorla_logs");
const QString StoreConnection::HistoryConnectionName = QStringLiteral("vorla_history");

void stampUserVersion(QSqlDatabase db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral(
            "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'")))
        return;
    if (!q.next())
        return;
    if (q.value(0).toInt() < 1) {
        QSqlQuery pragma(db);
        pragma.exec(QStringLiteral("PRAGMA user_version = %1").arg(1));
    }
}

bool StoreConnection::exec(QSqlQuery &q, const QString &sql, const QVariantList &values)
{
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return false;
    for (const QVariant &value : values)
        q.addBindValue(value);
    return q.exec();
}

QString StoreConnection::boundText(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

QString StoreConnection::timestampNow()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

QString StoreConnection::numberedName(const QString &pattern, int &counter)
{
    return pattern.arg(++counter);
}

QString StoreConnection::resolvePath(const QString &databasePath)
{
    if (!databasePath.isEmpty())
        return databasePath;
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(dir);
    return dir + QStringLiteral("/vorla.db");
}

StoreConnection::StoreConnection(const QString &connectionName, const QString &databasePath)
    : m_name(connectionName)
    , m_path(resolvePath(databasePath))
{
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    m_db.setDatabaseName(m_path);
    m_db.open();
    stampUserVersion(m_db);
}

StoreConnection::~StoreConnection()
{
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

void StoreConnection::execAll(const QStringList &statements) const
{
    for (const QString &sql : statements) {
        QSqlQuery q(m_db);
        q.exec(sql);
    }
}
