/*
 * Runs one statement at a time over a MySQL connection and streams its rows into a cell store.
 * exec() sends the statement and works out, per column, how to read a value and which type a NULL
 * carries; next() then looks both up by column index for each row. The open result occupies the
 * connection, so finish() has to drain it before another query can be sent, and exec() and the
 * destructor call it themselves. abandon() drops the result without draining.
 */
#include "mysqlrowreader.h"

#include "cellstore.h"

#include <QByteArrayView>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>

#include <mysql.h>

#include <charconv>

namespace {

using Kind = MysqlRowReader::Kind;

// The driver's type of a field, and how its values are read.
struct FieldRead
{
    Kind kind;
    QMetaType::Type type;
};

// The kind picks the parser for values, the type is used for NULLs alone. A SMALLINT UNSIGNED
// reads through Kind::UInt, but its NULL is typed UShort.
FieldRead fieldRead(const MYSQL_FIELD &field)
{
    const bool isUnsigned = field.flags & UNSIGNED_FLAG;
    switch (field.type) {
    case MYSQL_TYPE_TINY:
        return isUnsigned ? FieldRead{Kind::UInt, QMetaType::UChar} : FieldRead{Kind::Int, QMetaType::Char};
    case MYSQL_TYPE_SHORT:
        return isUnsigned ? FieldRead{Kind::UInt, QMetaType::UShort} : FieldRead{Kind::Int, QMetaType::Short};
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_INT24:
        return isUnsigned ? FieldRead{Kind::UInt, QMetaType::UInt} : FieldRead{Kind::Int, QMetaType::Int};
    case MYSQL_TYPE_YEAR:
        return {Kind::Int, QMetaType::Int};
    case MYSQL_TYPE_LONGLONG:
        return isUnsigned ? FieldRead{Kind::ULongLong, QMetaType::ULongLong}
                          : FieldRead{Kind::LongLong, QMetaType::LongLong};
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
        return {Kind::Double, QMetaType::Double};
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
        // The two differ on purpose: values keep their digits as text, and only a NULL is typed as
        // a double.
        return {Kind::Exact, QMetaType::Double};
    case MYSQL_TYPE_DATE:
        return {Kind::Date, QMetaType::QDate};
    case MYSQL_TYPE_TIME:
        // The driver keeps a time as its text: it may lie past a day
        // ("838:59:59") or before it.
        return {Kind::Text, QMetaType::QString};
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
        return {Kind::DateTime, QMetaType::QDateTime};
    case MYSQL_TYPE_STRING:
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_GEOMETRY:
    case MYSQL_TYPE_JSON:
        // The binary flag tells a BLOB from a TEXT, since both arrive under the same type codes.
        return (field.flags & BINARY_FLAG) ? FieldRead{Kind::Bytes, QMetaType::QByteArray}
                                           : FieldRead{Kind::Text, QMetaType::QString};
    default:
        return {Kind::Text, QMetaType::QString};
    }
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// "YYYY-MM-DD" as the server writes a date; false for anything else (the
// zero date among them), which Qt's reading of the text then decides.
bool readDate(QByteArrayView text, QDate &date)
{
    // The length test comes first, because the fixed positions read below need all ten characters.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    int parts[3] = {0, 0, 0};
    const int starts[3] = {0, 5, 8};
    const int widths[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p) {
        for (int i = 0; i < widths[p]; ++i) {
            const char c = text[starts[p] + i];
            if (!isDigit(c))
                return false;
            parts[p] = parts[p] * 10 + (c - '0');
        }
    }
    if (parts[0] == 0 || parts[1] == 0 || parts[2] == 0)
        return false;
    // Digits alone do not make a day: "2023-02-30" gets this far and is turned down by isValid().
    // `date` has been overwritten by then, so a caller must set it again after false.
    date = QDate(parts[0], parts[1], parts[2]);
    return date.isValid();
}

// T has to be wide enough for the column's type: from_chars leaves the value at 0 when the number
// does not fit or the text does not start with one. It needs no terminating zero.
template <typename T>
T integer(QByteArrayView text)
{
    T value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Each insert position counts the separators already put in, so their order matters:
// "20240131134510" becomes "2024-01-31T13:45:10". Text that Qt cannot read gives an invalid
// date-time.
QDateTime dateTimeOf(QByteArrayView text)
{
    QString value = QString::fromLatin1(text);
    if (value.isEmpty())
        return QDateTime();
    // A TIMESTAMP of the old form yyyyMMddhhmmss.
    if (value.size() == 14)
        value.insert(4, u'-').insert(7, u'-').insert(10, u'T').insert(13, u':').insert(16, u':');
    return QDateTime::fromString(value, Qt::ISODate);
}

} // namespace

MysqlRowReader::MysqlRowReader(st_mysql *connection)
    : m_connection(connection)
{
}

// This still talks to the server, so the connection must outlive the reader.
MysqlRowReader::~MysqlRowReader()
{
    finish();
}

bool MysqlRowReader::exec(const QString &statement)
{
    // With rows of the last statement unread, the client library would refuse the new one as out
    // of sync. It also empties the column lists, so a failed statement has no columns.
    finish();
    m_error = QSqlError();
    m_rowsAffected = 0;
    const QByteArray text = statement.toUtf8();
    if (mysql_real_query(m_connection, text.constData(), static_cast<unsigned long>(text.size())) != 0) {
        fail("Unable to execute query");
        return false;
    }
    m_result = mysql_use_result(m_connection);
    const unsigned int fields = mysql_field_count(m_connection);
    // A null result is normal for a command without columns; only when the server announced fields
    // does it mean a failure.
    if (!m_result && fields > 0) {
        fail("Unable to store result");
        return false;
    }
    m_rowsAffected = int(mysql_affected_rows(m_connection));
    if (!m_result)
        return true;
    m_kinds.reserve(fields);
    m_nullTypes.reserve(fields);
    const MYSQL_FIELD *field = mysql_fetch_fields(m_result);
    for (unsigned int i = 0; i < fields; ++i) {
        const FieldRead read = fieldRead(field[i]);
        m_kinds.push_back(read.kind);
        m_nullTypes.push_back(QMetaType(read.type));
    }
    return true;
}

QStringList MysqlRowReader::columnNames() const
{
    QStringList names;
    if (!m_result)
        return names;
    // The field array belongs to the result, so names can be read only between exec() and
    // finish().
    const MYSQL_FIELD *field = mysql_fetch_fields(m_result);
    for (int i = 0; i < columnCount(); ++i)
        names << QString::fromUtf8(field[i].name, qsizetype(field[i].name_length));
    return names;
}

ColumnOrigins MysqlRowReader::origins() const
{
    return ColumnOrigins::read(m_result, columnCount());
}

bool MysqlRowReader::next(CellStore &cells)
{
    if (!m_result)
        return false;
    const MYSQL_ROW row = mysql_fetch_row(m_result);
    if (!row) {
        // The end of the rows, or a failure part-way: the server's error
        // comes where the next row would.
        if (mysql_errno(m_connection) != 0)
            fail("Unable to store result");
        return false;
    }
    // Lengths come from the library rather than a search for the terminator, as binary values may
    // hold zero bytes.
    const unsigned long *lengths = mysql_fetch_lengths(m_result);
    const int columns = columnCount();
    for (int i = 0; i < columns; ++i) {
        const char *data = row[i];
        // A null pointer is an SQL NULL; an empty string has a pointer and length 0.
        if (!data) {
            cells.appendNullOf(m_nullTypes[size_t(i)]);
            continue;
        }
        const QByteArrayView text(data, qsizetype(lengths[i]));
        switch (m_kinds[size_t(i)]) {
        case Kind::Int:
            cells.appendIntValue(integer<int>(text));
            break;
        case Kind::UInt:
            cells.appendUIntValue(integer<uint>(text));
            break;
        case Kind::LongLong:
            cells.appendLongLongValue(integer<qint64>(text));
            break;
        case Kind::ULongLong:
            cells.appendULongLongValue(integer<quint64>(text));
            break;
        case Kind::Double: {
            double value = 0;
            const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
            // A number that does not take up the whole text goes to Qt's parser instead.
            if (read.ec != std::errc() || read.ptr != text.data() + text.size())
                value = QString::fromLatin1(text).toDouble();
            cells.appendDouble(value);
            break;
        }
        case Kind::Exact:
            cells.appendExactValue(text);
            break;
        case Kind::Date: {
            QDate date;
            // The quick reader handles the usual form; "0000-00-00" falls through to Qt, which
            // gives an invalid date.
            if (!readDate(text, date))
                date = text.isEmpty() ? QDate() : QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
            cells.appendDateValue(date);
            break;
        }
        case Kind::DateTime:
            cells.append(dateTimeOf(text));
            break;
        case Kind::Bytes:
            // Makes a deep copy, because the row's memory is the library's and lasts only until
            // the next fetch.
            cells.append(QByteArray(data, text.size()));
            break;
        case Kind::Text:
            cells.appendUtf8Value(text);
            break;
        }
    }
    cells.endRow();
    return true;
}

// The order matters: the current result must be read out and freed before mysql_next_result() may
// be called. That returns 0 only when another result follows, so both the end and an error stop
// the loop. A result without rows, such as an UPDATE's, has nothing to free.
void MysqlRowReader::finish()
{
    if (m_result) {
        // Reads the rows the server still sends for it.
        mysql_free_result(m_result);
        m_result = nullptr;
    }
    m_kinds.clear();
    m_nullTypes.clear();
    // The further results of a text of several statements (or of a
    // procedure), which the driver drops the same way before its next query.
    while (mysql_next_result(m_connection) == 0) {
        if (MYSQL_RES *more = mysql_store_result(m_connection))
            mysql_free_result(more);
    }
}

// Rows may still be under way afterwards, so the connection cannot take another query.
void MysqlRowReader::abandon()
{
    if (m_result) {
        // Detached from the connection, the result goes without reading on;
        // the connection is closed next, which ends the statement's sending.
        m_result->handle = nullptr;
        mysql_free_result(m_result);
        m_result = nullptr;
    }
    m_kinds.clear();
    m_nullTypes.clear();
}

// Call this right after the failing call: mysql_error() and mysql_errno() describe the
// connection's latest one. `what` is also the key for the translation lookup, so its wording has
// to match the driver's.
void MysqlRowReader::fail(const char *what)
{
    m_error = QSqlError(QStringLiteral("QMYSQL: ") + QCoreApplication::translate("QMYSQLResult", what),
                        QString::fromUtf8(mysql_error(m_connection)), QSqlError::StatementError,
                        QString::number(mysql_errno(m_connection)));
}
