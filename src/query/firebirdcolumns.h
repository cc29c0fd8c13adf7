#pragma once

#include <QList>
#include <QString>

class QSqlDatabase;
class QSqlQuery;

// The columns of a Firebird result as the server describes them, read on the
// statement handle of Qt's QIBASE driver.
class FirebirdColumns
{
public:
    struct Column
    {
        int type = 0;    // the SQL_* type, without its NULL flag
        int scale = 0;   // a scaled integer's power of ten (NUMERIC, DECIMAL): negative
        int subtype = 0; // a BLOB's: 1 for text; a text's character set
        int length = 0;  // bytes of the value's buffer
        QString name;    // the column's name in the result
        QString table;   // the relation it is read from, empty for an expression
        QString column;  // its column there
    };

    // The result columns of a prepared or executed QIBASE query, read on its
    // statement handle; empty for any other driver.
    static QList<Column> describe(const QSqlQuery &query);
    // The columns of an output descriptor (an XSQLDA) the client library
    // has filled.
    static QList<Column> ofDescriptor(const void *sqlda);
    // The result columns of `statement`, a single SELECT or WITH, prepared
    // on `db` without running it; empty for any other statement, another
    // driver, or when the server refuses it.
    static QList<Column> describeRead(const QSqlDatabase &db, const QString &statement);

    // Qt's QIBASE driver reads every scaled integer through a double, whatever
    // the precision policy: NUMERIC(18,4) 12345678901234.5678 arrives as
    // 12345678901234.568. A SELECT or WITH with such columns (as described)
    // is therefore run as the statement this returns: the same statement as
    // a derived table, those columns cast to the text the server writes of
    // them ("12.50", "-0.0001"), every column under its own name. `exact`
    // gets the places of the cast columns. Empty when no column is scaled.
    static QString exactNumbers(const QString &statement, const QList<Column> &columns, QList<int> *exact);

    // The driver hands a BLOB SUB_TYPE TEXT over as bytes: those of the
    // connection's character set, UTF8 for the program's connections.
    static bool isTextBlob(const Column &column);

    // The characters of a CHAR(n) column, n, when the driver's text of it
    // holds more: it pads a UTF8 (or UNICODE_FSS) CHAR(n) to the n * 4 (3)
    // bytes of its buffer, where the server pads to n characters. 0 for any
    // other column.
    static int padsTo(const Column &column);
    // `text` as the server pads it: `chars` characters, the rest of the
    // driver's blanks dropped.
    static QString unpadded(QString text, int chars);
};
