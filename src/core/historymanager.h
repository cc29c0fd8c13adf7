#pragma once

#include "storeconnection.h"

#include <QObject>
#include <QString>
#include <QVariantList>

// The query history: one row per finished run in the table "history" of the
// local store (connection "vorla_history" on the default vorla.db), trimmed
// to the newest max(limit, 1) rows at every add. Serves the newest entries,
// a substring search of the SQL and the slow-query statistics, which group
// runs by connection and normalised SQL and rank the groups by total time.
//
// HistoryEntry: id, connectionName, sql, executedAt (yyyy-MM-ddTHH:mm:ss,
// local), success (bool), rowCount, elapsedMs.
// SlowQueryStat: sql (the newest run's full text), connectionName, calls,
// totalMs, avgMs (double), maxMs, failures, lastExecutedAt.
class HistoryManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int limit READ limit WRITE setLimit NOTIFY limitChanged)

public:
    // `databasePath` empty: the default vorla.db.
    explicit HistoryManager(const QString &databasePath = QString(), QObject *parent = nullptr);

    int limit() const { return m_limit; }
    // Trims nothing by itself: the next add applies the new limit.
    void setLimit(int value);

    Q_INVOKABLE void add(const QString &connectionName, const QString &sql, bool success,
                         int rowCount, qlonglong elapsedMs);
    // Newest first; a negative limit returns every row.
    Q_INVOKABLE QVariantList entries(int limit = 200) const;
    // The newest entries as a list shows them: `sql` holds no more than the
    // text's first headLength characters from its first one that is not
    // white space, and `whole` says whether that is all of it (then as
    // written). A list read again after every run never reads a statement
    // of megabytes; sqlOf gives the whole text when it is wanted.
    Q_INVOKABLE QVariantList listed(int limit) const;
    // The entry's whole text as written; "" for an id that is not stored.
    Q_INVOKABLE QString sqlOf(qlonglong id) const;
    static constexpr int headLength = 4096;
    // Rows whose SQL contains `text` (ASCII case-insensitive; % and _ are
    // plain characters), newest first.
    Q_INVOKABLE QVariantList search(const QString &text, int limit = 50) const;
    // Groups by connection and normalizeSql, highest total time first (ties:
    // newest run first); limit <= 0 returns every group.
    Q_INVOKABLE QVariantList slowQueries(int limit = 20, const QString &connectionName = QString()) const;
    Q_INVOKABLE void remove(qlonglong id);
    // True when the rows were deleted; `changed` is emitted either way.
    Q_INVOKABLE bool clear();

    // The text as the user wrote it: without the row-cap clause earlier
    // versions stored at the end of a capped read (the stored row keeps it).
    static QString asWritten(const QString &sql);
    // The grouping fingerprint: string literals and numbers become "?", white
    // space runs one blank, trimmed, one trailing ";" dropped.
    static QString normalizeSql(const QString &sql);

signals:
    void changed();
    void limitChanged();
    // An entry could not be stored: "The query history could not be saved: "
    // and the reason. Once per run of failures, not at every run.
    void writeFailed(const QString &message);

private:
    void noteWrite(bool ok);
    QVariantList select(const QString &where, const QVariantList &values, int limit) const;
    QVariantList listedRows(const QString &where, const QVariantList &values, int limit) const;

    StoreConnection m_store;
    int m_limit = 500;
    // What listed() last read, for the limit it was asked for (-1: nothing
    // kept). This object is the store's one writer of the history: the
    // profile belongs to one program at a time.
    mutable QVariantList m_listed;
    mutable int m_listedLimit = -1;
};
