#pragma once

#include "columnorigins.h"

#include <QSqlError>
#include <QString>
#include <QStringList>

class CellStore;
struct sqlite3;
struct sqlite3_stmt;

// Reads the results of a query worker's statements on a statement of its own,
// prepared on the SQLite connection under the worker's Qt SQL connection, and
// appends each row's values straight to the result's cell store as Qt's
// SQLite driver hands them over: a 64-bit integer, a double, a text, a byte
// array by each value's storage class (whatever the column's declared type),
// NULL as a null text. An ASCII text goes from SQLite's UTF-8 into the store
// without a string of its own; any other text is SQLite's own UTF-16, as the
// driver reads it. Column names, errors and the counts of commands read as
// the driver gives them.
//
// The connection stays owned by the Qt SQL connection it came from; the
// reader finalizes its statement by finish() (or when it goes), before that
// connection can be closed.
class SqliteRowReader
{
public:
    explicit SqliteRowReader(sqlite3 *connection);
    ~SqliteRowReader();
    SqliteRowReader(const SqliteRowReader &) = delete;
    SqliteRowReader &operator=(const SqliteRowReader &) = delete;

    // Prepares the statement and steps to its first row or its end. False
    // on failure, with lastError().
    bool exec(const QString &statement);
    int columnCount() const { return m_columns; }
    QStringList columnNames() const;
    // The table columns behind the result's columns.
    ColumnOrigins origins() const;
    // The rows the statement changed; only read for a statement without
    // columns.
    int rowsAffected() const;
    // Appends the next row to `cells` and closes it; false at the end of the
    // result or when it fails part-way (then lastError() says why), with
    // nothing appended.
    bool next(CellStore &cells);
    // Ends the statement, so that the connection takes the next one and can
    // be closed.
    void finish();
    void abandon() { finish(); }
    QSqlError lastError() const { return m_error; }

private:
    // Steps the statement: true for a row; false at its end or on failure.
    bool step();
    void fail(const QString &what, int code);

    sqlite3 *m_connection;
    sqlite3_stmt *m_statement = nullptr;
    int m_columns = 0;
    bool m_rowPending = false; // the statement stands on a row not handed out yet
    bool m_done = true;
    qint64 m_changesBefore = 0; // the connection's count of changes before the statement
    QSqlError m_error;
};
