/*
 * Answers questions about an open database connection: its overview, foreign keys, table
 * statistics, DDL, metrics, query plans, and how its schema differs from another's. A request
 * finds its adapter by connection name through openAdapter, branches on the Qt driver name, and
 * turns rows into maps keyed by text, mostly by column position, so a select list and the key
 * array beside its reader must change together. The plan builders send their statements through an
 * Exec callable, which lets explain() run them on the connection itself and startExplain() run
 * them on a cloned connection in a worker. The asynchronous path shares an ExplainRun between this
 * object and the worker, and a generation number decides whether a finished plan is still wanted.
 * Failures travel as an empty map, missing keys or an ExplainPlan failure, depending on the
 * method.
 */
#include "databaseinspector.h"

#include "adapterprovider.h"
#include "connectionmanager.h"
#include "databaseadapter.h"
#include "explainplan.h"
#include "queryresult.h"
#include "schemadiff.h"
#include "serverwait.h"
#include "sqlstatements.h"
#include "statementcanceller.h"
#include "workpool.h"

#include <QFileInfo>
#include <QFutureWatcher>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <QtConcurrent>

#include <algorithm>
#include <atomic>
#include <iterator>

namespace {
// Qt's own driver names, compared with what driverName() returns. The MySQL family has no constant
// because DatabaseAdapter::isMySqlFamily decides it.
const QLatin1String kPsql("QPSQL");
const QLatin1String kSqlite("QSQLITE");
const QLatin1String kOracle("QOCI");


// Firebird: the engine's version and the database's size from the monitoring
// tables, the counts of the user's own objects from the system tables.
const char kIbaseOverview[] = R"(
SELECT RDB$GET_CONTEXT('SYSTEM', 'ENGINE_VERSION'), TRIM(m.MON$DATABASE_NAME), m.MON$PAGES * m.MON$PAGE_SIZE,
  (SELECT COUNT(*) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL),
  (SELECT COUNT(*) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NOT NULL),
  (SELECT COUNT(*) FROM RDB$INDICES i WHERE COALESCE(i.RDB$SYSTEM_FLAG, 0) = 0 AND NOT EXISTS (
     SELECT 1 FROM RDB$RELATION_CONSTRAINTS c
     WHERE c.RDB$INDEX_NAME = i.RDB$INDEX_NAME AND c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY')),
  (SELECT COUNT(*) FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0),
  (SELECT COUNT(*) FROM RDB$PROCEDURES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0)
    + (SELECT COUNT(*) FROM RDB$FUNCTIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0),
  (SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0),
  (SELECT TRIM(RDB$CHARACTER_SET_NAME) FROM RDB$DATABASE)
FROM MON$DATABASE m)";

// inspectPostgres reads this row by position, so the select list must keep the order of its keys
// array; the aliases are never looked up.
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

// Selects its six columns in the same order as the PostgreSQL query, so that foreignKeys() can map
// both with one position table. Rows without a referenced table belong to primary and unique keys
// and are filtered out; ORDINAL_POSITION keeps the columns of a composite key in key order.
const char kMySqlForeignKeys[] =
    "SELECT TABLE_SCHEMA, TABLE_NAME,       REFERENCED_TABLE_SCHEMA, REFERENCED_TABLE_NAME,"
    "       COLUMN_NAME, REFERENCED_COLUMN_NAME FROM information_schema.KEY_COLUMN_USAGE"
    " WHERE TABLE_SCHEMA = DATABASE()   AND REFERENCED_TABLE_NAME IS NOT NULL"
    " ORDER BY TABLE_NAME, CONSTRAINT_NAME, ORDINAL_POSITION";

// Leaves out SQLite's internal tables, such as sqlite_sequence. foreignKeys() asks for the keys of
// each name listed here.
const char kSqliteTables[] =
    "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY name";
// The table-valued form takes the name as a bound value, so no name can
// change the statement; its columns are those of PRAGMA foreign_key_list.
const char kSqliteForeignKeys[] = "SELECT * FROM pragma_foreign_key_list(?)";

// The schema that holds `table`: the one given, else the one the search path
// finds, else the first non-system schema by name; "" when none has it.
// Bound in the order table, schema, schema.
const char kPsqlResolveTable[] =
    "SELECT n.nspname FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace"
    " WHERE c.relname = CAST(? AS text) AND c.relkind IN ('r','p','v','m','f')"
    "   AND CASE WHEN CAST(? AS text) <> '' THEN n.nspname = CAST(? AS text)"
    "            ELSE n.nspname NOT IN ('pg_catalog','information_schema','pg_toast') END"
    " ORDER BY (c.oid = to_regclass(quote_ident(c.relname))) IS NOT TRUE, n.nspname"
    " LIMIT 1";

// Bound in the order schema, table. The LEFT JOIN keeps the row of a relation that has no entry in
// the statistics view, such as an ordinary view: its live and dead counts and its times are then
// NULL while the sizes still arrive.
const char kPsqlTableStats[] =
    "SELECT c.reltuples::bigint, c.relpages,  pg_size_pretty(pg_total_relation_size(c.oid)),"
    "  pg_size_pretty(pg_relation_size(c.oid)),  pg_size_pretty(pg_indexes_size(c.oid)),"
    "  s.n_live_tup, s.n_dead_tup,"
    "  to_char(COALESCE(s.last_vacuum, s.last_autovacuum), 'YYYY-MM-DD HH24:MI'),"
    "  to_char(COALESCE(s.last_analyze, s.last_autoanalyze), 'YYYY-MM-DD HH24:MI')"
    " FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace"
    " LEFT JOIN pg_catalog.pg_stat_user_tables s ON s.relid = c.oid"
    " WHERE n.nspname = CAST(? AS text) AND c.relname = CAST(? AS text)";

// Bound in the order schema, table, and read by position in columnStats(). pg_stats holds rows for
// columns that have been analysed and that the role may read, so an empty answer doesn't mean a
// table without columns.
const char kPsqlColumnStats[] =
    "SELECT attname, n_distinct, null_frac, avg_width, correlation FROM pg_catalog.pg_stats"
    " WHERE schemaname = CAST(? AS text) AND tablename = CAST(? AS text) ORDER BY attname";

// conkey lists the key's attribute numbers in key order, and pos carries that order through the
// join: a key declared as (b, a) comes back as b, a even if a is the earlier column of the table.
const char kPsqlPrimaryKey[] =
    "SELECT a.attname FROM pg_catalog.pg_constraint con"
    " JOIN pg_catalog.pg_class c ON c.oid = con.conrelid"
    " JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace"
    " CROSS JOIN LATERAL unnest(con.conkey) WITH ORDINALITY AS k(attnum, pos)"
    " JOIN pg_catalog.pg_attribute a ON a.attrelid = con.conrelid AND a.attnum = k.attnum"
    " WHERE con.contype = 'p' AND n.nspname = CAST(? AS text) AND c.relname = CAST(? AS text)"
    " ORDER BY k.pos";

// The table of the given database, or of DATABASE() for "", matched by exact
// name (the collation may ignore case). Bound: schema, table, table.
const char kMySqlTableStats[] =
    "SELECT TABLE_ROWS, DATA_LENGTH + INDEX_LENGTH, DATA_LENGTH, INDEX_LENGTH, AVG_ROW_LENGTH, ENGINE,"
    " DATE_FORMAT(CREATE_TIME,'%Y-%m-%d %H:%i'), DATE_FORMAT(UPDATE_TIME,'%Y-%m-%d %H:%i')"
    " FROM information_schema.TABLES WHERE TABLE_SCHEMA = COALESCE(NULLIF(?, ''), DATABASE())"
    " AND TABLE_NAME = ? AND BINARY TABLE_NAME = BINARY ?";

// Columns for the assembled DDL; the schema condition and the order follow.
const char kCatalogueColumns[] =
    "SELECT column_name,"
    "  CASE"
    "    WHEN data_type='character varying' THEN"
    "      CASE WHEN character_maximum_length IS NOT NULL"
    "           THEN 'VARCHAR(' || character_maximum_length || ')' ELSE 'VARCHAR' END"
    "    WHEN data_type='character' THEN"
    "      CASE WHEN character_maximum_length IS NOT NULL"
    "           THEN 'CHAR(' || character_maximum_length || ')' ELSE 'CHAR' END"
    "    WHEN data_type='numeric' THEN"
    "      CASE WHEN numeric_precision IS NOT NULL"
    "           THEN 'NUMERIC(' || numeric_precision || ',' || COALESCE(numeric_scale,0) || ')'"
    "           ELSE 'NUMERIC' END"
    "    WHEN data_type='ARRAY' THEN udt_name || '[]'"
    "    ELSE UPPER(data_type)"
    "  END,"
    "  column_default, is_nullable"
    " FROM information_schema.columns WHERE table_name = ?";
// Kept apart from the select because the caller puts its schema condition between the two; an
// ORDER BY inside the first part would make the added AND a syntax error.
const char kCatalogueColumnsOrder[] = " ORDER BY ordinal_position";

// For drivers that have no query of their own in tableDdlCatalogue(). It ends inside the WHERE
// clause, so that the caller can append a schema condition and then the ordering.
const char kCataloguePrimaryKey[] =
    "SELECT kcu.column_name FROM information_schema.table_constraints tc"
    " JOIN information_schema.key_column_usage kcu"
    "   ON tc.constraint_name = kcu.constraint_name AND tc.table_schema = kcu.table_schema"
    " WHERE tc.table_name = ? AND tc.constraint_type = 'PRIMARY KEY'";

// Read by position in metricsPostgres(). Commits, rollbacks, blocks and tuples are running totals
// since the statistics were last reset, so a rate needs two samples; numbackends, the size and the
// last column, the sessions now waiting for a lock, are values of the moment.
const char kPsqlMetrics[] =
    "SELECT numbackends, xact_commit, xact_rollback, blks_read, blks_hit,"
    "  tup_returned + tup_fetched, pg_database_size(current_database()),"
    "  (SELECT count(*) FROM pg_stat_activity"
    "    WHERE datname = current_database() AND wait_event_type = 'Lock')"
    " FROM pg_stat_database WHERE datname = current_database()";

// Tests for null first because a driver can deliver SQL NULL as a typed null, and toString() on a
// null integer gives "0" rather than nothing. Callers may therefore take an empty text as "no
// value".
QString asText(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

// A link's value as QML should see it: SQL NULL (a SQLite key that names no
// parent column) as null rather than the empty text of a null QString.
QVariant linkValue(const QVariant &value)
{
    // An invalid QVariant, which is what column() gives for a missing cell, passes through
    // unchanged, so "the query had no such column" stays distinct from "the column was NULL".
    return value.isValid() && value.isNull() ? QVariant::fromValue(nullptr) : value;
}
} // namespace

// The manager serves twice: as the provider of adapters and, through m_connections, as the source
// of the schema lists that schemaDiff() compares.
DatabaseInspector::DatabaseInspector(ConnectionManager *connections, QObject *parent)
    : QObject(parent)
    , m_adapters(connections)
    , m_connections(connections)
{
}

// Works from a bare provider. m_connections stays null, which schemaDiff() must test before using
// it; it then asks the adapters for their schemas directly.
DatabaseInspector::DatabaseInspector(AdapterProvider *adapters, QObject *parent)
    : QObject(parent)
    , m_adapters(adapters)
    , m_connections(nullptr)
{
}

// Folds three cases into one null: no provider, a name the provider doesn't know, and an adapter
// that isn't open. Callers so need a single test before they query. The pointer is borrowed;
// nothing here deletes it.
DatabaseAdapter *DatabaseInspector::openAdapter(const QString &connectionName) const
{
    DatabaseAdapter *adapter = m_adapters ? m_adapters->adapter(connectionName) : nullptr;
    return adapter && adapter->isOpen() ? adapter : nullptr;
}

// Signals only a real change, so setting the same value twice doesn't wake the bindings again.
void DatabaseInspector::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

// An answer without rows gives an invalid QVariant, so a failed query and an empty one look alike
// here. Callers that must tell them apart test success as well.
QVariant DatabaseInspector::firstValue(const QueryResult &answer)
{
    return column(answer, 0);
}

// Reads the first row only. An empty answer, a negative index or one past the row's end gives an
// invalid QVariant instead of a failed assertion, which lets the key loops below run over a row
// shorter than their key array.
QVariant DatabaseInspector::column(const QueryResult &answer, int index)
{
    if (answer.rows.isEmpty() || index < 0 || index >= answer.rows.first().size())
        return QVariant();
    return answer.rows.first().at(index);
}

// Uses steps of 1024, and a dash for a negative size. One decimal is shown up to MB and two for
// GB: 1536 gives "1.5 KB" and 1073741824 gives "1.00 GB". The unit is picked before rounding, so
// 1048575 still shows as "1024.0 KB", and GB is the largest unit, so 5 TB in these steps reads
// "5120.00 GB".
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
    // The queries return their answers directly, so loading rises and falls within this one call.
    // resultReady follows the fall, and its handlers already find loading false.
    setLoading(true);
    const QString driver = adapter->driverName();
    QVariantMap info;
    // Each helper puts its own short name under "driver", such as "postgres" for QPSQL. A driver
    // without a helper, such as QOCI, is reported under Qt's name, with no other entry in the map.
    if (driver == kPsql)
        info = inspectPostgres(adapter);
    else if (DatabaseAdapter::isMySqlFamily(driver))
        info = inspectMysql(adapter);
    else if (driver == kSqlite)
        info = inspectSqlite(adapter);
    else if (driver == QLatin1String("QIBASE"))
        info = inspectFirebird(adapter);
    else
        info.insert(QStringLiteral("driver"), driver);
    setLoading(false);
    emit resultReady(info);
}

// Gets the whole overview from one statement. If that statement fails, for instance because the
// role may not run one of its parts, the map holds nothing but the driver.
QVariantMap DatabaseInspector::inspectPostgres(DatabaseAdapter *adapter) const
{
    QVariantMap info{{QStringLiteral("driver"), QStringLiteral("postgres")}};
    const QueryResult answer = adapter->execute(QString::fromLatin1(kPsqlOverview));
    if (answer.rows.isEmpty())
        return info;
    // Entry i names column i of kPsqlOverview, from the version at 0 to the collation at 10. A new
    // figure has to go into both at the same place, or the later ones shift to the wrong keys.
    static const char *const keys[] = {"version",      "databaseName",  "size",          "tableCount",
                                       "viewCount",    "indexCount",    "triggerCount",  "functionCount",
                                       "activeConnections", "encoding", "collation"};
    for (int i = 0; i < int(std::size(keys)); ++i)
        info.insert(QString::fromLatin1(keys[i]), column(answer, i));
    return info;
}

// Reads one row of ten columns: version, path and size at 0 to 2, six counts at 3 to 8, and the
// character set at 9.
QVariantMap DatabaseInspector::inspectFirebird(DatabaseAdapter *adapter) const
{
    QVariantMap info{{QStringLiteral("driver"), QStringLiteral("firebird")}};
    const QueryResult answer = adapter->execute(QString::fromLatin1(kIbaseOverview));
    if (answer.rows.isEmpty())
        return info;
    // Without a version the key is left out, so that the prefix doesn't stand alone.
    const QVariant version = column(answer, 0);
    if (!asText(version).isEmpty())
        info.insert(QStringLiteral("version"), QStringLiteral("Firebird ") + asText(version));
    // The monitoring table gives the database as a path, which is shown in full and also cut to
    // its last part: "/data/shop.fdb" gives the name "shop.fdb".
    const QString path = asText(column(answer, 1));
    info.insert(QStringLiteral("databaseName"), QFileInfo(path).fileName());
    info.insert(QStringLiteral("filePath"), path);
    const QVariant size = column(answer, 2);
    // A NULL size would convert to 0 and be shown as "0 B", so it is dropped before the
    // conversion.
    if (size.isValid() && !size.isNull())
        info.insert(QStringLiteral("size"), formatBytes(size.toLongLong()));
    static const char *const counts[] = {"tableCount", "viewCount", "indexCount", "triggerCount", "functionCount",
                                         "activeConnections"};
    // The counts start at column 3: "tableCount" is read from 3 and "activeConnections", at i = 5,
    // from 8, which leaves 9 for the encoding.
    for (int i = 0; i < int(std::size(counts)); ++i)
        info.insert(QString::fromLatin1(counts[i]), column(answer, 3 + i));
    info.insert(QStringLiteral("encoding"), column(answer, 9));
    return info;
}

// Sends a separate query for each group of figures, so a query that fails costs its own keys and
// not the others.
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

    // A comparison yields 1 or 0 in MySQL, so SUM over it counts the rows that match. A view's
    // lengths are NULL, and SUM passes over them. COALESCE covers a database without tables, whose
    // size then reads "0 B".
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
    // ROUTINES lists procedures and functions together, so this figure covers both, as the
    // Firebird count does.
    info.insert(QStringLiteral("functionCount"),
                firstValue(adapter->execute(QStringLiteral(
                    "SELECT COUNT(*) FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = DATABASE()"))));
    return info;
}

// Asks one small query per figure; one that gives no row leaves an invalid value under its key,
// while the rest still arrive.
QVariantMap DatabaseInspector::inspectSqlite(DatabaseAdapter *adapter) const
{
    QVariantMap info{{QStringLiteral("driver"), QStringLiteral("sqlite")}};
    auto first = [adapter](const char *sql) { return firstValue(adapter->execute(QString::fromLatin1(sql))); };

    info.insert(QStringLiteral("version"), QStringLiteral("SQLite ") + asText(first("SELECT sqlite_version()")));
    // Entry 0 is the main database, so this is SQLite's schema name, "main", and not the name of
    // the file; the file's path goes under "filePath" below.
    info.insert(QStringLiteral("databaseName"), first("SELECT name FROM pragma_database_list WHERE seq=0"));
    info.insert(QStringLiteral("encoding"), first("PRAGMA encoding"));
    info.insert(QStringLiteral("tableCount"),
                first("SELECT count(*) FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%'"));
    info.insert(QStringLiteral("viewCount"), first("SELECT count(*) FROM sqlite_master WHERE type='view'"));
    // The name filter drops the sqlite_autoindex entries that SQLite makes by itself for PRIMARY
    // KEY and UNIQUE constraints, leaving the indexes that were created by statement.
    info.insert(QStringLiteral("indexCount"),
                first("SELECT count(*) FROM sqlite_master WHERE type='index' AND name NOT LIKE 'sqlite_%'"));
    info.insert(QStringLiteral("triggerCount"), first("SELECT count(*) FROM sqlite_master WHERE type='trigger'"));
    // SQLite reports its size as pages: 25 pages of 4096 bytes are 102400 bytes, shown as "100.0
    // KB".
    const qint64 pageCount = first("PRAGMA page_count").toLongLong();
    const qint64 pageSize = first("PRAGMA page_size").toLongLong();
    info.insert(QStringLiteral("size"), formatBytes(pageCount * pageSize));

    // The columns are sequence number, name and file, hence position 2 of the first row. The path
    // is empty for a database held in memory.
    const QueryResult databases = adapter->execute(QStringLiteral("PRAGMA database_list"));
    if (!databases.rows.isEmpty() && databases.rows.first().size() >= 3)
        info.insert(QStringLiteral("filePath"), databases.rows.first().at(2));
    return info;
}

// ---- context and foreign keys -----------------------------------------------------

QVariantMap DatabaseInspector::currentContext(const QString &connectionName)
{
    // A closed connection and a driver without a branch below both give an empty map, so callers
    // must expect either key to be missing.
    DatabaseAdapter *adapter = openAdapter(connectionName);
    if (!adapter)
        return {};
    const QString driver = adapter->driverName();
    // Goes through asText because these functions may answer NULL: DATABASE() does when no
    // database is selected, and current_schema() when the search path leads to no existing schema.
    // The key is then present with an empty text.
    auto first = [adapter](const char *sql) { return asText(firstValue(adapter->execute(QString::fromLatin1(sql)))); };

    QVariantMap context;
    // "schema" is set for PostgreSQL and Oracle. In MySQL a database and a schema are the same
    // thing, and SQLite has its file instead.
    if (driver == kPsql) {
        context.insert(QStringLiteral("database"), first("SELECT current_database()"));
        context.insert(QStringLiteral("schema"), first("SELECT current_schema()"));
    } else if (DatabaseAdapter::isMySqlFamily(driver)) {
        context.insert(QStringLiteral("database"), first("SELECT DATABASE()"));
    } else if (driver == kSqlite) {
        // SQLite gives no file for a database without one, and the usual ":memory:" name stands in
        // for the empty path.
        const QString path = first("SELECT file FROM pragma_database_list WHERE name = 'main'");
        context.insert(QStringLiteral("database"),
                       path.isEmpty() ? QStringLiteral(":memory:") : QFileInfo(path).fileName());
    } else if (driver == kOracle) {
        context.insert(QStringLiteral("database"), first("SELECT SYS_CONTEXT('USERENV','DB_NAME') FROM dual"));
        context.insert(QStringLiteral("schema"), first("SELECT SYS_CONTEXT('USERENV','CURRENT_SCHEMA') FROM dual"));
    }
    return context;
}

// Turns each row into one link. positions[i] says which column holds keys[i], so a query with
// another column order needs another table and no new code. A position past the row's end gives an
// invalid value; a negative one isn't caught, so callers must not pass it.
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
    // Returns one link per pair of columns, not per constraint: a foreign key over two columns
    // gives two maps with the same tables. A failed read adds no links, so it looks the same as a
    // database without foreign keys.
    DatabaseAdapter *adapter = openAdapter(connectionName);
    if (!adapter)
        return {};
    const QString driver = adapter->driverName();
    // Both server queries select their columns in the order of the link's keys, so position i is
    // simply i.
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
        // SQLite lists foreign keys per table, so this takes one query for the list and one more
        // for each table in it.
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

// ---- table statistics and DDL ------------------------------------------------------

QVariantMap DatabaseInspector::columnStats(const QVariantList &row)
{
    // PostgreSQL gives n_distinct as a count when positive and as minus the share of the rows when
    // negative: -1 gives "All unique", -0.25 gives "25% unique" and 42 gives "42". The bound of
    // -0.005 keeps a share that would round to "0% unique" out of the percentage form.
    const double distinct = row.value(1).toDouble();
    QString distinctText;
    if (distinct == -1.0)
        distinctText = QStringLiteral("All unique");
    else if (distinct < -0.005)
        distinctText = QString::number(-distinct * 100.0, 'f', 0) + QStringLiteral("% unique");
    else
        distinctText = QString::number(qint64(distinct));

    const QVariant correlation = row.value(4);
    QString correlationText = QStringLiteral("\u2014");
    if (correlation.isValid() && !correlation.isNull()) {
        const double c = correlation.toDouble();
        correlationText = QString::number(c, 'f', 2);
        if (c >= 0.99)
            correlationText += QStringLiteral(" \u2191");
        else if (c <= -0.99)
            correlationText += QStringLiteral(" \u2193");
    }
    // Fractions become percentages with one decimal, so a null_frac of 0.125 reads "12.5%".
    return {{QStringLiteral("column"), asText(row.value(0))},
            {QStringLiteral("distinct"), distinctText},
            {QStringLiteral("nullFrac"), QString::number(row.value(2).toDouble() * 100.0, 'f', 1) + QStringLiteral("%")},
            {QStringLiteral("avgWidth"), asText(row.value(3)) + QStringLiteral(" B")},
            {QStringLiteral("correlation"), correlationText}};
}

QVariantMap DatabaseInspector::tableStats(const QString &connectionName, const QString &tableName,
                                          const QString &schema)
{
    // A closed connection gives an empty map, while an open one always carries at least the driver
    // and the table's name, even if its driver has no statistics here or the table wasn't found.
    DatabaseAdapter *adapter = openAdapter(connectionName);
    if (!adapter)
        return {};
    const QString driver = adapter->driverName();
    QVariantMap stats;
    if (driver == kPsql)
        stats = tableStatsPostgres(adapter, tableName, schema);
    else if (DatabaseAdapter::isMySqlFamily(driver))
        stats = tableStatsMysql(adapter, tableName, schema);
    else if (driver == kSqlite)
        stats = tableStatsSqlite(adapter, tableName);
    // This is Qt's name, such as "QPSQL", whereas inspect() reports "postgres"; code that compares
    // the value must know which method it came from.
    stats.insert(QStringLiteral("driver"), driver);
    stats.insert(QStringLiteral("tableName"), tableName);
    return stats;
}

// Settles the schema once and uses it for both queries, so that the table's figures and its
// columns can't come from two tables of the same name. "columns" is set in every case, as an empty
// list when the table isn't found.
QVariantMap DatabaseInspector::tableStatsPostgres(DatabaseAdapter *adapter, const QString &table,
                                                  const QString &schema) const
{
    QVariantMap stats;
    QVariantList columns;
    const QString where = postgresSchemaOf(adapter, table, schema);
    if (!where.isEmpty()) {
        const QueryResult answer = adapter->read(QString::fromLatin1(kPsqlTableStats), {where, table});
        if (!answer.rows.isEmpty()) {
            static const char *const keys[] = {"rowEstimate", "pages",    "totalSize",  "tableSize",  "indexesSize",
                                               "liveRows",    "deadRows", "lastVacuum", "lastAnalyze"};
            // linkValue makes a missing time, as for a table never vacuumed, a null in QML. The
            // sizes arrive as finished text from pg_size_pretty and aren't passed to formatBytes.
            for (int i = 0; i < int(std::size(keys)); ++i)
                stats.insert(QString::fromLatin1(keys[i]), linkValue(column(answer, i)));
        }
        const QueryResult columnAnswer = adapter->read(QString::fromLatin1(kPsqlColumnStats), {where, table});
        for (const QVariantList &row : columnAnswer.rows)
            columns << columnStats(row);
    }
    stats.insert(QStringLiteral("columns"), columns);
    return stats;
}

// The table is bound twice, once for the ordinary comparison and once for the exact, binary one.
// An empty schema means the current database. If nothing matches, the map is returned empty and
// tableStats() adds its two keys.
QVariantMap DatabaseInspector::tableStatsMysql(DatabaseAdapter *adapter, const QString &table,
                                               const QString &schema) const
{
    QVariantMap stats;
    const QueryResult answer = adapter->read(QString::fromLatin1(kMySqlTableStats), {schema, table, table});
    if (answer.rows.isEmpty())
        return stats;
    stats.insert(QStringLiteral("rowEstimate"), linkValue(column(answer, 0)));
    stats.insert(QStringLiteral("totalSize"), formatBytes(column(answer, 1).toLongLong()));
    stats.insert(QStringLiteral("tableSize"), formatBytes(column(answer, 2).toLongLong()));
    stats.insert(QStringLiteral("indexesSize"), formatBytes(column(answer, 3).toLongLong()));
    stats.insert(QStringLiteral("avgRowLength"), asText(column(answer, 4)) + QStringLiteral(" B"));
    stats.insert(QStringLiteral("engine"), linkValue(column(answer, 5)));
    stats.insert(QStringLiteral("createTime"), linkValue(column(answer, 6)));
    stats.insert(QStringLiteral("lastAnalyze"), linkValue(column(answer, 7)));
    return stats;
}

QVariantMap DatabaseInspector::tableStatsSqlite(DatabaseAdapter *adapter, const QString &table) const
{
    // The row figure is an exact count here despite its key, and SQLite has to walk the table or
    // one of its indexes to get it, so it takes longer as the table grows.
    QVariantMap stats;
    // An identifier cannot be bound: the count's table goes in quoted.
    stats.insert(QStringLiteral("rowEstimate"),
                 firstValue(adapter->read(QStringLiteral("SELECT count(*) FROM ")
                                          + DatabaseAdapter::quoteIdentifier(kSqlite, table))));
    // The table's own pages; dbstat is an optional part of SQLite, and
    // without it the size is left out rather than given as the file's.
    const QueryResult size = adapter->read(QStringLiteral("SELECT SUM(pgsize) FROM dbstat WHERE name = ?"), {table});
    // SUM over no rows gives a NULL in a successful answer, so success alone isn't enough: without
    // the null test, a name that dbstat doesn't list would show "0 B".
    const QVariant bytes = firstValue(size);
    if (size.success && bytes.isValid() && !bytes.isNull())
        stats.insert(QStringLiteral("tableSize"), formatBytes(bytes.toLongLong()));
    stats.insert(QStringLiteral("indexCount"),
                 firstValue(adapter->read(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='index'"
                                                         " AND tbl_name = ? AND name NOT LIKE 'sqlite_%'"),
                                          {table})));
    return stats;
}

QString DatabaseInspector::tableDdl(const QString &connectionName, const QString &tableName, const QString &schema)
{
    // Has the server or the file supply the original statement where it can, and assembles one
    // from the catalogue otherwise. An empty text means a closed connection or a table that wasn't
    // found.
    DatabaseAdapter *adapter = openAdapter(connectionName);
    if (!adapter)
        return {};
    const QString driver = adapter->driverName();
    if (DatabaseAdapter::isMySqlFamily(driver)) {
        // SHOW CREATE TABLE takes no bound values, so both parts of the name are quoted one by
        // one. Quoting "shop.orders" as a single piece would name a table with a dot in it.
        QString name = DatabaseAdapter::quoteIdentifier(driver, tableName);
        if (!schema.isEmpty())
            name = DatabaseAdapter::quoteIdentifier(driver, schema) + QLatin1Char('.') + name;
        const QueryResult answer = adapter->read(QStringLiteral("SHOW CREATE TABLE ") + name);
        // The answer is the table's name followed by its statement, so the text sits in the second
        // column and a shorter row holds nothing to return.
        if (answer.rows.isEmpty() || answer.rows.first().size() < 2)
            return {};
        return asText(answer.rows.first().at(1));
    }
    if (driver == kSqlite) {
        // SQLite keeps the text of the CREATE TABLE but not the semicolon that ended it, which is
        // put back below. The schema argument plays no part in this branch.
        const QueryResult answer =
            adapter->read(QStringLiteral("SELECT sql FROM sqlite_master WHERE type='table' AND name = ?"), {tableName});
        if (answer.rows.isEmpty() || answer.rows.first().isEmpty())
            return {};
        return asText(answer.rows.first().first()) + QLatin1Char(';');
    }
    return tableDdlCatalogue(adapter, tableName, schema);
}

// Builds a CREATE TABLE from the catalogue's columns, types, defaults, NOT NULL marks and primary
// key. Foreign keys, indexes, checks and comments aren't read, so the result describes the table's
// shape and isn't a full copy of it.
QString DatabaseInspector::tableDdlCatalogue(DatabaseAdapter *adapter, const QString &table,
                                             const QString &schema) const
{
    const QString driver = adapter->driverName();
    QueryResult columns;
    QueryResult keys;
    if (driver == kPsql) {
        const QString where = postgresSchemaOf(adapter, table, schema);
        if (where.isEmpty())
            return {};
        columns = adapter->read(QString::fromLatin1(kCatalogueColumns) + QStringLiteral(" AND table_schema = ?")
                                    + QString::fromLatin1(kCatalogueColumnsOrder),
                                {table, where});
        // Read from pg_constraint: information_schema shows a role that may
        // only read no constraints at all.
        keys = adapter->read(QString::fromLatin1(kPsqlPrimaryKey), {where, table});
    } else {
        // Without a schema, just the two system schemas are excluded. The same condition and the
        // same values serve the column query and the key query, so the number of placeholders and
        // the size of the list must stay in step.
        const bool named = !schema.isEmpty();
        const QString inSchema = named ? QStringLiteral(" AND table_schema = ?")
                                       : QStringLiteral(" AND table_schema NOT IN ('pg_catalog','information_schema')");
        // The order follows the placeholders: the table's name stands in the fixed part of both
        // queries and the schema in the part that is appended.
        QVariantList values{table};
        if (named)
            values << schema;
        columns = adapter->read(QString::fromLatin1(kCatalogueColumns) + inSchema
                                    + QString::fromLatin1(kCatalogueColumnsOrder),
                                values);
        // The key query joins two views that both have a table_schema column, so the bare name
        // would be ambiguous. The replacement works on a copy of the condition and leaves the one
        // used for the columns as it was.
        keys = adapter->read(QString::fromLatin1(kCataloguePrimaryKey) + QString(inSchema).replace(
                                 QStringLiteral("table_schema"), QStringLiteral("tc.table_schema"))
                                 + QStringLiteral(" ORDER BY kcu.ordinal_position"),
                             values);
    }
    if (columns.rows.isEmpty())
        return {}; // an empty frame would read as a real table without columns

    // Names are quoted in the driver's own style, so that mixed case and reserved words survive
    // when the text is run again.
    auto quoted = [&driver](const QVariant &name) { return DatabaseAdapter::quoteIdentifier(driver, asText(name)); };
    QStringList lines;
    for (const QVariantList &row : columns.rows) {
        // Cells 0 to 3 are name, type, default and nullability. A column id of type integer with
        // default 0 and "NO" gives id INTEGER DEFAULT 0 NOT NULL, with the name quoted. The
        // default is an SQL expression already, so it goes in as it stands; quoting it would turn
        // a function call into a string.
        QString line = QStringLiteral("    ") + quoted(row.value(0)) + QLatin1Char(' ') + asText(row.value(1));
        const QString fallback = asText(row.value(2));
        if (!fallback.isEmpty())
            line += QStringLiteral(" DEFAULT ") + fallback;
        if (asText(row.value(3)) == QLatin1String("NO"))
            line += QStringLiteral(" NOT NULL");
        lines << line;
    }
    QStringList keyColumns;
    // A name is taken once, at its first place. The join in the catalogue query can return a
    // column more than once, and a key that lists a column twice isn't valid SQL.
    for (const QVariantList &row : keys.rows) {
        const QString name = quoted(row.value(0));
        if (!keyColumns.contains(name))
            keyColumns << name;
    }
    if (!keyColumns.isEmpty())
        lines << QStringLiteral("    PRIMARY KEY (") + keyColumns.join(QStringLiteral(", ")) + QLatin1Char(')');

    // The prefix is the schema the caller gave. One that postgresSchemaOf() found by itself
    // doesn't appear in the text.
    QString name = DatabaseAdapter::quoteIdentifier(driver, table);
    if (!schema.isEmpty())
        name = DatabaseAdapter::quoteIdentifier(driver, schema) + QLatin1Char('.') + name;
    return QStringLiteral("CREATE TABLE ") + name + QStringLiteral(" (\n") + lines.join(QStringLiteral(",\n"))
        + QStringLiteral("\n);");
}

// Gives an empty text when no relation matches, and also when the query fails. The schema is bound
// twice because the query first tests whether it is empty and then compares with it.
QString DatabaseInspector::postgresSchemaOf(DatabaseAdapter *adapter, const QString &table, const QString &schema)
{
    return asText(firstValue(adapter->read(QString::fromLatin1(kPsqlResolveTable), {table, schema, schema})));
}

// ---- schema comparison ----------------------------------------------------------------

QVariantMap DatabaseInspector::schemaDiff(const QString &connA, const QString &connB)
{
    // Compares connA as the left side with connB as the right. There are three kinds of answer: an
    // empty map if either is closed, a map with "error" and "unreadable" if one doesn't answer,
    // and otherwise what SchemaDiff::compare returns.
    DatabaseAdapter *left = openAdapter(connA);
    DatabaseAdapter *right = openAdapter(connB);
    // A closed side is not a schema without tables: comparing it would show
    // every table of the other side as added or removed.
    if (!left || !right)
        return {};
    // A session the server ended reads as a database without tables: each
    // side answers a trivial query first, and one that cannot is reported
    // (and taken down, so that it can be reopened) instead of compared.
    QStringList unreadable;
    // Filled in step with unreadable: entry i of one belongs to entry i of the other, which the
    // loop over connectionLost relies on.
    QStringList reasons;
    // Both sides are probed even when the first one fails, so a single answer can name both.
    for (const auto &[name, adapter] : {std::pair{connA, left}, std::pair{connB, right}}) {
        const QueryResult probe = adapter->read(QStringLiteral("SELECT 1"));
        if (probe.success)
            continue;
        const QString reason = probe.error.trimmed().isEmpty() ? QStringLiteral("no answer") : probe.error.trimmed();
        unreadable << name;
        // Both texts go in with one arg() call, so a "%2" inside a connection's name isn't taken
        // for the place of the reason.
        reasons << QStringLiteral("\u201C%1\u201D could not be read (%2).").arg(name, reason);
    }
    // The lost connections are reported after the probing loop and not inside it, because that
    // loop still holds pointers to both adapters.
    if (!unreadable.isEmpty()) {
        for (qsizetype i = 0; i < unreadable.size(); ++i)
            m_adapters->connectionLost(unreadable.at(i), reasons.at(i));
        return {{QStringLiteral("error"), reasons.join(QLatin1Char(' '))}, {QStringLiteral("unreadable"), unreadable}};
    }
    // Another client may have migrated either database since the lists were
    // cached.
    m_adapters->invalidateSchema(connB);
    // Both lists are invalidated before either is read; doing it afterwards would compare the
    // lists as they stood before.
    m_adapters->invalidateSchema(connA);
    const QVariantList rightList = m_connections ? m_connections->schemas(connB) : right->schemas();
    const QVariantList leftList = m_connections ? m_connections->schemas(connA) : left->schemas();
    return SchemaDiff::compare(leftList, rightList);
}

// ---- server metrics ---------------------------------------------------------------

QVariantMap DatabaseInspector::metrics(const QString &connectionName)
{
    // An empty map means that the connection is closed. An open one always names its driver, and
    // "serverMetrics" tells whether that kind of database has server counters to offer, not
    // whether this sample succeeded.
    DatabaseAdapter *adapter = openAdapter(connectionName);
    if (!adapter)
        return {};
    const QString driver = adapter->driverName();
    if (driver == kPsql)
        return metricsPostgres(adapter);
    if (DatabaseAdapter::isMySqlFamily(driver))
        return metricsMysql(adapter);
    if (driver == kSqlite)
        return metricsSqlite(adapter);
    return {{QStringLiteral("driver"), driver}, {QStringLiteral("serverMetrics"), false}};
}

// If the query fails, the sample still says that server metrics exist but holds no figures, so a
// reader must test for each key.
QVariantMap DatabaseInspector::metricsPostgres(DatabaseAdapter *adapter) const
{
    QVariantMap sample{{QStringLiteral("driver"), QStringLiteral("postgres")}, {QStringLiteral("serverMetrics"), true}};
    const QueryResult answer = adapter->read(QString::fromLatin1(kPsqlMetrics));
    if (answer.rows.isEmpty())
        return sample;
    // Entry i names column i of kPsqlMetrics. The values stay raw numbers, dbSize in bytes,
    // because they are meant for arithmetic and not for display.
    static const char *const keys[] = {"connections", "commits", "rollbacks", "blksRead",
                                       "blksHit",     "tuples",  "dbSize",    "blocked"};
    for (int i = 0; i < int(std::size(keys)); ++i)
        sample.insert(QString::fromLatin1(keys[i]), linkValue(column(answer, i)));
    return sample;
}

QVariantMap DatabaseInspector::metricsMysql(DatabaseAdapter *adapter) const
{
    QVariantMap sample{{QStringLiteral("driver"), QStringLiteral("mysql")}, {QStringLiteral("serverMetrics"), true}};
    // Uncapped: a server reports several hundred status variables.
    const QueryResult status = adapter->read(QStringLiteral("SHOW GLOBAL STATUS"));
    if (status.success) {
        QHash<QString, double> counters;
        for (const QVariantList &row : status.rows) {
            if (row.size() < 2)
                continue;
            // Some status variables hold words such as "ON". They are stored as 0.0, and none of
            // the names read below is meant to be one of them.
            bool ok = false;
            const double value = row.at(1).toDouble(&ok);
            // Names are stored in lower case, so the lookups below must be written in lower case
            // too: "Threads_connected" is found as "threads_connected".
            counters.insert(asText(row.at(0)).toLower(), ok ? value : 0.0);
        }
        // A counter the server does not have is left out: a 0 would read as
        // a real sample, and rates and "lt" rules would act on it.
        auto put = [&](const char *key, const char *name) {
            const auto it = counters.constFind(QString::fromLatin1(name));
            if (it != counters.constEnd())
                sample.insert(QString::fromLatin1(key), *it);
        };
        put("connections", "threads_connected");
        // "queries" also counts statements run inside stored programs, while "questions" counts
        // those sent by clients; the second is used where the server lacks the first. If neither
        // exists, put() leaves the key out.
        put("queries", counters.contains(QStringLiteral("queries")) ? "queries" : "questions");
        put("commits", "com_commit");
        put("rowsRead", "innodb_rows_read");
        put("bpReadReq", "innodb_buffer_pool_read_requests");
        put("bpReads", "innodb_buffer_pool_reads");
    }
    // Asked apart from the status, so a failure of either query leaves the figures of the other in
    // the sample.
    const QueryResult size = adapter->read(QStringLiteral(
        "SELECT COALESCE(SUM(DATA_LENGTH + INDEX_LENGTH),0) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()"));
    if (size.success && !size.rows.isEmpty())
        sample.insert(QStringLiteral("dbSize"), linkValue(firstValue(size)));
    return sample;
}

QVariantMap DatabaseInspector::metricsSqlite(DatabaseAdapter *adapter) const
{
    QVariantMap sample{{QStringLiteral("driver"), QStringLiteral("sqlite")}, {QStringLiteral("serverMetrics"), false}};
    // A failed read gives an invalid value, whose conversion sets the flag to false. Both flags
    // must hold, or a missing factor would turn the size into 0. With 10 pages of 4096 bytes,
    // dbSize is the number 40960, where inspect() would show "40.0 KB".
    bool pagesOk = false;
    bool sizeOk = false;
    const qint64 pages = firstValue(adapter->read(QStringLiteral("PRAGMA page_count"))).toLongLong(&pagesOk);
    const qint64 pageSize = firstValue(adapter->read(QStringLiteral("PRAGMA page_size"))).toLongLong(&sizeOk);
    if (pagesOk && sizeOk)
        sample.insert(QStringLiteral("dbSize"), pages * pageSize);
    return sample;
}

// ---- query plans ------------------------------------------------------------------

QVariantMap DatabaseInspector::explainCheck(DatabaseAdapter *adapter, const QString &text)
{
    // Returns an empty map when the text may be explained and a finished failure otherwise, so
    // callers test isEmpty() and pass a non-empty answer on as the result. The null test has to
    // come first, since the driver's name is read from the adapter further down.
    if (!adapter)
        return ExplainPlan::failure(QStringLiteral("Not connected."));
    if (text.isEmpty())
        return ExplainPlan::failure(QStringLiteral("Nothing to explain."));
    // QPSQL and QMYSQL run every statement of a text, so "EXPLAIN SELECT 1;
    // DROP TABLE t" would drop t: only a text of one statement is explained.
    const QString driver = adapter->driverName();
    // The split follows the driver's own syntax. A text that isn't empty can still contain no
    // statement, so zero is answered like an empty text.
    const qsizetype statements = splitSqlStatements(text, driver).size();
    if (statements == 0)
        return ExplainPlan::failure(QStringLiteral("Nothing to explain."));
    if (statements > 1)
        return ExplainPlan::failure(QStringLiteral("Explain takes one statement."));
    // The families let through here must match the branches of explainWith(), which treats
    // whatever is neither PostgreSQL nor MySQL as SQLite.
    if (driver != kPsql && driver != kSqlite && !DatabaseAdapter::isMySqlFamily(driver))
        return ExplainPlan::failure(QStringLiteral("EXPLAIN isn't supported for this driver yet."));
    return {};
}

// Expects a text that explainCheck() has passed. It uses nothing of the object, only its
// arguments, which is what allows the worker to call it from another thread. analyze reaches
// PostgreSQL alone; for the other drivers the statement is planned and not run.
QVariantMap DatabaseInspector::explainWith(const QString &driver, const Exec &exec, const QString &text, bool analyze,
                                           bool readOnly)
{
    if (driver == kPsql)
        return explainPostgres(exec, text, analyze, readOnly);
    if (DatabaseAdapter::isMySqlFamily(driver))
        return explainMysql(exec, text, readOnly);
    return explainSqlite(exec, text, readOnly);
}

QVariantMap DatabaseInspector::explain(const QString &connectionName, const QString &sql, bool analyze,
                                       bool readOnly)
{
    // Runs on the connection's own session and returns the plan directly, so the caller waits for
    // it. The adapter isn't tested again further down, because explainCheck() has refused a null
    // one.
    DatabaseAdapter *adapter = openAdapter(connectionName);
    const QString text = sql.trimmed();
    const QVariantMap refused = explainCheck(adapter, text);
    if (!refused.isEmpty())
        return refused;
    return explainWith(adapter->driverName(), [adapter](const QString &statement) { return adapter->execute(statement); },
                       text, analyze, readOnly);
}

namespace {

// One statement on a worker's own connection, every row read: a plan is a
// few rows at most.
QueryResult runOn(const QSqlDatabase &db, const QString &sql)
{
    QueryResult result;
    QSqlQuery query(db);
    // The rows are read once from first to last, so the driver needn't keep them for going back.
    query.setForwardOnly(true);
    if (!query.exec(sql)) {
        result.error = query.lastError().text().trimmed();
        // Callers put this text straight into a failure, which would otherwise have nothing to
        // show.
        if (result.error.isEmpty())
            result.error = QStringLiteral("Query failed with no error message from the database driver.");
        return result;
    }
    // The column names come from the record and not from a row, so they are there even when no row
    // follows; explainMysql() passes them on with the rows.
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        result.columns << record.fieldName(i);
    while (query.next()) {
        QVariantList row;
        for (int i = 0; i < record.count(); ++i)
            row << query.value(i);
        result.rows << row;
    }
    result.success = true;
    return result;
}

// Used in two places: as the error of a statement that was never sent, and as the failure that
// replaces the plan of a cancelled run.
const QString kExplainCancelled = QStringLiteral("Explain cancelled.");

} // namespace

// State of one asynchronous explain, held through shared pointers by both this object and the
// worker. The worker can outlive the object when the grace period runs out, and the run must then
// still exist.
struct DatabaseInspector::ExplainRun
{
    // The server's own cancel for the explain's session, sent again until
    // the worker lets the session go, as for a run.
    std::shared_ptr<StatementCanceller> canceller = std::make_shared<StatementCanceller>();
    // Set from the object's thread and read by the worker between statements, hence atomic.
    std::atomic_bool cancelled{false};
    // Told as the worker's last step; the program's end waits on it.
    ServerWait wait;
};

// The flag stops statements that haven't started, and the canceller stops the one that is running.
// The flag goes first: otherwise a cancel that landed between two statements could find nothing to
// stop, and the worker would go on to the next. The canceller is handed its own shared pointer so
// that its background work can keep it alive.
void DatabaseInspector::stopExplain(ExplainRun &run)
{
    run.cancelled.store(true);
    run.canceller->cancelInBackground(run.canceller);
}

// Goes through m_explainsUnderWay and not just m_explainRun, because an explain that was replaced
// by a newer one may still have a worker on the server.
DatabaseInspector::~DatabaseInspector()
{
    // The program is ending: an explain under ANALYZE would run on, on the
    // server, after the program has gone, and a server that does not answer
    // its cancel would keep the program from ending. Every cancel goes
    // before any wait, and the waits share one grace period.
    for (const auto &run : m_explainsUnderWay)
        stopExplain(*run);
    // A single deadline serves all the waits. If the first worker uses up the whole period, the
    // next wait has no time left, so two stuck servers delay the end no longer than one.
    const QDeadlineTimer grace(ServerWait::EndGraceMs);
    for (const auto &run : m_explainsUnderWay)
        run->wait.waitOrLeave(grace);
}

// Replaces any explain under way and returns at once; the plan, or the refusal, arrives through
// explainFinished. The steps on this thread collect what the worker needs, and the worker then
// opens, uses and removes a connection of its own.
void DatabaseInspector::startExplain(const QString &connectionName, const QString &sql, bool analyze, bool readOnly)
{
    // The old run is told to stop but isn't waited for. The new generation number makes
    // landExplain() drop its answer whenever that comes.
    cancelExplain();
    const quint64 generation = ++m_explainGeneration;
    DatabaseAdapter *adapter = openAdapter(connectionName);
    const QString text = sql.trimmed();
    const QVariantMap refused = explainCheck(adapter, text);
    if (!refused.isEmpty()) {
        // Answered as a plan is, after the caller has said it is running.
        QMetaObject::invokeMethod(this, [this, generation, refused] { landExplain(generation, refused); },
                                  Qt::QueuedConnection);
        // No worker was started, so m_explainRun may still be a replaced run here; the queued
        // landExplain() clears it and lowers the explaining flag.
        return;
    }
    // Taken as plain strings on this thread, so that the worker never has to touch the adapter.
    const QString source = adapter->sqlConnectionName();
    const QString driver = adapter->driverName();
    // The clone is a new session and starts with the server's default schema. This statement makes
    // unqualified names in the text resolve as they do on the source connection.
    const QString schema = DatabaseAdapter::defaultSchemaStatement(driver, adapter->defaultSchema());
    auto run = std::make_shared<ExplainRun>();
    // m_explainRun is the run that cancelExplain() stops; m_explainsUnderWay keeps each run until
    // its worker has finished, even after a newer one has taken its place.
    m_explainRun = run;
    m_explainsUnderWay.push_back(run);
    setExplaining(true);

    auto *watcher = new QFutureWatcher<QVariantMap>(this);
    // Connected before setFuture(), so that a worker which ends at once isn't missed. With this
    // object as the context, the handler runs on its thread, where the members may be changed
    // without a lock.
    connect(watcher, &QFutureWatcher<QVariantMap>::finished, this, [this, watcher, generation, run] {
        watcher->deleteLater();
        // The run was added when it started and is removed nowhere else, so the search finds it
        // and erase() never gets the end iterator.
        m_explainsUnderWay.erase(std::find(m_explainsUnderWay.begin(), m_explainsUnderWay.end(), run));
        landExplain(generation, watcher->future().result());
    });
    // Captures values and the shared run but not this object, which may be gone before the worker
    // ends.
    watcher->setFuture(WorkPool::run([source, driver, schema, text, analyze, readOnly, run]() -> QVariantMap {
        // A connection of the worker's own: a Qt SQL connection belongs to
        // the thread that made it.
        const QString cloneName = source + QStringLiteral("_explain_")
            + QUuid::createUuid().toString(QUuid::WithoutBraces);
        QVariantMap plan;
        {
            // Cloned by name, the form Qt provides for use from another thread. The unique suffix
            // matters because connection names are shared by the whole program, and a replaced
            // explain of the same source may still hold its clone.
            QSqlDatabase db = QSqlDatabase::cloneDatabase(source, cloneName);
            if (!db.open()) {
                QString error = db.lastError().text().trimmed();
                if (error.isEmpty())
                    error = QStringLiteral("The connection could not be opened.");
                plan = ExplainPlan::failure(QStringLiteral("Worker connection: ") + error);
            } else {
                if (!schema.isEmpty())
                    runOn(db, schema);
                // Attached once the session is open, since there is nothing to cancel on the
                // server before that. A cancel that came earlier is caught by the flag, which exec
                // tests before each statement.
                run->canceller->attach(db, source);
                // A cancel that came before a statement started stops the
                // ones still to come; the session's end rolls back.
                const auto exec = [&db, &run](const QString &statement) {
                    if (!run->cancelled.load())
                        return runOn(db, statement);
                    QueryResult stopped;
                    stopped.error = kExplainCancelled;
                    return stopped;
                };
                plan = explainWith(driver, exec, text, analyze, readOnly);
                // The canceller lets go before the session closes, so that a repeated cancel isn't
                // sent to a session that has ended.
                run->canceller->detach();
                db.close();
            }
        }
        // Comes after the inner block because Qt wants no QSqlDatabase object left for a
        // connection that is being removed; db has gone out of scope by now.
        QSqlDatabase::removeDatabase(cloneName);
        const bool cancelled = run->cancelled.load();
        // Signalled after the connection has been removed, so a destructor that is waiting doesn't
        // let the program end while the worker still uses Qt's SQL classes.
        run->wait.finish();
        if (!cancelled)
            return plan;
        // Stopped on request: no plan and no failure of the statement.
        QVariantMap stopped = ExplainPlan::failure(kExplainCancelled);
        // A cancel wins even if the plan was already complete. The extra key lets the receiver
        // tell a stop on request from a statement that failed.
        stopped.insert(QStringLiteral("cancelled"), true);
        return stopped;
    }));
}

// Asks for the stop and leaves the state alone: explaining stays true until the worker has ended
// and landExplain() runs. With no explain under way it does nothing.
void DatabaseInspector::cancelExplain()
{
    if (m_explainRun)
        stopExplain(*m_explainRun);
}

// Takes an answer only from the latest startExplain(). If run 4 was replaced by run 5, the answer
// of 4 is dropped before it can reset m_explainRun, which by then belongs to 5.
void DatabaseInspector::landExplain(quint64 generation, const QVariantMap &plan)
{
    if (generation != m_explainGeneration)
        return;
    m_explainRun.reset();
    // The state is cleared before the signal goes out, so a handler may start the next explain at
    // once; clearing it afterwards would wipe out that new run.
    setExplaining(false);
    emit explainFinished(plan);
}

// Signals only a real change, so an explain that replaces another while the flag is still up
// causes no flicker.
void DatabaseInspector::setExplaining(bool explaining)
{
    if (m_explaining == explaining)
        return;
    m_explaining = explaining;
    emit explainingChanged();
}

// Puts the EXPLAIN in front of the user's statement: "SELECT 1" without analyze becomes "EXPLAIN
// (FORMAT JSON) SELECT 1". With readOnly a write under ANALYZE is refused by the server, and the
// refusal comes back as the failure.
QVariantMap DatabaseInspector::explainPostgres(const Exec &exec, const QString &sql, bool analyze, bool readOnly)
{
    // One substitution pass, so a "%1" in the user's text stays as typed.
    const QString statement = QStringLiteral("EXPLAIN %1 %2")
                                  .arg(analyze ? QStringLiteral("(ANALYZE, BUFFERS, FORMAT JSON)")
                                               : QStringLiteral("(FORMAT JSON)"),
                                       sql);
    QueryResult answer;
    if (analyze || readOnly) {
        // ANALYZE runs the statement for real; whatever it writes is undone.
        // Planning alone may call functions too, so a read-only profile
        // wraps every plan in a read-only transaction.
        const QueryResult begin = exec(readOnly ? QStringLiteral("BEGIN READ ONLY") : QStringLiteral("BEGIN"));
        if (!begin.success)
            return ExplainPlan::failure(begin.error);
        answer = exec(statement);
        // Sent whether or not the statement succeeded, since a failed statement leaves the
        // transaction open in an aborted state. Its own result is ignored so that the statement's
        // error is the one reported.
        exec(QStringLiteral("ROLLBACK"));
    } else {
        answer = exec(statement);
    }
    if (!answer.success)
        return ExplainPlan::failure(answer.error);
    // In JSON format the whole plan is a single cell, so the first value is enough.
    return ExplainPlan::buildPostgres(asText(firstValue(answer)), analyze);
}

// Plans the statement without running it, and reads the answer as an ordinary table, which is why
// the column names are handed over along with the rows.
QVariantMap DatabaseInspector::explainMysql(const Exec &exec, const QString &sql, bool readOnly)
{
    // The optimizer may evaluate a function while it plans.
    if (readOnly) {
        const QueryResult begin = exec(QStringLiteral("START TRANSACTION READ ONLY"));
        if (!begin.success)
            return ExplainPlan::failure(begin.error);
    }
    const QueryResult answer = exec(QStringLiteral("EXPLAIN ") + sql);
    if (readOnly)
        exec(QStringLiteral("ROLLBACK"));
    // Tested after the ROLLBACK, so that a statement that can't be explained doesn't leave the
    // transaction open.
    if (!answer.success)
        return ExplainPlan::failure(answer.error);
    return ExplainPlan::buildMysql(answer.columns, answer.rows);
}

QVariantMap DatabaseInspector::explainSqlite(const Exec &exec, const QString &sql, bool readOnly)
{
    // query_only belongs to the connection: it is put back as it was.
    bool wasQueryOnly = false;
    if (readOnly) {
        const QueryResult was = exec(QStringLiteral("PRAGMA query_only"));
        // A setting that can't be read counts as off, so it is turned off again at the end.
        wasQueryOnly = was.success && firstValue(was).toInt() != 0;
        const QueryResult on = exec(QStringLiteral("PRAGMA query_only = ON"));
        if (!on.success)
            return ExplainPlan::failure(on.error);
    }
    const QueryResult answer = exec(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
    // If query_only was on before, it stays on; if it was off, it is turned off again. This
    // happens before the answer is tested, because returning early on a failed plan would leave
    // the connection refusing writes, and in explain() that is the connection in everyday use.
    if (readOnly && !wasQueryOnly)
        exec(QStringLiteral("PRAGMA query_only = OFF"));
    if (!answer.success)
        return ExplainPlan::failure(answer.error);
    return ExplainPlan::buildSqlite(answer.rows);
}
