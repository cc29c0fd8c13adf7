#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

class QSqlQuery;

// Marks a new local-store file with the store's format version: only while the
// file holds no user table, so an existing file keeps whatever it has.
void stampUserVersion(QSqlDatabase db);

// The named Qt SQL connection that one store instance keeps to the local store
// (vorla.db in the application data folder, or the path the store was given).
// Opening and closing follow one order for every store: add the connection,
// open it, stamp the version; on destruction close it, drop the handle, and
// only then remove the name, so Qt never sees the connection still in use.
class StoreConnection
{
public:
    static const QString LogsConnectionName;    // "vorla_logs"
    static const QString HistoryConnectionName; // "vorla_history"

    // Opens (steps: name, path, add + open, stamp). The result of opening is
    // not examined: a store on an unusable file fails on its own statements.
    StoreConnection(const QString &connectionName, const QString &databasePath);
    ~StoreConnection();

    StoreConnection(const StoreConnection &) = delete;
    StoreConnection &operator=(const StoreConnection &) = delete;

    QSqlDatabase database() const { return m_db; }
    QString connectionName() const { return m_name; }
    QString path() const { return m_path; }

    // Runs schema statements as plain text; failures are not reported.
    void execAll(const QStringList &statements) const;

    // Prepares `sql` on `q` (forward-only), binds `values` in order and runs
    // it; false when either step fails.
    static bool exec(QSqlQuery &q, const QString &sql, const QVariantList &values = {});

    // A text bound into a NOT NULL column: a null QString binds as SQL NULL,
    // which the column refuses and the row is lost, so it goes in as "".
    static QString boundText(const QString &text);
    // The stores' timestamp form: local date-time, yyyy-MM-ddTHH:mm:ss.
    static QString timestampNow();

    // "<pattern with %1>" filled with the incremented per-class counter.
    static QString numberedName(const QString &pattern, int &counter);
    // The given path, or <AppData>/vorla.db with the folder created.
    static QString resolvePath(const QString &databasePath);

private:
    QString m_name;
    QString m_path;
    QSqlDatabase m_db;
};
