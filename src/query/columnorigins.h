#pragma once

#include "queryresult.h"

#include <QList>
#include <QPair>

class QSqlDatabase;
class QSqlQuery;
struct pg_result;
struct sqlite3_stmt;
struct st_mysql_res;

// The table column behind each column of a result, read from the driver's
// own statement handle: PQftable/PQftablecol on PostgreSQL,
// sqlite3_column_table_name/_origin_name on SQLite, MYSQL_FIELD's
// org_table/org_name on MySQL and MariaDB. An expression, an aggregate or an
// alias of a computed value has no origin; so has every column of a driver
// that reports none. In-place edits rely on it: only a column that comes
// from the table itself can be written or used as its key.
class ColumnOrigins
{
public:
    // Read from a query that has just been executed, before its first row is
    // fetched (the PostgreSQL handle moves on with every row).
    static ColumnOrigins read(const QSqlQuery &query, int columnCount);
    // The same from a PostgreSQL result read on libpq directly.
    static ColumnOrigins read(const pg_result *result, int columnCount);
    // The same from a SQLite statement or a MySQL/MariaDB result of a
    // reader's own.
    static ColumnOrigins read(sqlite3_stmt *statement, int columnCount);
    static ColumnOrigins read(st_mysql_res *result, int columnCount);

    // The origins by column. PostgreSQL reports numbers only: their names
    // come from the catalog on `db`, so this is called once the query's rows
    // are read and the connection is free again. A PostgreSQL column of
    // anything but a plain or partitioned table (a view, a foreign table) has
    // no origin; a catalog read that fails leaves every column without one.
    QList<ColumnOrigin> resolve(const QSqlDatabase &db) const;

private:
    QList<ColumnOrigin> m_origins;
    QList<QPair<quint32, int>> m_pgColumns; // table OID and column number
};
