#include "statementcanceller.h"

#include "databaseadapter.h"
#include "firebirdrowreader.h"
#include "sqlitehandle.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

#include <ibase.h>
#include <libpq-fe.h>
#include <mysql.h>

#include <thread>

namespace {

template <typename Handle>
Handle *driverHandle(const QSqlDatabase &db, const char *name, const char *otherName)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || (qstrcmp(handle.typeName(), name) != 0 && qstrcmp(handle.typeName(), otherName) != 0))
        return nullptr;
    return *static_cast<Handle *const *>(handle.constData());
}

} // namespace

StatementCanceller::~StatementCanceller()
{
    if (m_pgCancel)
        PQfreeCancel(m_pgCancel);
}

void StatementCanceller::attach(const QSqlDatabase &db, const QString &source)
{
    QMutexLocker lock(&m_mutex);
    m_source = source;
    // Qt registers each handle under its struct's own name.
    if (PGconn *pg = driverHandle<PGconn>(db, "pg_conn*", "PGconn*")) {
        // The request carries its own copy of the server's address and the
        // session's key: it stays valid after the session has closed.
        m_pgCancel = PQgetCancel(pg);
        m_kind = m_pgCancel ? Kind::Postgres : Kind::None;
    } else if (MYSQL *mysql = driverHandle<MYSQL>(db, "MYSQL*", "st_mysql*")) {
        m_threadId = mysql_thread_id(mysql);
        m_kind = m_threadId ? Kind::MySql : Kind::None;
    } else if (sqlite3 *handle = sqliteConnection(db)) {
        m_sqlite = handle;
        m_kind = Kind::Sqlite;
    } else if (const unsigned int attachment = FirebirdRowReader::attachment(db)) {
        m_firebird = attachment;
        m_kind = Kind::Firebird;
    }
    m_attached = true;
}

void StatementCanceller::detach()
{
    QMutexLocker lock(&m_mutex);
    m_attached = false;
    // sqlite3_interrupt on a closed handle is undefined: the handle goes
    // before the worker closes it.
    m_sqlite = nullptr;
    m_firebird = 0;
    m_detached.wakeAll();
}

void StatementCanceller::cancelInBackground(const std::shared_ptr<StatementCanceller> &self)
{
    if (m_started.exchange(true))
        return;
    std::thread([self] { self->cancelLoop(); }).detach();
}

void StatementCanceller::cancelLoop()
{
    // The first request goes at once: a run may be cancelled before its
    // worker has attached, and its flag then stops it before any statement.
    for (;;) {
        if (!sendOnce())
            break;
        QMutexLocker lock(&m_mutex);
        if (!m_attached || (m_detached.wait(&m_mutex, ResendIntervalMs), !m_attached))
            break;
    }
    dropKillSession();
}

bool StatementCanceller::sendOnce()
{
    QMutexLocker lock(&m_mutex);
    // Not attached yet, the worker sees the run's flag before its first
    // statement; no longer attached, there is nothing left to stop.
    if (!m_attached)
        return false;
    switch (m_kind) {
    case Kind::None:
        return true;
    case Kind::Sqlite:
        // Under the lock: the worker cannot close the handle meanwhile.
        sqlite3_interrupt(m_sqlite);
        return true;
    case Kind::Firebird: {
        // Under the lock as well: the handle is the attachment's as long as
        // the worker has not detached. The call sends the request and
        // returns; the statement ends with isc_cancelled.
        ISC_STATUS_ARRAY status;
        isc_db_handle attachment = m_firebird;
        fb_cancel_operation(status, &attachment, fb_cancel_raise);
        return true;
    }
    case Kind::Postgres: {
        pg_cancel *request = m_pgCancel;
        lock.unlock();
        // Waits for the server to take the request, not for the statement
        // to end; the request is the program's own and outlives the session.
        char message[256];
        PQcancel(request, message, int(sizeof message));
        return true;
    }
    case Kind::MySql: {
        const unsigned long threadId = m_threadId;
        const QString source = m_source;
        lock.unlock();
        if (m_killConnection.isEmpty()) {
            m_killConnection = source + QStringLiteral("_kill_") + QUuid::createUuid().toString(QUuid::WithoutBraces);
            QSqlDatabase killer = QSqlDatabase::cloneDatabase(source, m_killConnection);
            if (!killer.open())
                return false;
        }
        QSqlQuery kill(QSqlDatabase::database(m_killConnection, false));
        // 1094: no such thread any more, the session is gone.
        return kill.exec(QStringLiteral("KILL QUERY %1").arg(threadId))
            || kill.lastError().nativeErrorCode() != QLatin1String("1094");
    }
    }
    return false;
}

void StatementCanceller::dropKillSession()
{
    if (m_killConnection.isEmpty())
        return;
    {
        QSqlDatabase killer = QSqlDatabase::database(m_killConnection, false);
        killer.close();
    }
    QSqlDatabase::removeDatabase(m_killConnection);
}

bool StatementCanceller::isCancelError(const QSqlError &error, const QString &driver)
{
    const QString code = error.nativeErrorCode();
    if (driver == QLatin1String("QPSQL"))
        return code == QLatin1String("57014");
    if (DatabaseAdapter::isMySqlFamily(driver))
        return code == QLatin1String("1317");
    if (driver == QLatin1String("QSQLITE")) {
        bool ok = false;
        const int value = code.toInt(&ok);
        return ok && (value & 0xff) == SQLITE_INTERRUPT;
    }
    if (driver == QLatin1String("QIBASE"))
        return code == QString::number(isc_cancelled);
    return false;
}
