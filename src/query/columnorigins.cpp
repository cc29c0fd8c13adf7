/*
 * Finds the table column behind each result column from the metadata the database client libraries
 * keep with a result. A query is routed by the type name of its driver handle to one of three
 * readers. SQLite and MySQL report names, so their lists are complete at once; PostgreSQL reports
 * numbers, which wait until resolve() looks them up in the catalog. The readers size the list to
 * the caller's column count, and an entry left empty means that no origin is known.
 */
#include "columnorigins.h"

#include "sqlitehandle.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlResult>
#include <QStringList>

#include <libpq-fe.h>
#include <mysql.h>

namespace {

// The handle of the statement behind the query; Qt registers each under the
// type's own spelling.
template <typename T>
T *statementHandle(const QSqlQuery &query, std::initializer_list<const char *> typeNames)
{
    const QSqlResult *result = query.result();
    const QVariant handle = result ? result->handle() : QVariant();
    if (!handle.isValid())
        return nullptr;
    for (const char *name : typeNames) {
        // The exact match has to come before the cast: the variant's storage may be read as a T
        // pointer only if it holds one.
        if (qstrcmp(handle.typeName(), name) == 0)
            return *static_cast<T *const *>(handle.constData());
    }
    return nullptr;
}

QString utf8(const char *text, size_t length)
{
    return text ? QString::fromUtf8(text, qsizetype(length)) : QString();
}

} // namespace

ColumnOrigins ColumnOrigins::read(const QSqlQuery &query, int columnCount)
{
    if (PGresult *pg = statementHandle<PGresult>(query, {"PGresult*", "pg_result*"}))
        return read(pg, columnCount);
    if (sqlite3_stmt *stmt = statementHandle<sqlite3_stmt>(query, {"sqlite3_stmt*"}))
        return read(stmt, columnCount);
    if (MYSQL_RES *res = statementHandle<MYSQL_RES>(query, {"MYSQL_RES*", "st_mysql_res*"}))
        return read(res, columnCount);
    // No known handle type matched. The list still gets one empty entry per column, so it can be
    // indexed by position.
    ColumnOrigins origins;
    origins.m_origins.resize(columnCount);
    return origins;
}

ColumnOrigins ColumnOrigins::read(sqlite3_stmt *stmt, int columnCount)
{
    ColumnOrigins origins;
    origins.m_origins.resize(columnCount);
    // Origins are matched by position, so a differing column count would put names on the wrong
    // columns; every entry stays empty instead.
    if (!stmt || sqlite3_column_count(stmt) != columnCount)
        return origins;
    for (int i = 0; i < columnCount; ++i) {
        const char *table = sqlite3_column_table_name(stmt, i);
        const char *column = sqlite3_column_origin_name(stmt, i);
        // SQLite gives null names for an expression. Both are required, so no entry ends up half
        // filled.
        if (table && column) {
            origins.m_origins[i].table = QString::fromUtf8(table);
            origins.m_origins[i].column = QString::fromUtf8(column);
        }
    }
    return origins;
}

ColumnOrigins ColumnOrigins::read(st_mysql_res *res, int columnCount)
{
    ColumnOrigins origins;
    origins.m_origins.resize(columnCount);
    if (!res || int(mysql_num_fields(res)) != columnCount)
        return origins;
    const MYSQL_FIELD *fields = mysql_fetch_fields(res);
    for (int i = 0; fields && i < columnCount; ++i) {
        const MYSQL_FIELD &field = fields[i];
        // An expression has neither; a derived table's column names
        // the derived table, which the catalog does not know either.
        if (field.org_table_length == 0 || field.org_name_length == 0)
            continue;
        // For SELECT p.id AS x FROM person p the table is person and the column id, not p and x.
        // In MySQL a schema is the database, hence db.
        origins.m_origins[i].schema = utf8(field.db, field.db_length);
        origins.m_origins[i].table = utf8(field.org_table, field.org_table_length);
        origins.m_origins[i].column = utf8(field.org_name, field.org_name_length);
    }
    return origins;
}

ColumnOrigins ColumnOrigins::read(const pg_result *result, int columnCount)
{
    ColumnOrigins origins;
    origins.m_origins.resize(columnCount);
    if (!result || PQnfields(result) != columnCount)
        return origins;
    origins.m_pgColumns.reserve(columnCount);
    // Pairs for expressions are appended too, as table 0, so that index i means the same column in
    // m_pgColumns and m_origins.
    for (int i = 0; i < columnCount; ++i)
        origins.m_pgColumns.append({quint32(PQftable(result, i)), PQftablecol(result, i)});
    return origins;
}

QList<ColumnOrigin> ColumnOrigins::resolve(const QSqlDatabase &db) const
{
    if (m_pgColumns.isEmpty())
        return m_origins;
    QList<ColumnOrigin> origins = m_origins;
    QStringList tables;
    for (const auto &[table, column] : m_pgColumns) {
        const QString oid = QString::number(table);
        // Table 0 is an expression and a negative number a system column such as ctid; neither is
        // looked up. The pairs (16384, 1), (16384, 2) and (0, 0) lead to the single array literal
        // {16384}.
        if (table != 0 && column > 0 && !tables.contains(oid))
            tables << oid;
    }
    if (tables.isEmpty())
        return origins;
    QSqlQuery catalog(db);
    catalog.setForwardOnly(true);
    // OIDs are unsigned 32-bit numbers, so they travel as int8; int4 could not hold those above
    // 2147483647.
    catalog.prepare(QStringLiteral(
        "SELECT c.oid::pg_catalog.int8, a.attnum::pg_catalog.int4, n.nspname, c.relname, a.attname "
        "FROM pg_catalog.pg_class c "
        "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
        "JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid "
        "WHERE c.oid = ANY (CAST(? AS pg_catalog.oid[])) AND c.relkind IN ('r', 'p') "
        "AND a.attnum > 0 AND NOT a.attisdropped"));
    catalog.addBindValue(QLatin1Char('{') + tables.join(QLatin1Char(',')) + QLatin1Char('}'));
    if (!catalog.exec())
        return origins;
    QHash<QPair<quint32, int>, ColumnOrigin> named;
    while (catalog.next()) {
        named.insert({quint32(catalog.value(0).toLongLong()), catalog.value(1).toInt()},
                     {catalog.value(2).toString(), catalog.value(3).toString(), catalog.value(4).toString()});
    }
    // A pair the catalog did not return, such as an expression or a view's column, gets a
    // default-constructed origin from value().
    for (int i = 0; i < m_pgColumns.size() && i < origins.size(); ++i)
        origins[i] = named.value(m_pgColumns.at(i));
    return origins;
}
