/*
 * Holds a libpq cancel request, so that one thread can stop a statement another is running. arm()
 * makes the request from the open connection, cancel() sends it and disarm() frees it; m_lock
 * keeps it from being freed during a send.
 */
#include "statementcancel.h"

#include <QSqlDriver>
#include <QVariant>

#include <libpq-fe.h>

StatementCancel::~StatementCancel()
{
    disarm();
}

bool StatementCancel::arm(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    // Qt registers the handle under the struct's own name.
    if (!handle.isValid()
        || (qstrcmp(handle.typeName(), "pg_conn*") != 0 && qstrcmp(handle.typeName(), "PGconn*") != 0))
        return false;
    PGconn *connection = *static_cast<PGconn *const *>(handle.constData());
    PGcancel *request = connection ? PQgetCancel(connection) : nullptr;
    const std::lock_guard<std::mutex> hold(m_lock);
    if (m_request)
        PQfreeCancel(m_request);
    // Stored even when null, so a failed PQgetCancel leaves nothing for cancel() to send.
    m_request = request;
    return request != nullptr;
}

void StatementCancel::disarm()
{
    const std::lock_guard<std::mutex> hold(m_lock);
    if (m_request)
        PQfreeCancel(m_request);
    m_request = nullptr;
}

bool StatementCancel::cancel()
{
    const std::lock_guard<std::mutex> hold(m_lock);
    if (!m_request)
        return false;
    char message[256];
    // 1 means the request was dispatched; the statement may still finish normally.
    return PQcancel(m_request, message, int(sizeof message)) == 1;
}
