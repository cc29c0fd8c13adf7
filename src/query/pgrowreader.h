#pragma once

#include "columnorigins.h"

#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariant>

class CellStore;
struct pg_conn;
struct pg_result;

// Reads the results of a query worker's statements straight from the
// session's own libpq connection, one row at a time (single-row mode), and
// appends each value to the result's cell store as the QVariant that Qt's
// PostgreSQL driver hands over for its type would be kept: bool, int (int2, int4, xid, cid, regproc), a 64-bit integer (int8: unsigned
// when not negative, as the driver gives it), double (float4, float8, NaN and
// the infinities), the exact text of a numeric, QDate, QTime, a local
// QDateTime (timestamp, timestamptz), QByteArray (bytea), and text for the
// rest (json, arrays, uuid, interval, ...); NULL as a null QVariant of that
// type. The common forms are parsed directly from the server's text; anything
// else goes through the same Qt parser the driver uses. Errors read as the
// driver words them, with the SQLSTATE as the native code. A COPY from or to
// the client fails (the driver would wait for its end for ever).
//
// The connection stays owned by the Qt SQL connection it came from; the
// reader only keeps the result at hand and leaves the session idle again by
// finish() (or when it goes).
class PgRowReader
{
public:
    explicit PgRowReader(pg_conn *connection);
    ~PgRowReader();
    PgRowReader(const PgRowReader &) = delete;
    PgRowReader &operator=(const PgRowReader &) = delete;

    // Sends the statement and waits for its first row or its end. False on
    // failure, with lastError().
    bool exec(const QString &statement);
    int columnCount() const { return m_columns; }
    QStringList columnNames() const;
    // The table columns behind the result's columns, read before its rows.
    ColumnOrigins origins() const;
    // The count of a command; 0 for a statement that returns rows.
    int rowsAffected() const { return m_rowsAffected; }
    // Appends the next row's values to `cells` and closes the row; false at
    // the end of the result or when it fails part-way (then lastError() says
    // why), with nothing appended.
    bool next(CellStore &cells);
    // Reads and drops whatever the server still sends for the statement, so
    // that the session can take the next one.
    void finish();
    // Forgets the result without reading on: for a connection about to be
    // closed.
    void abandon();
    QSqlError lastError() const { return m_error; }

    // The local hour a timestamp fell in last and the offset from UTC that
    // local time had in it.
    struct LocalHour
    {
        qint64 hour = -1; // Julian day * 24 + hour; -1 for none yet
        int offset = 0;
    };

    // Appends one cell as Qt's driver makes its value, from the server's
    // text of a value of type `type` (an OID); `text` is null for SQL NULL.
    // With `hour`, timestamps of the same local hour skip the local-time
    // search.
    static void appendValue(CellStore &cells, unsigned type, const char *text, int length, bool utf8,
                            LocalHour *hour);

private:
    void takeResult(pg_result *result);
    void fail(const char *what, pg_result *result);

    pg_conn *m_connection;
    pg_result *m_result = nullptr;
    bool m_utf8 = true;
    bool m_moreRows = false;  // the current result is a row and more may follow
    bool m_rowPending = false; // the current result's row is not handed out yet
    int m_columns = 0;
    int m_rowsAffected = 0;
    QList<unsigned> m_types;
    LocalHour m_localHour;
    QSqlError m_error;
};
