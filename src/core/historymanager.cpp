/*
 * Records each executed statement as a row of the history table and reads the rows back newest
 * first, by id. add() inserts a row, cuts the table to m_limit and keeps the list cached by
 * listed() in step; m_listedLimit holds the limit that list was read with, or -1 when it must be
 * read again. remove() and clear() discard the cache, and all three emit changed() last.
 * slowQueries() groups the rows in memory by connection and normalized text.
 */
#include "historymanager.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QVariantMap>

#include <algorithm>

namespace {
// Reads by position, so the queries in select() and listedRows() must keep these seven columns in
// this order; a further column may only follow them.
QVariantMap entryFromRow(const QSqlQuery &q)
{
    return QVariantMap{
        {QStringLiteral("id"), q.value(0).toLongLong()},
        {QStringLiteral("connectionName"), q.value(1).toString()},
        {QStringLiteral("sql"), HistoryManager::asWritten(q.value(2).toString())},
        {QStringLiteral("executedAt"), q.value(3).toString()},
        {QStringLiteral("success"), q.value(4).toInt() != 0},
        {QStringLiteral("rowCount"), q.value(5).toLongLong()},
        {QStringLiteral("elapsedMs"), q.value(6).toLongLong()},
    };
}

// For LIKE with backslash as its escape: "50%_a" becomes "50\%\_a". The backslash goes first, or
// those put before % and _ would be doubled.
QString likeEscaped(QString text)
{
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    text.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return text;
}

// The runs of one normalized statement on one connection. newestId starts below any id the table
// gives out, so the first row fills in the text and time.
struct Group
{
    QString sql;
    QString connectionName;
    int calls = 0;
    qlonglong totalMs = 0;
    qlonglong maxMs = 0;
    int failures = 0;
    QString lastExecutedAt;
    qlonglong newestId = -1;
};
}

HistoryManager::HistoryManager(const QString &databasePath, QObject *parent)
    : QObject(parent)
    , m_store(StoreConnection::HistoryConnectionName, databasePath)
{
    // AUTOINCREMENT keeps SQLite from reusing the ids of deleted rows, so a higher id means a
    // later entry; the trimming, the lists and slowQueries() depend on that.
    m_store.execAll({QStringLiteral("CREATE TABLE IF NOT EXISTS history ("
                                    "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                    "connection_name TEXT NOT NULL, "
                                    "sql TEXT NOT NULL, "
                                    "executed_at TEXT NOT NULL, "
                                    "success INTEGER NOT NULL DEFAULT 1, "
                                    "row_count INTEGER NOT NULL DEFAULT 0, "
                                    "elapsed_ms INTEGER NOT NULL DEFAULT 0)")});
}

void HistoryManager::setLimit(int value)
{
    if (value == m_limit)
        return;
    // Nothing is deleted here: a lower limit takes effect on the table at the next add().
    m_limit = value;
    emit limitChanged();
}

void HistoryManager::add(const QString &connectionName, const QString &sql, bool success,
                         int rowCount, qlonglong elapsedMs)
{
    QSqlQuery insert(m_store.database());
    insert.prepare(QStringLiteral("INSERT INTO history (connection_name, sql, executed_at, success, "
                                  "row_count, elapsed_ms) VALUES (?, ?, ?, ?, ?, ?)"));
    insert.addBindValue(StoreConnection::boundText(connectionName));
    insert.addBindValue(StoreConnection::boundText(sql));
    insert.addBindValue(StoreConnection::timestampNow());
    insert.addBindValue(success ? 1 : 0);
    insert.addBindValue(rowCount);
    insert.addBindValue(elapsedMs);
    const bool stored = insert.exec();
    noteWrite(stored);

    QSqlQuery trim(m_store.database());
    trim.prepare(QStringLiteral("DELETE FROM history WHERE id NOT IN "
                                "(SELECT id FROM history ORDER BY id DESC LIMIT ?)"));
    // At least the newest entry stays, even for a limit of 0. A negative LIMIT means no bound in
    // SQLite, so the trim would then delete nothing.
    trim.addBindValue(qMax(m_limit, 1));
    const bool trimmed = trim.exec();

    // The list is read again after every run: the new entry is read on its
    // own and put in front of the one already read, so that a statement of
    // megabytes among the newest is not read again each time.
    if (m_listedLimit >= 0) {
        // After a failed write the cached list may no longer match the table, so the next listed()
        // reads it anew.
        if (!stored || !trimmed) {
            m_listedLimit = -1;
        } else {
            // The row is read back through listedRows() so that it has the same fields and the
            // same shortened text as its neighbours in the list.
            const QVariantList added = listedRows(QStringLiteral("WHERE id = ?"), {insert.lastInsertId()}, 1);
            if (added.size() != 1) {
                m_listedLimit = -1;
            } else {
                m_listed.prepend(added.constFirst());
                // The list may exceed neither the limit it was read with nor what the table keeps:
                // with 100 listed and a history limit of 50, it stops at 50.
                while (m_listed.size() > std::min(m_listedLimit, qMax(m_limit, 1)))
                    m_listed.removeLast();
            }
        }
    }

    emit changed();
}

// Only the insert's outcome comes through here, not the trim's. An empty message from the store
// means there is nothing to tell the user.
void HistoryManager::noteWrite(bool ok)
{
    const QString message = m_store.noteWrite(ok, QStringLiteral("The query history could not be saved"));
    if (!message.isEmpty())
        emit writeFailed(message);
}

// `where` is pasted into the statement, so it must be fixed SQL with a ? for each value. The
// values are bound before the limit, in the order of the placeholders. A failed query gives an
// empty list, like one without matches.
QVariantList HistoryManager::select(const QString &where, const QVariantList &values, int limit) const
{
    QSqlQuery q(m_store.database());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT id, connection_name, sql, executed_at, success, row_count, "
                             "elapsed_ms FROM history %1 ORDER BY id DESC LIMIT ?")
                  .arg(where));
    for (const QVariant &value : values)
        q.addBindValue(value);
    q.addBindValue(limit);
    QVariantList out;
    if (!q.exec())
        return out;
    while (q.next())
        out.append(entryFromRow(q));
    return out;
}

QVariantList HistoryManager::entries(int limit) const
{
    return select(QString(), {}, limit);
}

QVariantList HistoryManager::listed(int limit) const
{
    // A negative limit is not served from the cache, since -1 there marks a list to be read again;
    // such a call queries the table each time.
    if (m_listedLimit == limit && limit >= 0)
        return m_listed;
    m_listed = listedRows(QString(), {}, limit);
    m_listedLimit = limit;
    return m_listed;
}

QVariantList HistoryManager::listedRows(const QString &where, const QVariantList &values, int limit) const
{
    QSqlQuery q(m_store.database());
    q.setForwardOnly(true);
    // ltrim and substr run in the store's own engine: only the head of a
    // long statement is handed over.
    q.prepare(QStringLiteral("SELECT id, connection_name, CASE WHEN length(sql) <= ? THEN sql "
                             "ELSE substr(ltrim(sql, char(32, 9, 10, 13)), 1, ?) END, "
                             "executed_at, success, row_count, elapsed_ms, length(sql) <= ? "
                             "FROM history %1 ORDER BY id DESC LIMIT ?")
                  .arg(where));
    // The first three placeholders all take headLength: the length test, the size of the cut and
    // the `whole` flag. They stand before those in `where`, so they are bound first.
    for (int i = 0; i < 3; ++i)
        q.addBindValue(headLength);
    for (const QVariant &value : values)
        q.addBindValue(value);
    q.addBindValue(limit);
    QVariantList out;
    if (!q.exec())
        return out;
    while (q.next()) {
        QVariantMap entry = entryFromRow(q);
        const bool whole = q.value(7).toInt() != 0;
        // entryFromRow() has passed the text through asWritten(), but the end of a cut head is not
        // the end of the statement, so what looks like a row cap there belongs to the text. The
        // head is put back as read.
        if (!whole)
            entry.insert(QStringLiteral("sql"), q.value(2).toString());
        entry.insert(QStringLiteral("whole"), whole);
        out.append(entry);
    }
    return out;
}

QString HistoryManager::sqlOf(qlonglong id) const
{
    QSqlQuery q(m_store.database());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT sql FROM history WHERE id = ?"));
    q.addBindValue(id);
    // An id that has been trimmed or removed gives an empty text, as does a failed query.
    if (!q.exec() || !q.next())
        return QString();
    return asWritten(q.value(0).toString());
}

QVariantList HistoryManager::search(const QString &text, int limit) const
{
    // An empty search text makes the pattern "%%", which matches every statement. SQLite's LIKE
    // ignores the case of ASCII letters by default.
    const QString pattern = QLatin1Char('%') + likeEscaped(text) + QLatin1Char('%');
    return select(QStringLiteral("WHERE sql LIKE ? ESCAPE '\\'"), {pattern}, limit);
}

// Earlier versions stored the text as sent, with the row cap they had added
// at its very end in exactly this form. Only that is taken off: a LIMIT the
// user wrote has no marker, and one with the marker anywhere but at the end
// is the user's own text.
QString HistoryManager::asWritten(const QString &sql)
{
    const qsizetype at = sql.lastIndexOf(QLatin1String("\nLIMIT "));
    if (at < 0)
        return sql;
    static const QRegularExpression cap(QStringLiteral("\\A\\nLIMIT \\d+ /\\* vorla:limit \\*/\\s*\\z"));
    return cap.match(QStringView(sql).mid(at)).hasMatch() ? sql.left(at) : sql;
}

// Reduces a statement to its shape: "WHERE a = 'x1'  AND b = 42;" becomes "WHERE a = ? AND b = ?".
// Letter case is kept, so the same query in another case counts as a different one.
QString HistoryManager::normalizeSql(const QString &sql)
{
    static const QRegularExpression literal(QStringLiteral("'(?:[^']|'')*'"));
    static const QRegularExpression number(QStringLiteral("\\b\\d+(?:\\.\\d+)?\\b"));
    static const QRegularExpression space(QStringLiteral("\\s+"));
    QString s = sql;
    // Quoted texts go before numbers, so digits inside them vanish with them. The word boundaries
    // in the number pattern leave names such as t1 alone.
    s.replace(literal, QStringLiteral("?"));
    s.replace(number, QStringLiteral("?"));
    s.replace(space, QStringLiteral(" "));
    s = s.trimmed();
    if (s.endsWith(QLatin1Char(';')))
        s.chop(1);
    // Trimmed again for a space that stood before the semicolon.
    return s.trimmed();
}

QVariantList HistoryManager::slowQueries(int limit, const QString &connectionName) const
{
    QSqlQuery q(m_store.database());
    q.setForwardOnly(true);
    QString sql = QStringLiteral("SELECT id, connection_name, sql, executed_at, success, elapsed_ms FROM history");
    if (!connectionName.isEmpty())
        sql += QStringLiteral(" WHERE connection_name = ?");
    q.prepare(sql);
    if (!connectionName.isEmpty())
        q.addBindValue(connectionName);
    QVariantList out;
    if (!q.exec())
        return out;

    QHash<QString, Group> groups;
    while (q.next()) {
        const qlonglong id = q.value(0).toLongLong();
        const QString connection = q.value(1).toString();
        const QString text = asWritten(q.value(2).toString());
        const qlonglong elapsed = q.value(5).toLongLong();
        // The normalized text has no line feed left, as whitespace became single spaces, so the
        // last line feed in the key divides connection from statement and two different pairs
        // cannot share a key.
        Group &g = groups[connection + QLatin1Char('\n') + normalizeSql(text)];
        ++g.calls;
        g.totalMs += elapsed;
        g.maxMs = qMax(g.maxMs, elapsed);
        if (q.value(4).toInt() == 0)
            ++g.failures;
        g.connectionName = connection;
        // The query sets no order, so the newest run is found by its id; its text and time stand
        // for the group.
        if (id >= g.newestId) {
            g.newestId = id;
            g.sql = text;
            g.lastExecutedAt = q.value(3).toString();
        }
    }

    QList<Group> ranked = groups.values();
    std::sort(ranked.begin(), ranked.end(), [](const Group &a, const Group &b) {
        if (a.totalMs != b.totalMs)
            return a.totalMs > b.totalMs;
        // The hash has no stable order; the ids differ between groups, so this tie-break gives the
        // same ranking each time.
        return a.newestId > b.newestId;
    });
    // A limit of 0 or less returns all groups.
    const int count = limit > 0 ? qMin(limit, int(ranked.size())) : int(ranked.size());
    out.reserve(count);
    for (int i = 0; i < count; ++i) {
        const Group &g = ranked.at(i);
        // A group exists only once a row was counted in it, so the average does not divide by
        // zero: runs of 100 and 300 ms give 200.
        out.append(QVariantMap{
            {QStringLiteral("sql"), g.sql},
            {QStringLiteral("connectionName"), g.connectionName},
            {QStringLiteral("calls"), g.calls},
            {QStringLiteral("totalMs"), g.totalMs},
            {QStringLiteral("avgMs"), double(g.totalMs) / g.calls},
            {QStringLiteral("maxMs"), g.maxMs},
            {QStringLiteral("failures"), g.failures},
            {QStringLiteral("lastExecutedAt"), g.lastExecutedAt},
        });
    }
    return out;
}

void HistoryManager::remove(qlonglong id)
{
    QSqlQuery q(m_store.database());
    q.prepare(QStringLiteral("DELETE FROM history WHERE id = ?"));
    q.addBindValue(id);
    q.exec();
    // Dropped before the signal, so that a receiver calling listed() at once reads the table and
    // not the old list.
    m_listedLimit = -1;
    emit changed();
}

// Returns whether the delete succeeded; the cache is dropped and changed() emitted either way, so
// views then show what the table really holds.
bool HistoryManager::clear()
{
    QSqlQuery q(m_store.database());
    const bool cleared = q.exec(QStringLiteral("DELETE FROM history"));
    m_listedLimit = -1;
    emit changed();
    return cleared;
}
