#include "qtsqladapter.h"

#include <QFileInfo>
#include <QHash>
#include <QMetaType>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QUuid>

#include <algorithm>

namespace {
const QLatin1String kPsql("QPSQL");
const QLatin1String kSqlite("QSQLITE");
const QLatin1String kIbase("QIBASE");


// A libpq connection-string value: single-quoted, with backslash and apostrophe
// escaped, so a blank in a path cannot start another parameter.
QString libpqValue(const QString &value)
{
    QString escaped = value;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

QString loadHint(const QString &driver)
{
    if (driver == kPsql)
        return QStringLiteral(" Make sure libpq (PostgreSQL client library) is installed.");
    if (DatabaseAdapter::isMySqlFamily(driver))
        return QStringLiteral(" Make sure libmysqlclient / libmariadb is installed.");
    if (driver == QLatin1String("QOCI"))
        return QStringLiteral(" Make sure Oracle Instant Client is installed.");
    return QString();
}

// The column type of the flat schema, from the Qt type of the field's values.
QString flatTypeName(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::Bool:
        return QStringLiteral("BOOLEAN");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::ULong:
    case QMetaType::UShort:
        return QStringLiteral("INTEGER");
    case QMetaType::Double:
    case QMetaType::Float:
        return QStringLiteral("REAL");
    case QMetaType::QString:
        return QStringLiteral("TEXT");
    case QMetaType::QByteArray:
        return QStringLiteral("BLOB");
    case QMetaType::QDate:
        return QStringLiteral("DATE");
    case QMetaType::QTime:
        return QStringLiteral("TIME");
    case QMetaType::QDateTime:
        return QStringLiteral("DATETIME");
    default:
        return type.isValid() ? QString::fromLatin1(type.name()) : QString();
    }
}

QString metaTypeName(QMetaType type)
{
    return type.isValid() ? QString::fromLatin1(type.name()) : QString();
}

// Catalogue reads: every statement returns rows of
//   (schema, table, kind 'c' or 'k', column, nullable "YES"/"NO", key place, order)
// where kind 'c' lists the columns in table order and kind 'k' the
// primary-key columns with their 1-based place in the key. PostgreSQL returns
// only 'c' rows and gives the key place (or NULL) on each of them; the other
// 'c' rows carry 0. Names are bound, never spliced.

// PostgreSQL: a name as Qt lists it ("schema.table" outside public) or as the
// search path resolves it. The qualified reading wins when both exist.
const char kPsqlCatalogue[] = R"(
SELECT n.nspname, c.relname, 'c', a.attname, CASE WHEN a.attnotnull THEN 'NO' ELSE 'YES' END,
       array_position(i.indkey::int2[], a.attnum) - array_lower(i.indkey::int2[], 1) + 1, a.attnum
FROM pg_catalog.pg_class c
JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped
LEFT JOIN pg_catalog.pg_index i ON i.indrelid = c.oid AND i.indisprimary
WHERE c.oid = (
  SELECT c2.oid FROM pg_catalog.pg_class c2 JOIN pg_catalog.pg_namespace n2 ON n2.oid = c2.relnamespace
  WHERE c2.relkind IN ('r', 'v', 'm', 'p', 'f')
    AND ((n2.nspname = ? AND c2.relname = ?) OR (c2.relname = ? AND pg_catalog.pg_table_is_visible(c2.oid)))
  ORDER BY (n2.nspname = ? AND c2.relname = ?) DESC
  LIMIT 1)
ORDER BY a.attnum)";

// MySQL and MariaDB: a table of the current database. information_schema
// compares names without regard to case, so the exact name is checked again.
const char kMySqlCatalogue[] = R"(
SELECT table_schema, table_name, 'c', column_name, is_nullable, 0, ordinal_position
FROM information_schema.columns
WHERE table_schema = DATABASE() AND table_name = ? AND BINARY table_name = BINARY ?
UNION ALL
SELECT table_schema, table_name, 'k', column_name, '', seq_in_index, seq_in_index
FROM information_schema.statistics
WHERE table_schema = DATABASE() AND table_name = ? AND BINARY table_name = BINARY ? AND index_name = 'PRIMARY'
ORDER BY 3, 7)";

const char kSqliteCatalogue[] = R"(
SELECT '', ?, 'c', name, CASE WHEN "notnull" THEN 'NO' ELSE 'YES' END, 0, cid + 1 FROM pragma_table_info(?)
UNION ALL
SELECT '', ?, 'k', name, '', pk, pk FROM pragma_table_info(?) WHERE pk > 0
ORDER BY 3, 7)";

// Firebird: the relation of that exact name, or else the one an unquoted
// name means (stored in upper case), as a query typed with "FROM t" names it.
// The texts are VARCHAR: Qt's driver pads a UTF8 CHAR(n) to 4n characters.
// An eighth column gives each column's declared type, with the precision and
// scale of NUMERIC and DECIMAL: the values' Qt types would call them REAL.
const char kIbaseCatalogue[] = R"(
WITH rel AS (
  SELECT FIRST 1 r.RDB$RELATION_NAME AS name FROM RDB$RELATIONS r
  WHERE r.RDB$RELATION_NAME IN (CAST(? AS VARCHAR(63)), UPPER(CAST(? AS VARCHAR(63))))
  ORDER BY CASE WHEN r.RDB$RELATION_NAME = CAST(? AS VARCHAR(63)) THEN 0 ELSE 1 END)
SELECT TRIM(''), TRIM(rf.RDB$RELATION_NAME), TRIM('c'), TRIM(rf.RDB$FIELD_NAME),
       TRIM(CASE WHEN rf.RDB$NULL_FLAG = 1 OR f.RDB$NULL_FLAG = 1 THEN 'NO' ELSE 'YES' END), 0, rf.RDB$FIELD_POSITION + 1,
       TRIM(CASE
         WHEN f.RDB$FIELD_TYPE IN (7, 8, 16) AND (f.RDB$FIELD_SUB_TYPE IN (1, 2) OR f.RDB$FIELD_SCALE < 0) THEN
           CASE WHEN f.RDB$FIELD_SUB_TYPE = 2 THEN 'DECIMAL(' ELSE 'NUMERIC(' END
           || COALESCE(f.RDB$FIELD_PRECISION, CASE f.RDB$FIELD_TYPE WHEN 7 THEN 4 WHEN 8 THEN 9 ELSE 18 END)
           || ',' || (-f.RDB$FIELD_SCALE) || ')'
         WHEN f.RDB$FIELD_TYPE = 7 THEN 'SMALLINT'
         WHEN f.RDB$FIELD_TYPE = 8 THEN 'INTEGER'
         WHEN f.RDB$FIELD_TYPE = 16 THEN 'BIGINT'
         WHEN f.RDB$FIELD_TYPE = 10 THEN 'FLOAT'
         WHEN f.RDB$FIELD_TYPE = 27 THEN 'DOUBLE PRECISION'
         WHEN f.RDB$FIELD_TYPE = 12 THEN 'DATE'
         WHEN f.RDB$FIELD_TYPE = 13 THEN 'TIME'
         WHEN f.RDB$FIELD_TYPE = 35 THEN 'TIMESTAMP'
         WHEN f.RDB$FIELD_TYPE = 23 THEN 'BOOLEAN'
         WHEN f.RDB$FIELD_TYPE IN (14, 37) THEN
           CASE f.RDB$FIELD_TYPE WHEN 14 THEN 'CHAR(' ELSE 'VARCHAR(' END
           || COALESCE(f.RDB$CHARACTER_LENGTH, f.RDB$FIELD_LENGTH) || ')'
           || CASE WHEN f.RDB$CHARACTER_SET_ID = 1 THEN ' CHARACTER SET OCTETS' ELSE '' END
         WHEN f.RDB$FIELD_TYPE = 261 THEN
           CASE WHEN f.RDB$FIELD_SUB_TYPE = 1 THEN 'BLOB SUB_TYPE TEXT' ELSE 'BLOB' END
         ELSE '' END)
FROM rel JOIN RDB$RELATION_FIELDS rf ON rf.RDB$RELATION_NAME = rel.name
JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE
UNION ALL
SELECT TRIM(''), TRIM(rc.RDB$RELATION_NAME), TRIM('k'), TRIM(s.RDB$FIELD_NAME), TRIM(''), s.RDB$FIELD_POSITION + 1,
       s.RDB$FIELD_POSITION + 1, TRIM('')
FROM rel JOIN RDB$RELATION_CONSTRAINTS rc ON rc.RDB$RELATION_NAME = rel.name
JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = rc.RDB$INDEX_NAME
WHERE rc.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'
ORDER BY 3, 7)";

// Any other driver: the standard information schema; a dotted name reads as
// schema and table when such a table exists.
const char kStandardCatalogue[] = R"(
SELECT table_schema, table_name, 'c', column_name, is_nullable, 0, ordinal_position
FROM information_schema.columns
WHERE (table_schema = ? AND table_name = ?) OR table_name = ?
UNION ALL
SELECT kcu.table_schema, kcu.table_name, 'k', kcu.column_name, '', kcu.ordinal_position, kcu.ordinal_position
FROM information_schema.table_constraints tc
JOIN information_schema.key_column_usage kcu
  ON tc.constraint_name = kcu.constraint_name AND tc.constraint_schema = kcu.constraint_schema
 AND tc.table_schema = kcu.table_schema AND tc.table_name = kcu.table_name
WHERE tc.constraint_type = 'PRIMARY KEY' AND ((kcu.table_schema = ? AND kcu.table_name = ?) OR kcu.table_name = ?)
ORDER BY 3, 7)";

// PostgreSQL relations in the form Qt lists them: "schema.table" outside
// public. Qt 6.4's own list drops every table whose name begins with "Inv" and
// all partitioned tables, so it is not used.
const char kPsqlRelations[] = R"(
SELECT CASE WHEN n.nspname = 'public' THEN c.relname ELSE n.nspname || '.' || c.relname END
FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
WHERE c.relkind IN (%1) AND n.nspname <> 'information_schema' AND n.nspname NOT LIKE 'pg\_%'
ORDER BY n.nspname, c.relname)";

const char kPsqlExclusions[] = "'pg_catalog','information_schema','pg_toast'";
const char kOtherExclusions[] = "'information_schema','performance_schema','mysql','sys'";

// Primary keys of every table. PostgreSQL reads pg_catalog: its
// information_schema hides constraints from a role that may only SELECT.
const char kPsqlAllKeys[] = R"(
SELECT n.nspname, c.relname, a.attname
FROM pg_catalog.pg_index i
JOIN pg_catalog.pg_class c ON c.oid = i.indrelid
JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid AND a.attnum = ANY (i.indkey)
WHERE i.indisprimary AND n.nspname NOT IN (%1))";

// MySQL and MariaDB name every primary key PRIMARY, and table_constraints
// shows nothing to a role that may only SELECT, so the key columns come from
// key_column_usage alone.
const char kMySqlAllKeys[] = R"(
SELECT table_schema, table_name, column_name
FROM information_schema.key_column_usage
WHERE constraint_name = 'PRIMARY' AND table_schema NOT IN (%1))";

const char kStandardAllKeys[] = R"(
SELECT kcu.table_schema, kcu.table_name, kcu.column_name
FROM information_schema.table_constraints tc
JOIN information_schema.key_column_usage kcu
  ON tc.constraint_name = kcu.constraint_name AND tc.constraint_schema = kcu.constraint_schema
 AND tc.table_schema = kcu.table_schema AND tc.table_name = kcu.table_name
WHERE tc.constraint_type = 'PRIMARY KEY' AND tc.table_schema NOT IN (%1))";

const char kAllColumns[] = R"(
SELECT table_schema, table_name, column_name, data_type, is_nullable
FROM information_schema.columns
WHERE table_schema NOT IN (%1)
ORDER BY table_schema, table_name, ordinal_position)";

const char kAllTables[] = R"(
SELECT table_schema, table_name, table_type
FROM information_schema.tables
WHERE table_schema NOT IN (%1)
ORDER BY table_schema, table_name)";

QString key(const QString &schema, const QString &table)
{
    return schema + QChar(0) + table;
}

QString key(const QString &schema, const QString &table, const QString &column)
{
    return schema + QChar(0) + table + QChar(0) + column;
}
} // namespace

QtSqlAdapter::QtSqlAdapter(QObject *parent)
    : DatabaseAdapter(parent)
    , connectionName(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

QtSqlAdapter::~QtSqlAdapter()
{
    close();
    if (QSqlDatabase::contains(connectionName)) {
        // Nothing may hold the connection while its name is removed.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
    }
}

QString QtSqlAdapter::connectOptions(const ConnectionParams &p)
{
    QStringList options;
    if (p.driver == kPsql) {
        if (p.timeout >= 1)
            options << QStringLiteral("connect_timeout=%1").arg(p.timeout);
        if (p.ssl) {
            options << (p.sslCaCert.isEmpty() ? QStringLiteral("sslmode=require")
                                              : QStringLiteral("sslmode=verify-ca"));
            if (!p.sslCaCert.isEmpty())
                options << QStringLiteral("sslrootcert=") + libpqValue(p.sslCaCert);
            if (!p.sslClientCert.isEmpty())
                options << QStringLiteral("sslcert=") + libpqValue(p.sslClientCert);
            if (!p.sslClientKey.isEmpty())
                options << QStringLiteral("sslkey=") + libpqValue(p.sslClientKey);
        }
    } else if (DatabaseAdapter::isMySqlFamily(p.driver)) {
        if (p.timeout >= 1)
            options << QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1").arg(p.timeout);
        if (p.ssl) {
            // Qt 6.4's MySQL driver drops MYSQL_OPT_SSL_MODE and ignores
            // CLIENT_SSL; it asks for TLS only when one of its SSL_* values is
            // set. SSL_CIPHER=DEFAULT (OpenSSL's own default list) requests TLS
            // without a CA; with SSL_CA the server's chain is verified. open()
            // checks the outcome either way.
            options << QStringLiteral("SSL_CIPHER=DEFAULT");
            if (!p.sslCaCert.isEmpty())
                options << QStringLiteral("SSL_CA=") + p.sslCaCert;
            if (!p.sslClientCert.isEmpty())
                options << QStringLiteral("SSL_CERT=") + p.sslClientCert;
            if (!p.sslClientKey.isEmpty())
                options << QStringLiteral("SSL_KEY=") + p.sslClientKey;
        }
    }
    return options.join(QLatin1Char(';'));
}

bool QtSqlAdapter::open(const ConnectionParams &p)
{
    params = p;
    db = QSqlDatabase::addDatabase(params.driver, connectionName);
    if (!db.isValid()) {
        emit errorOccurred(QStringLiteral("The ") + params.driver
                           + QStringLiteral(" driver could not be loaded.") + loadHint(params.driver));
        return false;
    }

    const bool tlsDriver = params.driver == kPsql || DatabaseAdapter::isMySqlFamily(params.driver);
    if (tlsDriver && params.ssl) {
        // The driver splits its options at ";", so such a path would smuggle
        // in options of its own.
        for (const QString *path : {&params.sslCaCert, &params.sslClientCert, &params.sslClientKey}) {
            if (path->contains(QLatin1Char(';'))) {
                emit errorOccurred(QStringLiteral("SSL certificate and key paths cannot contain ';'."));
                return false;
            }
        }
    }

    if (params.driver != kSqlite) {
        db.setHostName(params.host);
        // libpq refuses "port=0"; leaving the port unset lets every driver
        // use its default.
        if (params.port > 0)
            db.setPort(params.port);
        db.setUserName(params.username);
        db.setPassword(params.password);
    }
    db.setDatabaseName(params.database);
    const QString options = connectOptions(params);
    if (!options.isEmpty())
        db.setConnectOptions(options);

    if (!db.open()) {
        QString text = db.lastError().text().trimmed();
        if (text.isEmpty())
            text = QStringLiteral("The connection could not be opened.");
        emit errorOccurred(text);
        return false;
    }

    if (params.ssl && DatabaseAdapter::isMySqlFamily(params.driver)) {
        // Fail closed: without this check a refused TLS request would go on
        // in plain text.
        const QueryResult cipher = runStatement(db, QStringLiteral("SHOW SESSION STATUS LIKE 'Ssl_cipher'"),
                                                {}, -1, true);
        const bool encrypted = cipher.success && !cipher.rows.isEmpty() && cipher.rows.first().size() > 1
            && !cipher.rows.first().at(1).toString().isEmpty();
        if (!encrypted) {
            db.close();
            emit errorOccurred(QStringLiteral("TLS was requested but the connection is not encrypted."));
            return false;
        }
    }

    const QString useSchema = defaultSchemaStatement(params.driver, params.schema);
    if (!useSchema.isEmpty())
        runStatement(db, useSchema, {}, -1, true);

    emit opened(params.name);
    return true;
}

void QtSqlAdapter::moveWithConnection(QThread *thread)
{
    // Qt SQL hands a connection out by name only on the thread of its
    // driver; the clones of the query workers are made from it by name.
    if (QSqlDriver *driver = db.driver())
        driver->moveToThread(thread);
    moveToThread(thread);
}

void QtSqlAdapter::close()
{
    if (!db.isOpen())
        return;
    db.close();
    emit closed(params.name);
}

bool QtSqlAdapter::isOpen() const
{
    return db.isOpen();
}

QueryResult QtSqlAdapter::execute(const QString &sql)
{
    return runStatement(db, sql, {}, 1000, false);
}

QString QtSqlAdapter::driverName() const
{
    return params.driver;
}

QString QtSqlAdapter::name() const
{
    return params.name;
}

QString QtSqlAdapter::sqlConnectionName() const
{
    return connectionName;
}

QString QtSqlAdapter::defaultSchema() const
{
    return params.schema;
}

QueryResult QtSqlAdapter::read(const QString &sql, const QVariantList &values) const
{
    return runStatement(db, sql, values, -1, true);
}

QStringList QtSqlAdapter::tables() const
{
    return relations(QSql::Tables);
}

QStringList QtSqlAdapter::relations(QSql::TableType type) const
{
    if (!db.isOpen())
        return {};
    if (db.driverName() != kPsql)
        return db.tables(type);
    const QString kinds = type == QSql::Views ? QStringLiteral("'v'") : QStringLiteral("'r','p'");
    QStringList names;
    for (const QVariantList &row : read(QString::fromLatin1(kPsqlRelations).arg(kinds)).rows)
        names << row.value(0).toString();
    return names;
}

QtSqlAdapter::CatalogueTable QtSqlAdapter::catalogue(const QString &table) const
{
    CatalogueTable out;
    if (!db.isOpen() || table.isEmpty())
        return out;

    const QString driver = db.driverName();
    const int dot = table.indexOf(QLatin1Char('.'));
    // Empty rather than null texts: a null text would be bound as NULL.
    const QString qualifier = dot > 0 ? table.left(dot) : QLatin1String("");
    const QString unqualified = dot > 0 ? table.mid(dot + 1) : QLatin1String("");

    QueryResult rows;
    if (driver == kPsql) {
        rows = read(QString::fromLatin1(kPsqlCatalogue), {qualifier, unqualified, table, qualifier, unqualified});
    } else if (DatabaseAdapter::isMySqlFamily(driver)) {
        rows = read(QString::fromLatin1(kMySqlCatalogue), {table, table, table, table});
    } else if (driver == kSqlite) {
        rows = read(QString::fromLatin1(kSqliteCatalogue), {table, table, table, table});
    } else if (driver == kIbase) {
        rows = read(QString::fromLatin1(kIbaseCatalogue), {table, table, table});
    } else {
        rows = read(QString::fromLatin1(kStandardCatalogue),
                    {qualifier, unqualified, table, qualifier, unqualified, table});
    }
    if (!rows.success || rows.rows.isEmpty())
        return out;

    // The first row names the table that was found; with a dotted name both
    // readings may have matched, and the qualified one comes first only for
    // PostgreSQL's ordered lookup. Keep the rows of one table.
    const QVariantList &first = rows.rows.first();
    QString schema = first.value(0).toString();
    QString name = first.value(1).toString();
    if (!qualifier.isEmpty() && driver != kPsql) {
        for (const QVariantList &row : std::as_const(rows.rows)) {
            if (row.value(0).toString() == qualifier && row.value(1).toString() == unqualified) {
                schema = qualifier;
                name = unqualified;
                break;
            }
        }
    }

    out.found = true;
    out.schema = schema;
    out.table = name;
    QHash<QString, int> keyPositions;
    for (const QVariantList &row : std::as_const(rows.rows)) {
        if (row.value(0).toString() != schema || row.value(1).toString() != name)
            continue;
        const QString kind = row.value(2).toString();
        if (kind == QLatin1String("c")) {
            CatalogueColumn column;
            column.name = row.value(3).toString();
            column.nullable = row.value(4).toString() != QLatin1String("NO");
            column.keyPosition = row.value(5).toInt();
            column.declaredType = row.value(7).toString();
            out.columns << column;
        } else {
            keyPositions.insert(row.value(3).toString(), row.value(5).toInt());
        }
    }
    for (CatalogueColumn &column : out.columns)
        column.keyPosition = keyPositions.value(column.name, column.keyPosition);
    return out;
}

QSqlRecord QtSqlAdapter::probe(const CatalogueTable &table) const
{
    const QString driver = db.driverName();
    QString target = quoteIdentifier(driver, table.table);
    // The MySQL family and SQLite read the current database; elsewhere the
    // schema that the catalogue reported qualifies the name.
    if (!table.schema.isEmpty() && !DatabaseAdapter::isMySqlFamily(driver) && driver != kSqlite)
        target = quoteIdentifier(driver, table.schema) + QLatin1Char('.') + target;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT * FROM ") + target + QStringLiteral(" WHERE 1=0")))
        return QSqlRecord();
    return query.record();
}

QVariantList QtSqlAdapter::columns(const QString &table) const
{
    const CatalogueTable meta = catalogue(table);
    if (!meta.found)
        return {};
    const QSqlRecord record = probe(meta);
    QVariantList out;
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField field = record.field(i);
        out << QVariantMap{{QStringLiteral("name"), field.name()},
                           {QStringLiteral("type"), metaTypeName(field.metaType())}};
    }
    return out;
}

QStringList QtSqlAdapter::primaryKeys(const QString &table) const
{
    const CatalogueTable meta = catalogue(table);
    QList<CatalogueColumn> keyColumns;
    for (const CatalogueColumn &column : meta.columns) {
        if (column.keyPosition > 0)
            keyColumns << column;
    }
    std::sort(keyColumns.begin(), keyColumns.end(),
              [](const CatalogueColumn &a, const CatalogueColumn &b) { return a.keyPosition < b.keyPosition; });
    QStringList out;
    for (const CatalogueColumn &column : std::as_const(keyColumns))
        out << column.name;
    return out;
}

void QtSqlAdapter::describe(const QStringList &names, const QString &label, QVariantList &out) const
{
    for (const QString &tableName : names) {
        const CatalogueTable meta = catalogue(tableName);
        QHash<QString, CatalogueColumn> byName;
        for (const CatalogueColumn &column : meta.columns)
            byName.insert(column.name, column);
        QVariantList columnList;
        const auto add = [&columnList](const QString &name, const QString &type, const CatalogueColumn &column) {
            columnList << QVariantMap{{QStringLiteral("name"), name},
                                      {QStringLiteral("type"), type},
                                      {QStringLiteral("pk"), column.keyPosition > 0},
                                      {QStringLiteral("nullable"), column.nullable},
                                      {QStringLiteral("fk"), false}};
        };
        // Where the catalogue declares every column's type (Firebird), its
        // columns are the table's, under their names as the catalogue reads
        // them.
        const bool declared = !meta.columns.isEmpty()
            && std::all_of(meta.columns.cbegin(), meta.columns.cend(),
                           [](const CatalogueColumn &c) { return !c.declaredType.isEmpty(); });
        if (declared) {
            for (const CatalogueColumn &column : meta.columns)
                add(column.name, column.declaredType, column);
        } else {
            const QSqlRecord record = meta.found ? probe(meta) : QSqlRecord();
            for (int i = 0; i < record.count(); ++i) {
                const QSqlField field = record.field(i);
                add(field.name(), flatTypeName(field.metaType()), byName.value(field.name()));
            }
        }
        out << QVariantMap{{QStringLiteral("name"), tableName},
                           {QStringLiteral("type"), label},
                           {QStringLiteral("columns"), columnList}};
    }
}

QVariantList QtSqlAdapter::schema() const
{
    if (!db.isOpen())
        return {};
    QVariantList out;
    describe(relations(QSql::Tables), QStringLiteral("table"), out);
    describe(relations(QSql::Views), QStringLiteral("view"), out);
    return out;
}

// A clone of the open connection, opened on the reading thread with the
// adapter's default schema; the reader removes the clone again when it ends.
std::function<QVariantList()> QtSqlAdapter::schemaReader() const
{
    if (!db.isOpen())
        return {};
    const QString source = connectionName;
    const ConnectionParams p = params;
    const QString schemaStatement = defaultSchemaStatement(p.driver, defaultSchema());
    return [source, p, schemaStatement]() {
        QtSqlAdapter reader;
        reader.params = p;
        reader.db = QSqlDatabase::cloneDatabase(source, reader.connectionName);
        if (!reader.db.open())
            return QVariantList();
        if (!schemaStatement.isEmpty())
            runStatement(reader.db, schemaStatement, {}, 0, true);
        return reader.schema();
    };
}

QVariantList QtSqlAdapter::schemas() const
{
    if (db.driverName() == kSqlite) {
        return {QVariantMap{{QStringLiteral("name"), QStringLiteral("main")},
                            {QStringLiteral("tables"), schema()}}};
    }
    // Firebird has neither schemas nor an information schema: its tables
    // and views stand under the database's file name.
    if (db.driverName() == kIbase) {
        if (!db.isOpen())
            return {};
        return {QVariantMap{{QStringLiteral("name"), QFileInfo(params.database).fileName()},
                            {QStringLiteral("tables"), schema()}}};
    }
    if (!db.isOpen())
        return {};

    const bool psql = db.driverName() == kPsql;
    const QString exclusions = QString::fromLatin1(psql ? kPsqlExclusions : kOtherExclusions);

    QSet<QString> keyColumns;
    const char *keySql = psql ? kPsqlAllKeys : DatabaseAdapter::isMySqlFamily(db.driverName()) ? kMySqlAllKeys : kStandardAllKeys;
    const QueryResult keys = read(QString::fromLatin1(keySql).arg(exclusions));
    for (const QVariantList &row : keys.rows)
        keyColumns.insert(key(row.value(0).toString(), row.value(1).toString(), row.value(2).toString()));

    QHash<QString, QVariantList> columnsByTable;
    const QueryResult columnRows = read(QString::fromLatin1(kAllColumns).arg(exclusions));
    for (const QVariantList &row : columnRows.rows) {
        const QString schemaName = row.value(0).toString();
        const QString tableName = row.value(1).toString();
        const QString columnName = row.value(2).toString();
        columnsByTable[key(schemaName, tableName)]
            << QVariantMap{{QStringLiteral("name"), columnName},
                           {QStringLiteral("type"), row.value(3).toString()},
                           {QStringLiteral("pk"), keyColumns.contains(key(schemaName, tableName, columnName))},
                           {QStringLiteral("nullable"), row.value(4).toString() == QLatin1String("YES")},
                           {QStringLiteral("fk"), false}};
    }

    QStringList schemaOrder;
    QHash<QString, QVariantList> tablesBySchema;
    const QueryResult tableRows = read(QString::fromLatin1(kAllTables).arg(exclusions));
    for (const QVariantList &row : tableRows.rows) {
        const QString schemaName = row.value(0).toString();
        const QString tableName = row.value(1).toString();
        const bool view = row.value(2).toString().toLower().contains(QLatin1String("view"));
        if (!tablesBySchema.contains(schemaName))
            schemaOrder << schemaName;
        tablesBySchema[schemaName]
            << QVariantMap{{QStringLiteral("name"), tableName},
                           {QStringLiteral("type"), view ? QStringLiteral("view") : QStringLiteral("table")},
                           {QStringLiteral("columns"), columnsByTable.value(key(schemaName, tableName))}};
    }

    QVariantList out;
    for (const QString &schemaName : std::as_const(schemaOrder)) {
        out << QVariantMap{{QStringLiteral("name"), schemaName},
                           {QStringLiteral("tables"), tablesBySchema.value(schemaName)}};
    }
    return out;
}
