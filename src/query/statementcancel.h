#pragma once

#include <QSqlDatabase>

#include <mutex>

typedef struct pg_cancel PGcancel;

// Stops the statement running on one Qt SQL connection from another thread:
// a PostgreSQL cancel request on that connection's session (the server ends
// the statement with an error, and the session goes on). Armed on the
// connection's own thread while it is open; cancel() may be called from any
// thread, at any time, and does nothing while disarmed or on other drivers.
class StatementCancel
{
public:
    StatementCancel() = default;
    ~StatementCancel();
    StatementCancel(const StatementCancel &) = delete;
    StatementCancel &operator=(const StatementCancel &) = delete;

    // Takes the session's cancel key; false on a driver without one.
    bool arm(const QSqlDatabase &db);
    // Before the connection closes.
    void disarm();
    // Sends the cancel request; false when there is no session to ask.
    bool cancel();

private:
    std::mutex m_lock;
    PGcancel *m_request = nullptr;
};
