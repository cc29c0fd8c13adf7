#pragma once

#include <QObject>
#include <QTcpServer>

#include <memory>
#include <vector>

class QProcess;

// What the database-window documents need beyond QML: the clipboard read back
// exactly, fixtures written with the databases' own clients (psql, sqlite3)
// between steps, and a loopback listener that counts connections.
class DbProbe : public QObject
{
    Q_OBJECT

public:
    explicit DbProbe(QObject *parent = nullptr);
    ~DbProbe() override;

    Q_INVOKABLE QString clipboard() const;
    Q_INVOKABLE void setClipboard(const QString &text) const;
    // Runs the script through psql against `database` of the test server
    // (ON_ERROR_STOP); the empty text on success, else psql's output.
    Q_INVOKABLE QString psql(const QString &database, const QString &script) const;
    // The same through the sqlite3 client on a file.
    Q_INVOKABLE QString sqlite(const QString &path, const QString &script) const;
    // Starts psql on the script and returns at once: a session that stays
    // open (a held lock, a sleep) until stopSessions ends it.
    Q_INVOKABLE void startPsql(const QString &database, const QString &script);
    Q_INVOKABLE void stopSessions();
    // Registers Debian's PostgreSQL ODBC driver under a name of its own in an
    // odbcinst.ini inside `folder` and returns a DSN-less connection string
    // for `database` of the test server.
    Q_INVOKABLE QString odbcConnectionString(const QString &folder, const QString &database) const;
    Q_INVOKABLE int listen();
    Q_INVOKABLE int connectionsSeen() const { return m_seen; }

private:
    QTcpServer m_server;
    std::vector<std::unique_ptr<QProcess>> m_sessions;
    int m_seen = 0;
};
