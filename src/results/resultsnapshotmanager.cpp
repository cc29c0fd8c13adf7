/*
 * Keeps result snapshots as rows of one SQLite table, with the whole snapshot as compact JSON
 * beside a few columns that describe it. capture converts the cells, writes the row and hands back
 * its id, by which snapshotOf parses the JSON again and remove deletes the row. snapshots reads
 * only the describing columns, so a listing costs no JSON parsing. The methods share the one store
 * connection but build a query each, and changed goes out only after a statement that ran.
 */
#include "resultsnapshotmanager.h"

#include "resultdiff.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QSqlQuery>
#include <QVariant>

// Shared by all instances and fed to the %1 of the connection name: Qt keeps database connections
// by name, and adding one under a name in use replaces the older.
int ResultSnapshotManager::s_instances = 0;

ResultSnapshotManager::ResultSnapshotManager(const QString &databasePath, QObject *parent)
    : QObject(parent)
    , m_store(StoreConnection::numberedName(QStringLiteral("vorla_result_snapshots_%1"), s_instances), databasePath)
{
    // Runs at every construction, so it must leave an existing table alone. A column added here
    // does not reach a database that already has the table. AUTOINCREMENT never reuses the id of a
    // deleted row, so an old id cannot come to mean another snapshot.
    m_store.execAll({QStringLiteral("CREATE TABLE IF NOT EXISTS result_snapshots ("
                                    "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                    "name TEXT NOT NULL, "
                                    "connection_name TEXT NOT NULL DEFAULT '', "
                                    "sql TEXT NOT NULL DEFAULT '', "
                                    "captured_at TEXT NOT NULL, "
                                    "row_count INTEGER NOT NULL DEFAULT 0, "
                                    "col_count INTEGER NOT NULL DEFAULT 0, "
                                    "snapshot_json TEXT NOT NULL)")});
}

qlonglong ResultSnapshotManager::capture(const QString &name, const QString &connectionName, const QString &sql,
                                         const QVariantMap &snapshot)
{
    // Cells in the diff form: JSON would turn NaN and the infinities into
    // null and big unsigned integers into doubles, and bytes have no JSON
    // form at all.
    const QVariantList rows = snapshot.value(QStringLiteral("rows")).toList();
    QVariantList stored;
    stored.reserve(rows.size());
    for (const QVariant &row : rows) {
        const QVariantList cells = row.toList();
        QVariantList converted;
        converted.reserve(cells.size());
        for (const QVariant &cell : cells)
            converted << ResultDiff::diffValue(cell);
        // The QVariant wrapper keeps the row as one element. Appending the bare list would join
        // its cells to the outer one: two rows of three cells would become six entries.
        stored << QVariant(std::move(converted));
    }
    QVariantMap payload = snapshot;
    // Replaces only the rows; the other keys of the map are stored as they came.
    payload.insert(QStringLiteral("rows"), stored);
    const QByteArray json = QJsonDocument::fromVariant(payload).toJson(QJsonDocument::Compact);

    const QVariant rowCountValue = snapshot.value(QStringLiteral("rowCount"));
    bool ok = false;
    // A missing or non-numeric rowCount is stored as 0, whatever the length of rows; the column
    // count is taken from the list itself.
    const int rowCount = rowCountValue.toInt(&ok);
    const int colCount = int(snapshot.value(QStringLiteral("columns")).toList().size());

    QSqlQuery q(m_store.database());
    if (!q.prepare(QStringLiteral("INSERT INTO result_snapshots (name, connection_name, sql, captured_at, row_count, "
                                  "col_count, snapshot_json) VALUES (?, ?, ?, ?, ?, ?, ?)")))
        return -1;
    // Values bind by position, so this order must follow the column list of the INSERT.
    q.addBindValue(StoreConnection::boundText(name.trimmed()));
    q.addBindValue(StoreConnection::boundText(connectionName));
    q.addBindValue(StoreConnection::boundText(sql));
    q.addBindValue(StoreConnection::timestampNow());
    q.addBindValue(ok ? rowCount : 0);
    q.addBindValue(colCount);
    q.addBindValue(QString::fromUtf8(json));
    if (!q.exec())
        return -1;
    // Read before changed goes out: SQLite keeps the last id per connection, and a slot that
    // inserts through the same one would alter it.
    const qlonglong id = q.lastInsertId().toLongLong();
    emit changed();
    return id;
}

bool ResultSnapshotManager::remove(qlonglong id)
{
    QSqlQuery q(m_store.database());
    if (!q.prepare(QStringLiteral("DELETE FROM result_snapshots WHERE id = ?")))
        return false;
    q.addBindValue(id);
    if (!q.exec())
        return false;
    emit changed();
    return true;
}

QVariantMap ResultSnapshotManager::snapshotOf(qlonglong id) const
{
    QSqlQuery q(m_store.database());
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT snapshot_json FROM result_snapshots WHERE id = ?")))
        return {};
    q.addBindValue(id);
    if (!q.exec() || !q.next())
        return {};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(q.value(0).toString().toUtf8(), &error);
    // Valid JSON that is an array is turned away too, since a snapshot is a map.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return {};
    return document.toVariant().toMap();
}

QVariantList ResultSnapshotManager::snapshots() const
{
    QVariantList list;
    QSqlQuery q(m_store.database());
    q.setForwardOnly(true);
    // captured_at is text and sorts as text, so newest first holds only while the timestamps share
    // a format that sorts in time order.
    if (!q.prepare(QStringLiteral("SELECT id, name, connection_name, sql, captured_at, row_count, col_count "
                                  "FROM result_snapshots ORDER BY captured_at DESC, id DESC"))
        || !q.exec())
        return list;
    while (q.next()) {
        list << QVariantMap{{QStringLiteral("id"), q.value(0).toLongLong()},
                            {QStringLiteral("name"), q.value(1).toString()},
                            {QStringLiteral("connectionName"), q.value(2).toString()},
                            {QStringLiteral("sql"), q.value(3).toString()},
                            {QStringLiteral("capturedAt"), q.value(4).toString()},
                            {QStringLiteral("rowCount"), q.value(5).toInt()},
                            {QStringLiteral("colCount"), q.value(6).toInt()}};
    }
    return list;
}
