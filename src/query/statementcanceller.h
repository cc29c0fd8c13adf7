#pragma once

#include <QMutex>
#include <QSqlError>
#include <QString>
#include <QWaitCondition>

#include <atomic>
#include <memory>

class QSqlDatabase;
struct pg_cancel;
struct sqlite3;

// Stops the statement that a query worker's session is running, the
// server's own way: PostgreSQL's cancel request for the session, KILL QUERY
// of the session's connection id from a second session on MySQL and
// MariaDB, sqlite3_interrupt on the SQLite handle, fb_cancel_operation on
// the Firebird attachment. The run's owner makes it
// before the run starts and keeps a reference; the worker attaches its
// session once it is open and detaches it before it closes, and a cancel
// from any thread reaches only a session that is still attached.
//
// A cancel that reaches the session between two of its statements is lost
// (the servers drop it), so the request is sent again every
// ResendIntervalMs until the worker detaches.
class StatementCanceller
{
public:
    static constexpr int ResendIntervalMs = 250;

    StatementCanceller() = default;
    ~StatementCanceller();
    StatementCanceller(const StatementCanceller &) = delete;
    StatementCanceller &operator=(const StatementCanceller &) = delete;

    // On the worker's thread, with `db` open: reads what a cancel needs.
    // `source` is the Qt SQL connection the worker cloned, which a MySQL or
    // MariaDB cancel clones once more for its second session.
    void attach(const QSqlDatabase &db, const QString &source);
    // On the worker's thread, before the session closes or runs statements
    // of the worker's own: no cancel reaches it after this returns.
    void detach();

    // Asks the server to stop the attached session's statement, at once and
    // then again until the worker detaches; on a thread of its own, so that
    // the caller does not wait for the server. Only the first call of a run
    // does anything.
    void cancelInBackground(const std::shared_ptr<StatementCanceller> &self);

    // Whether `error`, from a statement of a session of `driver`, is the
    // server's answer to a cancel: SQLSTATE 57014 (query_canceled) on
    // PostgreSQL, error 1317 (ER_QUERY_INTERRUPTED) on MySQL and MariaDB,
    // SQLITE_INTERRUPT on SQLite, isc_cancelled on Firebird.
    static bool isCancelError(const QSqlError &error, const QString &driver);

private:
    enum class Kind : char { None, Postgres, MySql, Sqlite, Firebird };

    // Sends one request; false when the session is no longer attached.
    bool sendOnce();
    void cancelLoop();
    void dropKillSession();

    QMutex m_mutex;
    QWaitCondition m_detached;
    std::atomic_bool m_started{false};
    Kind m_kind = Kind::None;
    bool m_attached = false;
    pg_cancel *m_pgCancel = nullptr;
    sqlite3 *m_sqlite = nullptr;
    unsigned int m_firebird = 0; // the attachment's handle
    unsigned long m_threadId = 0;
    QString m_source;
    // The second session of a MySQL or MariaDB cancel, opened on the
    // cancelling thread at its first request.
    QString m_killConnection;
};
