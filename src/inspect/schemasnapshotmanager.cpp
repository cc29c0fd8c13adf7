/*
 * Keeps schema lists as JSON text in one table and hands them back as variant lists. The
 * constructor creates the table before another method can query it. capture stores the table count
 * beside the text, so snapshots can list rows without parsing JSON. schemaOf and diffLive both
 * read through storedList, whose flag tells a stored empty list from a missing or unreadable one.
 */
#include "schemasnapshotmanager.h"

#include "schemadiff.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlQuery>
#include <QVariant>

namespace {
// Schemas with 3 and 2 tables give 5; an entry without a "tables" list converts to an empty list
// and adds 0.
qlonglong tableCount(const QVariantList &schemas)
{
    qlonglong count = 0;
    for (const QVariant &schema : schemas)
        count += schema.toMap().value(QStringLiteral("tables")).toList().size();
    return count;
}
} // namespace

int SchemaSnapshotManager::s_instances = 0;

SchemaSnapshotManager::SchemaSnapshotManager(const QString &databasePath, QObject *parent)
    : QObject(parent)
    , m_store(StoreConnection::numberedName(QStringLiteral("vorla_schema_snapshots_%1"), s_instances), databasePath)
{
    // Runs for each manager: an existing table and its rows are left as they are. AUTOINCREMENT
    // does not hand out a deleted id again, so an old id cannot come to mean a newer snapshot.
    m_store.execAll({QStringLiteral("CREATE TABLE IF NOT EXISTS schema_snapshots ("
                                    "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                    "name TEXT NOT NULL, "
                                    "connection_name TEXT NOT NULL DEFAULT '', "
                                    "captured_at TEXT NOT NULL, "
                                    "table_count INTEGER NOT NULL DEFAULT 0, "
                                    "schema_json TEXT NOT NULL)")});
}

QVariantList SchemaSnapshotManager::snapshots() const
{
    QSqlQuery q(m_store.database());
    QVariantList list;
    // Capture times are compared as text, and the id settles equal ones. A failed query gives the
    // same empty list as an empty table.
    if (!StoreConnection::exec(q, QStringLiteral("SELECT id, name, connection_name, captured_at, table_count "
                                                 "FROM schema_snapshots ORDER BY captured_at DESC, id DESC")))
        return list;
    while (q.next()) {
        list << QVariantMap{{QStringLiteral("id"), q.value(0).toLongLong()},
                            {QStringLiteral("name"), q.value(1).toString()},
                            {QStringLiteral("connectionName"), q.value(2).toString()},
                            {QStringLiteral("capturedAt"), q.value(3).toString()},
                            {QStringLiteral("tableCount"), q.value(4).toLongLong()}};
    }
    return list;
}

qlonglong SchemaSnapshotManager::capture(const QString &name, const QString &connectionName,
                                         const QVariantList &schemas)
{
    // QJsonObject keeps its keys sorted, so the text has ascending keys.
    const QByteArray json = QJsonDocument(QJsonArray::fromVariantList(schemas)).toJson(QJsonDocument::Compact);
    QSqlQuery q(m_store.database());
    // Values are bound by position, so their order must follow the column list.
    if (!StoreConnection::exec(q,
                               QStringLiteral("INSERT INTO schema_snapshots "
                                              "(name, connection_name, captured_at, table_count, schema_json) "
                                              "VALUES (?, ?, ?, ?, ?)"),
                               {StoreConnection::boundText(name.trimmed()), StoreConnection::boundText(connectionName),
                                StoreConnection::timestampNow(), tableCount(schemas),
                                StoreConnection::boundText(QString::fromUtf8(json))}))
        return -1;
    // Read before the signal: a connected slot could insert on the same connection and move its
    // last insert id.
    const qlonglong id = q.lastInsertId().toLongLong();
    emit changed();
    return id;
}

bool SchemaSnapshotManager::remove(qlonglong id)
{
    QSqlQuery q(m_store.database());
    if (!StoreConnection::exec(q, QStringLiteral("DELETE FROM schema_snapshots WHERE id = ?"), {id}))
        return false;
    // The number of deleted rows is not checked, so this is also emitted when no row had the id.
    emit changed();
    return true;
}

QVariantList SchemaSnapshotManager::storedList(qlonglong id, bool *ok) const
{
    *ok = false;
    QSqlQuery q(m_store.database());
    // next() runs only after a successful exec and must step onto the row before value(0) can be
    // read.
    if (!StoreConnection::exec(q, QStringLiteral("SELECT schema_json FROM schema_snapshots WHERE id = ?"), {id})
        || !q.next())
        return {};
    const QJsonDocument doc = QJsonDocument::fromJson(q.value(0).toString().toUtf8());
    // Malformed text parses to a null document, which is no array either; "[]" passes and gives an
    // empty list with ok true.
    if (!doc.isArray())
        return {};
    *ok = true;
    return doc.array().toVariantList();
}

QVariantList SchemaSnapshotManager::schemaOf(qlonglong id) const
{
    bool ok = false;
    return storedList(id, &ok);
}

QVariantMap SchemaSnapshotManager::diffLive(qlonglong id, const QVariantList &liveSchemas) const
{
    bool ok = false;
    const QVariantList stored = storedList(id, &ok);
    // Without this check a missing snapshot would compare as an empty left side, and every live
    // table would read as added.
    if (!ok)
        return {};
    // The stored list must stay on the left: a table created since the capture is then "added", a
    // dropped one "removed".
    return SchemaDiff::compare(stored, liveSchemas);
}
