#pragma once

#include "columnorigins.h"

#include <QMetaType>
#include <QSqlError>
#include <QString>
#include <QStringList>

#include <vector>

class CellStore;
struct st_mysql;
struct st_mysql_res;

// Reads the results of a query worker's statements on the MySQL/MariaDB
// connection under the worker's Qt SQL connection with Connector/C, one row
// at a time as the server sends it (mysql_use_result), so that a result is
// never held by the client library and the program at once. Each value goes
// to the result's cell store as Qt's driver would hand it over for the
// field's type under high precision, read the way the worker reads that
// driver's values: integers by their signedness and width, FLOAT and DOUBLE
// as doubles, DECIMAL as its exact digits, dates and date-times as Qt reads
// their text, binary strings as byte arrays and the rest (TIME and BIT
// among them, as the driver gives them) as UTF-8 text; NULL as a null value
// of the field's type. Errors
// read as the driver words them, with the server's error number as the
// native code.
//
// The connection stays owned by the Qt SQL connection it came from; finish()
// reads what the server still sends for the statement (also any further
// results of a text of several statements), leaving the connection ready for
// the driver's next query.
class MysqlRowReader
{
public:
    explicit MysqlRowReader(st_mysql *connection);
    ~MysqlRowReader();
    MysqlRowReader(const MysqlRowReader &) = delete;
    MysqlRowReader &operator=(const MysqlRowReader &) = delete;

    // Sends the statement and reads its result's fields. False on failure,
    // with lastError().
    bool exec(const QString &statement);
    int columnCount() const { return int(m_kinds.size()); }
    QStringList columnNames() const;
    ColumnOrigins origins() const;
    // The count of a command; only read for a statement without columns.
    int rowsAffected() const { return m_rowsAffected; }
    // Appends the next row to `cells` and closes it; false at the end of the
    // result or when it fails part-way (then lastError() says why), with
    // nothing appended.
    bool next(CellStore &cells);
    void finish();
    // Forgets the result without reading the rest: for a connection about
    // to be closed.
    void abandon();
    QSqlError lastError() const { return m_error; }

    // How a column's values are read.
    enum class Kind : char { Int, UInt, LongLong, ULongLong, Double, Exact, Date, DateTime, Bytes, Text };

private:
    void fail(const char *what);

    st_mysql *m_connection;
    st_mysql_res *m_result = nullptr;
    std::vector<Kind> m_kinds;
    std::vector<QMetaType> m_nullTypes;
    int m_rowsAffected = 0;
    QSqlError m_error;
};
