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

    // Every store of one file waits for its locks this long in all.
    static constexpr int BusyBudgetMs = 2000;

    // Opens (steps: name, path, add + open, stamp). A file that cannot serve
    // as a store (not a database, damaged, still locked once the budget is
    // spent, not openable) is never written to: that store, and every later
    // one of the same file, works on a database in memory instead, so the
    // program keeps working and saves nothing there.
    StoreConnection(const QString &connectionName, const QString &databasePath);
    ~StoreConnection();

    StoreConnection(const StoreConnection &) = delete;
    StoreConnection &operator=(const StoreConnection &) = delete;

    QSqlDatabase database() const { return m_db; }
    QString connectionName() const { return m_name; }
    QString path() const { return m_path; }
    // The store works in memory because its file could not be used.
    bool inMemory() const { return m_inMemory; }

    // The first file of this process that could not be used, what failed
    // and what that means for the user; empty when every store has its file.
    static QString problem();
    // Lets a file that failed be tried again by the next store (tests).
    static void forgetProblems();

    // Why the latest statement on this store's connection failed, in the
    // user's words: "the disk is full" (SQLite's "full", or an I/O error
    // while the store's disk has no room), "vorla.db is read-only", "its
    // folder is read-only", else SQLite's own text. Read it before anything
    // else runs on the connection (a rollback clears it).
    QString failureReason() const;
    // The outcome of one write. A failure is said once per run of failures:
    // the first failure after a success (or since the store opened) returns
    // `what`, ": ", the reason and "."; every other call returns an empty
    // string. So a write retried every few seconds on a full disk tells the
    // user once, and again only after it has worked in between.
    QString noteWrite(bool ok, const QString &what);

    // Runs schema statements as plain text; failures are not reported. The
    // leading PRAGMA statements run on their own (most have no effect inside
    // a transaction); the rest run in one transaction, so that a new file
    // costs one sync of the disk per store instead of one per statement. A
    // statement that fails does not undo the others.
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
    bool m_inMemory = false;
    bool m_writeFailing = false;
};
