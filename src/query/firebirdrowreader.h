#pragma once

#include "columnorigins.h"
#include "firebirdcolumns.h"

#include <QByteArray>
#include <QSqlError>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CellStore;
class QSqlDatabase;
class QSqlQuery;

// Reads the results of a query worker's statements on the Firebird
// attachment under the worker's QIBASE connection with the client library
// itself, each statement in a transaction of its own that ends with it, as
// the driver runs them. The driver reads every scaled integer through a
// double, takes only a plain SELECT for a statement with rows (a
// SELECT … FOR UPDATE gives none), answers an EXECUTE PROCEDURE with its
// output row over and over, and reads names as Latin-1; here every
// statement gives what the server sends:
// - a SELECT (with or without FOR UPDATE or WITH LOCK) and an
//   EXECUTE BLOCK that suspends: its rows;
// - an EXECUTE PROCEDURE or an EXECUTE BLOCK that does not suspend: the one
//   row of its output parameters, none without outputs;
// - NUMERIC and DECIMAL as their exact digits, BIGINT as a 64-bit integer,
//   a TIME or TIMESTAMP whose 100 µs digit is not 0 as the server writes it
//   ("13:45:10.1234": a QTime holds milliseconds), CHAR as the server pads
//   it, OCTETS text and binary BLOBs as bytes, the rest as Qt's driver hands
//   them over; names in UTF-8.
// The statements that work a transaction themselves (SET TRANSACTION,
// COMMIT, ROLLBACK) go through the driver.
class FirebirdRowReader
{
public:
    explicit FirebirdRowReader(QSqlDatabase &db);
    ~FirebirdRowReader();
    FirebirdRowReader(const FirebirdRowReader &) = delete;
    FirebirdRowReader &operator=(const FirebirdRowReader &) = delete;

    bool exec(const QString &statement);
    int columnCount() const;
    QStringList columnNames() const;
    ColumnOrigins origins() const;
    int rowsAffected() const;
    bool next(CellStore &cells);
    // Commits the statement's transaction (rolls it back when it failed).
    void finish();
    // Rolls it back: the run was stopped.
    void abandon();
    QSqlError lastError() const;

    // The attachment under an open QIBASE connection, 0 for any other.
    static unsigned int attachment(const QSqlDatabase &db);

private:
    struct Output;
    void end(bool commit);
    QVariant value(int column);
    QVariant blobValue(const char *data, bool text);

    QSqlDatabase &m_db;
    unsigned int m_attachment = 0;
    unsigned int m_transaction = 0;
    unsigned int m_statement = 0;
    std::unique_ptr<Output> m_out;
    QList<FirebirdColumns::Column> m_columns;
    int m_type = 0;
    bool m_procedureRow = false; // the output row of an EXECUTE PROCEDURE, not read yet
    int m_rowsAffected = 0;
    QSqlError m_error;
    // The driver's query, for the statements it runs.
    std::unique_ptr<QSqlQuery> m_query;
};
