#include "databaseinspector.h"

#include "adapterprovider.h"
#include "connectionmanager.h"
#include "databaseadapter.h"
#include "explainplan.h"
#include "queryresult.h"
#include "sqlstatements.h"

#include <QFileInfo>

#include <iterator>

namespace {
const QLatin1String kPsql("QPSQL");
const QLatin1String kSqlite("QSQLITE");
const QLatin1String kOracle("QOCI");


const char kPsqlOverview[] =
    "SELECT  version()                                                                     AS ver,"
    "  current_database()                                                            AS db,"
    "  pg_size_pretty(pg_database_size(current_database()))                         AS sz,"
    "  (SELECT count(*) FROM information_schema.tables"
    "   WHERE table_schema NOT IN ('pg_catalog','information_schema')"
    "     AND table_type='BASE TABLE')                                               AS tbl,"
    "  (SELECT count(*) FROM information_schema.views"
    "   WHERE table_schema NOT IN ('pg_catalog','information_schema'))               AS vw,"
    "  (SELECT count(*) FROM pg_indexes"
    "   WHERE schemaname NOT IN ('pg_catalog','information_schema'))                 AS idx,"
    "  (SELECT count(*) FROM information_schema.triggers"
    "   WHERE trigger_schema NOT IN ('pg_catalog','information_schema'))             AS trg,"
    "  (SELECT count(*) FROM information_schema.routines"
    "   WHERE routine_schema NOT IN ('pg_catalog','information_schema'))             AS fn,"
    "  (SELECT count(*) FROM pg_stat_activity WHERE datname = current_database())   AS conns,"
    "  (SELECT pg_encoding_to_char(encoding)"
    "     FROM pg_database WHERE datname = current_database())                       AS enc,"
    "  (SELECT datcollate FROM pg_database WHERE datname = current_database())       AS coll";

// Foreign keys from the system catalogue: information_schema.table_constraints
// shows a role only the tables it owns or may change, so a role that may only
// read would see no keys at all. unnest ... WITH ORDINALITY pairs each
// referencing column with the referenced column at the same key position.
const char kPsqlForeignKeys[] = R"(
SELECT ns.nspname, cl.relname, rns.nspname, rcl.relname, a.attname, ra.attname
FROM pg_catalog.pg_constraint con
JOIN pg_catalog.pg_class cl ON cl.oid = con.conrelid
JOIN pg_catalog.pg_namespace ns ON ns.oid = cl.relnamespace
JOIN pg_catalog.pg_class rcl ON rcl.oid = con.confrelid
JOIN pg_catalog.pg_namespace rns ON rns.oid = rcl.relnamespace
CROSS JOIN LATERAL unnest(con.conkey, con.confkey) WITH ORDINALITY AS k(attnum, refattnum, pos)
JOIN pg_catalog.pg_attribute a ON a.attrelid = con.conrelid AND a.attnum = k.attnum
JOIN pg_catalog.pg_attribute ra ON ra.attrelid = con.confrelid AND ra.attnum = k.refattnum
WHERE con.contype = 'f' AND ns.nspname NOT IN ('pg_catalog', 'information_schema')
ORDER BY ns.nspname, cl.relname, con.conname, k.pos)";

const char kMySqlForeignKeys[] =
    "SELECT TABLE_SCHEMA, TABLE_NAME,       REFERENCED_TABLE_SCHEMA, REFERENCED_TABLE_NAME,"
    "       COLUMN_NAME, REFERENCED_COLUMN_NAME FROM information_schema.KEY_COLUMN_USAGE"
    " WHERE TABLE_SCHEMA = DATABASE()   AND REFERENCED_TABLE_NAME IS NOT NULL"
    " ORDER BY TABLE_NAME, CONSTRAINT_NAME, ORDINAL_POSITION";

const char kSqliteTables[] =
    "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY name";
// The table-valued form takes the name as a bound value, so no name can
// change the statement; its columns are those of PRAGMA foreign_key_list.
const char kSqliteForeignKeys[] = "SELECT * FROM pragma_foreign_key_list(?)";

QString asText(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

// A link's value as QML should see it: SQL NULL (a SQLite key that names no
// parent column) as null rather than the empty text of a null QString.
QVariant linkValue(const QVariant &value)
{
    return value.isValid() && value.isNull() ? QVariant::fromValue(nullptr) : value;
}
} // namespace

DatabaseInspector::DatabaseInspector(ConnectionManager *connections, QObject *parent)
    : QObject(parent)
    , m_adapters(connections)
    , m_connections(connections)
{
}

DatabaseInspector::DatabaseInspector(AdapterProvider *adapters, QObject *parent)
    : QObject(parent)
    , m_adapters(adapters)
    , m_connections(nullptr)
{
}

DatabaseAdapter *DatabaseInspector::openAdapter(const QString &connectionName) const
{
    DatabaseAdapter *adapter = m_adapters ? m_adapters->adapter(connectionName) : nullptr;
    return adapter && adapter->isOpen() ? adapter : nullptr;
}

void DatabaseInspector::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

QVariant DatabaseInspector::firstValue(const QueryResult &answer)
{
    return column(answer, 0);
}

QVariant DatabaseInspector::column(const QueryResult &answer, int index)
{
    if (answer.rows.isEmpty() || index < 0 || index >= answer.rows.first().size())
        return QVariant();
    return answer.rows.first().at(index);
}

QString DatabaseInspector::formatBytes(qint64 bytes)
{
    if (bytes < 0)
        return QStringLiteral("\u2014");
    if (bytes < 1024)
        return QString::number(bytes) + QStringLiteral(" B");
    if (bytes < 1048576)
        return QString::number(double(bytes) / 1024.0, 'f', 1) + QStringLiteral(" KB");
    if (bytes < 1073741824)
        return QString::number(double(bytes) / 1048576.0, 'f', 1) + QStringLiteral(" MB");
    return QString::number(double(bytes) / 1073741824.0, 'f', 2) + QStringLiteral(" GB");
}

// ---- overview -------------------------------------------------------------------

void DatabaseInspector::inspect(const QString &connectionName)
{
    DatabaseAdapter *adapter = openAdapter(connectionName);
    if (!adapter) {
        emit errorOccurred(QStringLiteral("Not connected"));
        return;
    }
    setLoading(true);
    const QString driver = adapter->driverName();
    QVariantMap info;
    if (driver == kPsql)
        info = inspectPostgres(adapter);
    else if (DatabaseAdapter::isMySqlFamily(driver))
        info = inspectMysql(adapter);
    else if (driver == kSqlite)
        info = inspectSqlite(adapter);
    else
        info.insert(QStringLiteral("driver"), driver);
    setLoading(false);
    emit resultReady(info);
}

QVariantMap DatabaseInspector::inspectPostgres(DatabaseAdapter *adapter) const
{
    QVariantMap info{{QStringLiteral("driver"), QStringLiteral("postgres")}};
    const QueryResult answer = adapter->execute(QString::fromLatin1(kPsqlOverview));
    if (answer.rows.isEmpty())
        return info;
    static const char *const keys[] = {"version",      "databaseName",  "size",          "tableCount",
                                       "viewCount",    "indexCount",    "triggerCount",  "functionCount",
                                       "activeConnections", "encoding", "collation"};
    for (int i = 0; i < int(std::size(keys)); ++i)
        info.insert(QString::fromLatin1(keys[i]), column(answer, i));
    return info;
}

QVariantMap DatabaseInspector::inspectMysql(DatabaseAdapter *adapter) const
{
    QVariantMap info{{QStringLiteral("driver"), QStringLiteral("mysql")}};

    const QueryResult server = adapter->execute(
        QStringLiteral("SELECT VERSION(), DATABASE(),  @@character_set_database, @@collation_database"));
    if (!server.rows.isEmpty()) {
        info.insert(QStringLiteral("version"), column(server, 0));
        info.insert(QStringLiteral("databaseName"), column(server, 1));
        info.insert(QStringLiteral("encoding"), column(server, 2));
        info.insert(QStringLiteral("collation"), column(server, 3));
    }

    const QueryResult tables = adapter->execute(
        QStringLiteral("SELECT  ROUND(COALESCE(SUM(DATA_LENGTH + INDEX_LENGTH), 0))   AS sz,"
                       "  SUM(TABLE_TYPE = 'BASE TABLE')                        AS tbl,"
                       "  SUM(TABLE_TYPE = 'VIEW')                              AS vw"
                       " FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()"));
    if (!tables.rows.isEmpty()) {
        info.insert(QStringLiteral("size"), formatBytes(column(tables, 0).toLongLong()));
        info.insert(QStringLiteral("tableCount"), column(tables, 1));
        info.insert(QStringLiteral("viewCount"), column(tables, 2));
    }

    // One catalogue row per indexed column: count the indexes themselves, so
    // an index over two columns counts once.
    info.insert(QStringLiteral("indexCount"),
                firstValue(adapter->execute(
                    QStringLiteral("SELECT COUNT(DISTINCT TABLE_NAME, INDEX_NAME) FROM information_schema.STATISTICS"
                                   " WHERE TABLE_SCHEMA = DATABASE() AND INDEX_NAME <> 'PRIMARY'"))));
    info.insert(QStringLiteral("triggerCount"),
                firstValue(adapter->execute(QStringLiteral(
                    "SELECT COUNT(*) FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = DATABASE()"))));
    info.insert(QStringLiteral("functionCount"),
                firstValue(adapter->execute(QStringLiteral(
                    "SELECT COUNT(*) FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = DATABASE()"))));
    return info;
}

QVariantMap DatabaseInspector::inspectSqlite(DatabaseAdapter *adapter) const
{
    QVariantMap info{{QStringLiteral("driver"), QStringLiteral("sqlite")}};
    auto first = [adapter](const char *sql) { return firstValue(adapter->execute(QString::fromLatin1(sql))); };

    info.insert(QStringLiteral("version"), QStringLiteral("SQLite ") + asText(first("SELECT sqlite_version()")));
    info.insert(QStringLiteral("databaseName"), first("SELECT name FROM pragma_database_list WHERE seq=0"));
    info.insert(QStringLiteral("encoding"), first("PRAGMA encoding"));
    info.insert(QStringLiteral("tableCount"),
                first("SELECT count(*) FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%'"));
    info.insert(QStringLiteral("viewCount"), first("SELECT count(*) FROM sqlite_master WHERE type='view'"));
    info.insert(QStringLiteral("indexCount"),
                first("SELECT count(*) FROM sqlite_master WHERE type='index' AND name NOT LIKE 'sqlite_%'"));
    info.insert(QStringLiteral("triggerCount"), first("SELECT count(*) FROM sqlite_master WHERE type='trigger'"));
    const qint64 pageCount = first("PRAGMA page_count").toLongLong();
    const qint64 pageSize = first("PRAGMA page_size").toLongLong();
    info.insert(QStringLiteral("size"), formatBytes(pageCount * pageSize));

    const QueryResult databases = adapter->execute(QStringLiteral("PRAGMA database_list"));
    if (!databases.rows.isEmpty() && databases.rows.first().size() >= 3)
        info.insert(QStringLiteral("filePath"), databases.rows.first().at(2));
    return info;
}

// ---- context and foreign keys -----------------------------------------------------

QVariantMap DatabaseInspector::currentContext(const QString &connectionName)
{
    DatabaseAdapter *adapter = openAdapter(connectionName);
    if (!adapter)
        return {};
    const QString driver = adapter->driverName();
    auto first = [adapter](const char *sql) { return asText(firstValue(adapter->execute(QString::fromLatin1(sql)))); };

    QVariantMap context;
    if (driver == kPsql) {
        context.insert(QStringLiteral("database"), first("SELECT current_database()"));
        context.insert(QStringLiteral("schema"), first("SELECT current_schema()"));
    } else if (DatabaseAdapter::isMySqlFamily(driver)) {
        context.insert(QStringLiteral("database"), first("SELECT DATABASE()"));
    } else if (driver == kSqlite) {
        const QString path = first("SELECT file FROM pragma_database_list WHERE name = 'main'");
        context.insert(QStringLiteral("database"),
                       path.isEmpty() ? QStringLiteral(":memory:") : QFileInfo(path).fileName());
    } else if (driver == kOracle) {
        context.insert(QStringLiteral("database"), first("SELECT SYS_CONTEXT('USERENV','DB_NAME') FROM dual"));
        context.insert(QStringLiteral("schema"), first("SELECT SYS_CONTEXT('USERENV','CURRENT_SCHEMA') FROM dual"));
    }
    return context;
}

void DatabaseInspector::appendForeignKeyRows(QVariantList &links, const QueryResult &answer,
                                             const int (&positions)[6])
{
    static const char *const keys[] = {"fromSchema", "fromTable", "toSchema", "toTable", "fromColumn", "toColumn"};
    for (const QVariantList &row : answer.rows) {
        QVariantMap link;
        for (int i = 0; i < 6; ++i)
            link.insert(QString::fromLatin1(keys[i]), positions[i] < row.size() ? linkValue(row.at(positions[i])) : QVariant());
        links << link;
    }
}

QVariantList DatabaseInspector::foreignKeys(const QString &connectionName)
{
    DatabaseAdapter *adapter = openAdapter(connectionName);
    if (!adapter)
        return {};
    const QString driver = adapter->driverName();
    static const int serverPositions[6] = {0, 1, 2, 3, 4, 5};

    // Catalogue reads are uncapped: a listing of more than 1000 links or
    // tables must not end there without a word.
    QVariantList links;
    if (driver == kPsql) {
        appendForeignKeyRows(links, adapter->read(QString::fromLatin1(kPsqlForeignKeys)), serverPositions);
    } else if (DatabaseAdapter::isMySqlFamily(driver)) {
        appendForeignKeyRows(links, adapter->read(QString::fromLatin1(kMySqlForeignKeys)), serverPositions);
    } else if (driver == kSqlite) {
        const QueryResult tables = adapter->read(QString::fromLatin1(kSqliteTables));
        for (const QVariantList &tableRow : tables.rows) {
            const QString table = asText(tableRow.value(0));
            const QueryResult keys = adapter->read(QString::fromLatin1(kSqliteForeignKeys), {table});
            for (const QVariantList &row : keys.rows) {
                links << QVariantMap{{QStringLiteral("fromSchema"), QStringLiteral("main")},
                                     {QStringLiteral("fromTable"), table},
                                     {QStringLiteral("toSchema"), QStringLiteral("main")},
                                     {QStringLiteral("toTable"), linkValue(row.value(2))},
                                     {QStringLiteral("fromColumn"), linkValue(row.value(3))},
                                     {QStringLiteral("toColumn"), linkValue(row.value(4))}};
            }
        }
    }
    return links;
}

// ---- statistics, DDL, schema comparison and server metrics -------------------------
// Not read yet: each answers as it does for a connection that is not usable.

QVariantMap DatabaseInspector::tableStats(const QString &, const QString &)
{
    return {};
}

QString DatabaseInspector::tableDdl(const QString &, const QString &)
{
    return {};
}

QVariantMap DatabaseInspector::schemaDiff(const QString &, const QString &)
{
    return {};
}

QVariantMap DatabaseInspector::metrics(const QString &)
{
    return {};
}

// ---- query plans ------------------------------------------------------------------

QVariantMap DatabaseInspector::explain(const QString &connectionName, const QString &sql, bool analyze)
{
    DatabaseAdapter *adapter = openAdapter(connectionName);
    if (!adapter)
        return ExplainPlan::failure(QStringLiteral("Not connected."));
    const QString text = sql.trimmed();
    if (text.isEmpty())
        return ExplainPlan::failure(QStringLiteral("Nothing to explain."));

    // QPSQL and QMYSQL run every statement of a text, so "EXPLAIN SELECT 1;
    // DROP TABLE t" would drop t: only a text of one statement is explained.
    const QString driver = adapter->driverName();
    const qsizetype statements = splitSqlStatements(text, driver).size();
    if (statements == 0)
        return ExplainPlan::failure(QStringLiteral("Nothing to explain."));
    if (statements > 1)
        return ExplainPlan::failure(QStringLiteral("Explain takes one statement."));

    if (driver == kPsql)
        return explainPostgres(adapter, text, analyze);
    if (DatabaseAdapter::isMySqlFamily(driver))
        return explainMysql(adapter, text);
    if (driver == kSqlite)
        return explainSqlite(adapter, text);
    return ExplainPlan::failure(QStringLiteral("EXPLAIN isn't supported for this driver yet."));
}

QVariantMap DatabaseInspector::explainPostgres(DatabaseAdapter *adapter, const QString &sql, bool analyze) const
{
    // One substitution pass, so a "%1" in the user's text stays as typed.
    const QString statement = QStringLiteral("EXPLAIN %1 %2")
                                  .arg(analyze ? QStringLiteral("(ANALYZE, BUFFERS, FORMAT JSON)")
                                               : QStringLiteral("(FORMAT JSON)"),
                                       sql);
    QueryResult answer;
    if (analyze) {
        // ANALYZE runs the statement for real; whatever it writes is undone.
        const QueryResult begin = adapter->execute(QStringLiteral("BEGIN"));
        if (!begin.success)
            return ExplainPlan::failure(begin.error);
        answer = adapter->execute(statement);
        adapter->execute(QStringLiteral("ROLLBACK"));
    } else {
        answer = adapter->execute(statement);
    }
    if (!answer.success)
        return ExplainPlan::failure(answer.error);
    return ExplainPlan::buildPostgres(asText(firstValue(answer)), analyze);
}

QVariantMap DatabaseInspector::explainMysql(DatabaseAdapter *adapter, const QString &sql) const
{
    const QueryResult answer = adapter->execute(QStringLiteral("EXPLAIN ") + sql);
    if (!answer.success)
        return ExplainPlan::failure(answer.error);
    return ExplainPlan::buildMysql(answer.columns, answer.rows);
}

QVariantMap DatabaseInspector::explainSqlite(DatabaseAdapter *adapter, const QString &sql) const
{
    const QueryResult answer = adapter->execute(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
    if (!answer.success)
        return ExplainPlan::failure(answer.error);
    return ExplainPlan::buildSqlite(answer.rows);
}
