/*
 * Runs one statement at a time through the Firebird client library, on the connection Qt's driver
 * has opened but in a transaction of its own, and appends the rows to a CellStore. exec()
 * prepares, binds buffers and executes; next() fetches into those buffers and converts them cell
 * by cell; finish() commits, or rolls back after an error, and abandon() rolls back. All release
 * of handles goes through end(). Transaction statements are handed to a QSqlQuery instead, and the
 * result methods then answer from that. Failures are kept in m_error.
 */
#include "firebirdrowreader.h"

#include "cellstore.h"
#include "exactnumber.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>

#include <ibase.h>

#include <cstring>

namespace {

// What isc_start_multiple takes for each attachment of a transaction (the
// header does not declare it): the default parameters, a concurrency
// transaction that waits, as the driver starts them.
struct TransactionAttachment
{
    // The library reads this struct as raw memory, so the order and types of the fields are part
    // of the call and must stay as they are.
    isc_db_handle *database;
    int parametersLength;
    const ISC_UCHAR *parameters;
};

template <typename T>
T at(const char *data)
{
    T v;
    // The source is a plain char buffer with no alignment promised for T, so the value is copied
    // out rather than read through a cast pointer.
    std::memcpy(&v, data, sizeof v);
    return v;
}

qint64 integerAt(const char *data, int type)
{
    // Whatever is neither SQL_SHORT nor SQL_LONG is read as eight bytes, so callers must pass one
    // of the three integer types.
    return type == SQL_SHORT ? at<ISC_SHORT>(data) : type == SQL_LONG ? at<ISC_LONG>(data) : at<ISC_INT64>(data);
}

// The text the server writes of a scaled integer: "12.50", "-0.0001".
QString scaledText(qint64 value, int scale)
{
    const bool negative = value < 0;
    // The magnitude of the lowest value does not fit a qint64.
    const quint64 magnitude = negative ? quint64(0) - quint64(value) : quint64(value);
    QString digits = QString::number(magnitude);
    // The scale must be negative; with 0 the text would end in a bare point.
    const int places = -scale;
    // Leaves at least one digit before the point. Value -1 with scale -4 has the digits "1"; 4 - 1
    // + 1 = 4 zeros make "00001", the point makes "0.0001" and the sign "-0.0001". Value 1250 with
    // scale -2 needs no zeros and becomes "12.50".
    if (digits.size() <= places)
        digits.prepend(QString(places - digits.size() + 1, QLatin1Char('0')));
    digits.insert(digits.size() - places, QLatin1Char('.'));
    return negative ? QLatin1Char('-') + digits : digits;
}

QDate dateOf(ISC_DATE days)
{
    // Days since 17 November 1858, the Julian day 2400001.
    return QDate::fromJulianDay(qint64(days) + 2400001);
}

// A time of day comes in ten-thousandths of a second; a QTime holds
// milliseconds.
bool wholeMilliseconds(ISC_TIME units)
{
    return units % 10 == 0;
}

QTime timeOf(ISC_TIME units)
{
    return QTime::fromMSecsSinceStartOfDay(int(units / 10));
}

// The server's own text of a time with its fourth decimal.
QString timeText(ISC_TIME units)
{
    // 452961234 units are 45296 whole seconds and 1234 ten-thousandths, which gives
    // "12:34:56.1234".
    const ISC_TIME seconds = units / ISC_TIME_SECONDS_PRECISION;
    return QStringLiteral("%1:%2:%3.%4")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'))
        .arg(units % ISC_TIME_SECONDS_PRECISION, 4, 10, QLatin1Char('0'));
}

// The low byte of a text's subtype is its character set: 1 is OCTETS.
bool isOctets(const FirebirdColumns::Column &column)
{
    return (column.subtype & 0xff) == 1;
}

// The client library's words for a failed call, joined as Qt's driver joins
// them, with the first error's number as the native code.
QSqlError errorOf(const ISC_STATUS *status, const char *what)
{
    const ISC_STATUS code = status[1];
    QString text;
    char buffer[512];
    const ISC_STATUS *cursor = status;
    // fb_interpret moves the cursor on by one message per call and returns 0 after the last; the
    // status vector itself is not changed.
    while (fb_interpret(buffer, sizeof buffer, &cursor)) {
        if (!text.isEmpty())
            text += QLatin1String(" - ");
        text += QString::fromUtf8(buffer);
    }
    return QSqlError(QString::fromLatin1(what), text, QSqlError::StatementError, QString::number(code));
}

int statementType(isc_stmt_handle *statement)
{
    ISC_STATUS_ARRAY status;
    const char item = isc_info_sql_stmt_type;
    char buffer[16] = {};
    if (isc_dsql_sql_info(status, statement, 1, &item, sizeof buffer, buffer) != 0 || buffer[0] != item)
        return 0;
    // The reply is the item's byte, a two-byte length with the low byte first, and then the value
    // in that many bytes. A failed request gives 0, which equals none of the types compared in
    // this class.
    const short length = short(isc_vax_integer(buffer + 1, 2));
    return int(isc_vax_integer(buffer + 3, length));
}

// The rows a statement without a result changed, as Qt's driver counts them.
int recordsChanged(isc_stmt_handle *statement, int type)
{
    ISC_STATUS_ARRAY status;
    const char item = isc_info_sql_records;
    char buffer[64] = {};
    if (isc_dsql_sql_info(status, statement, 1, &item, sizeof buffer, buffer) != 0 || buffer[0] != item)
        return 0;
    int changed = 0;
    // Behind the outer item and its length, three bytes in all, come entries of one code byte, a
    // two-byte length and a count. The loop checks both the entry's head and its value against the
    // end of the buffer before reading them.
    const char *p = buffer + 3;
    const char *end = buffer + sizeof buffer;
    while (p + 3 <= end && *p != isc_info_end) {
        const char what = *p;
        const short length = short(isc_vax_integer(p + 1, 2));
        if (p + 3 + length > end)
            break;
        const int count = int(isc_vax_integer(p + 3, length));
        const bool counted = what == isc_info_req_insert_count || what == isc_info_req_update_count
            || what == isc_info_req_delete_count;
        // An INSERT counts its inserts only (a trigger's updates are not its
        // own), a DELETE its deletes; an UPDATE OR INSERT, a MERGE and a
        // procedure count all three.
        if ((type == isc_info_sql_stmt_insert && what == isc_info_req_insert_count)
            || (type == isc_info_sql_stmt_delete && what == isc_info_req_delete_count)
            || ((type == isc_info_sql_stmt_update || type == isc_info_sql_stmt_exec_procedure) && counted))
            changed += count;
        p += 3 + length;
    }
    return changed;
}

} // namespace

// The output descriptor and the buffers its variables point into.
struct FirebirdRowReader::Output
{
    std::vector<char> descriptor;
    std::vector<std::vector<char>> data;
    std::vector<ISC_SHORT> nulls;
    XSQLDA *da() { return reinterpret_cast<XSQLDA *>(descriptor.data()); }

    void allocate(short columns)
    {
        // The variables are a trailing array, so the size follows from the column count. A
        // statement without result columns still needs a valid descriptor, hence at least one. The
        // old contents are lost, so the library has to fill the descriptor again afterwards.
        descriptor.assign(XSQLDA_LENGTH(qMax<short>(columns, 1)), 0);
        da()->version = SQLDA_VERSION1;
        da()->sqln = qMax<short>(columns, 1);
    }
    // Has to run after the descriptor is filled, because it sizes the buffers from sqld and
    // sqllen, and before execution or a fetch writes into them. The descriptor keeps raw pointers
    // into `data` and `nulls`, so neither may be resized later without binding again.
    void bind()
    {
        XSQLDA *d = da();
        data.assign(size_t(d->sqld), {});
        nulls.assign(size_t(d->sqld), 0);
        for (int i = 0; i < d->sqld; ++i) {
            XSQLVAR &var = d->sqlvar[i];
            const int type = var.sqltype & ~1;
            // A VARCHAR value is preceded by a two-byte length that sqllen leaves out: for sqllen
            // 10 the buffer has 10 + 2 + 1 = 13 bytes. The extra byte keeps it from being empty
            // when sqllen is 0.
            data[size_t(i)].assign(size_t(var.sqllen) + (type == SQL_VARYING ? 2 : 0) + 1, 0);
            var.sqldata = data[size_t(i)].data();
            // Every column gets a NULL flag, whether it can be NULL or not.
            var.sqltype = short(type | 1);
            var.sqlind = &nulls[size_t(i)];
        }
    }
};

FirebirdRowReader::FirebirdRowReader(QSqlDatabase &db)
    : m_db(db)
    , m_attachment(attachment(db))
{
}

FirebirdRowReader::~FirebirdRowReader()
{
    // A reader destroyed before finish() rolls its statement's work back.
    end(false);
}

unsigned int FirebirdRowReader::attachment(const QSqlDatabase &db)
{
    if (!db.driver() || db.driver()->dbmsType() != QSqlDriver::Interbase || !db.isOpen())
        return 0;
    // The driver hands out its isc_db_handle, an unsigned int.
    const QVariant handle = db.driver()->handle();
    return handle.metaType().id() == QMetaType::UInt ? handle.toUInt() : 0;
}

// Handles are set to 0 once released, so a second call finds nothing to do. Apart from a refused
// commit, m_error is left alone, which lets exec() record a failure first and clean up after it.
// The columns and the row count also survive, for callers that ask after finish().
void FirebirdRowReader::end(bool commit)
{
    ISC_STATUS_ARRAY status;
    if (m_statement) {
        isc_dsql_free_statement(status, &m_statement, DSQL_drop);
        m_statement = 0;
    }
    if (m_transaction) {
        // Firebird does a statement's deferred work (an index built, a table
        // made) as it commits, and can refuse there: that is the statement's
        // failure, never a success whose work was rolled back unsaid.
        if (commit && isc_commit_transaction(status, &m_transaction) != 0) {
            m_error = errorOf(status, "Unable to commit transaction");
            // The rollback gets a status vector of its own, and the commit's error has been turned
            // into text before it.
            ISC_STATUS_ARRAY ignored;
            isc_rollback_transaction(ignored, &m_transaction);
        } else if (!commit) {
            isc_rollback_transaction(status, &m_transaction);
        }
        m_transaction = 0;
    }
    m_out.reset();
    m_procedureRow = false;
}

bool FirebirdRowReader::exec(const QString &statement)
{
    // Work of an earlier statement that was not finished is rolled back here, before the fields
    // describing it are cleared.
    end(false);
    m_query.reset();
    m_columns.clear();
    m_rowsAffected = 0;
    m_error = QSqlError();
    m_type = 0;
    // Asked again when it was 0 at construction, so a connection opened since then can be used.
    if (!m_attachment)
        m_attachment = attachment(m_db);
    ISC_STATUS_ARRAY status;
    TransactionAttachment teb{&m_attachment, 0, nullptr};
    if (isc_start_multiple(status, &m_transaction, 1, &teb) != 0) {
        m_error = errorOf(status, "Unable to start transaction");
        m_transaction = 0;
        return false;
    }
    if (isc_dsql_allocate_statement(status, &m_attachment, &m_statement) != 0) {
        m_error = errorOf(status, "Could not allocate statement");
        m_statement = 0;
        // The transaction is already running at this point, so this and the later failures have to
        // go through end(false).
        end(false);
        return false;
    }
    m_out = std::make_unique<Output>();
    m_out->allocate(16);
    const QByteArray text = statement.toUtf8();
    // A length of 0 tells the library that the text ends at its terminating null, which QByteArray
    // supplies.
    if (isc_dsql_prepare(status, &m_transaction, &m_statement, 0, text.constData(), SQL_DIALECT_V6, m_out->da())
        != 0) {
        m_error = errorOf(status, "Could not prepare statement");
        end(false);
        return false;
    }
    m_type = statementType(&m_statement);
    // Run here, these would concern the reader's private transaction instead of the driver's. The
    // prepared statement is released and the text goes through Qt's driver; m_query being set is
    // what switches the other methods over.
    if (m_type == isc_info_sql_stmt_start_trans || m_type == isc_info_sql_stmt_commit
        || m_type == isc_info_sql_stmt_rollback) {
        end(false);
        m_query = std::make_unique<QSqlQuery>(m_db);
        m_query->setForwardOnly(true);
        if (!m_query->exec(statement)) {
            m_error = m_query->lastError();
            return false;
        }
        return true;
    }
    // sqld is the real number of columns. Above 16 the first descriptor was too small, so one of
    // the right size is filled by a second request. `da` is taken only after this, because
    // allocate() replaces the memory it points to.
    if (m_out->da()->sqld > m_out->da()->sqln) {
        const short columns = m_out->da()->sqld;
        m_out->allocate(columns);
        if (isc_dsql_describe(status, &m_statement, SQLDA_VERSION1, m_out->da()) != 0) {
            m_error = errorOf(status, "Could not describe statement");
            end(false);
            return false;
        }
    }
    XSQLDA *da = m_out->da();
    m_columns = FirebirdColumns::ofDescriptor(da);
    m_out->bind();
    // An EXECUTE PROCEDURE (and an EXECUTE BLOCK that does not suspend)
    // answers with the one row of its output parameters, on execution.
    const bool procedure = m_type == isc_info_sql_stmt_exec_procedure;
    // execute2 writes the procedure's row straight into the bound buffers, so there is no cursor
    // to fetch from later. A plain execute of a SELECT opens the cursor that next() reads.
    const ISC_STATUS executed = procedure && da->sqld > 0
        ? isc_dsql_execute2(status, &m_transaction, &m_statement, SQLDA_VERSION1, nullptr, da)
        : isc_dsql_execute(status, &m_transaction, &m_statement, SQLDA_VERSION1, nullptr);
    if (executed != 0) {
        m_error = errorOf(status, "Unable to execute query");
        end(false);
        return false;
    }
    m_procedureRow = procedure && da->sqld > 0;
    if (m_columns.isEmpty())
        m_rowsAffected = recordsChanged(&m_statement, m_type);
    return true;
}

int FirebirdRowReader::columnCount() const
{
    return m_query ? m_query->record().count() : int(m_columns.size());
}

QStringList FirebirdRowReader::columnNames() const
{
    QStringList names;
    if (m_query) {
        const QSqlRecord record = m_query->record();
        for (int i = 0; i < record.count(); ++i)
            names << record.fieldName(i);
        return names;
    }
    for (const FirebirdColumns::Column &column : m_columns)
        names << column.name;
    return names;
}

ColumnOrigins FirebirdRowReader::origins() const
{
    // Without a QSqlQuery the origins come from the description saved by exec(), so they need no
    // open statement.
    return m_query ? ColumnOrigins::read(*m_query, columnCount()) : ColumnOrigins::read(m_columns, columnCount());
}

int FirebirdRowReader::rowsAffected() const
{
    return m_query ? m_query->numRowsAffected() : m_rowsAffected;
}

QVariant FirebirdRowReader::blobValue(const char *data, bool text)
{
    // The row holds only the BLOB's id. Its contents are read here through the same transaction,
    // so this must happen before end().
    ISC_QUAD id = at<ISC_QUAD>(data);
    ISC_STATUS_ARRAY status;
    isc_blob_handle blob = 0;
    if (isc_open_blob2(status, &m_attachment, &m_transaction, &blob, &id, 0, nullptr) != 0) {
        m_error = errorOf(status, "Unable to open BLOB");
        return QVariant();
    }
    QByteArray bytes;
    char buffer[16384];
    for (;;) {
        unsigned short got = 0;
        const ISC_STATUS read = isc_get_segment(status, &blob, &got, sizeof buffer, buffer);
        // 0 means a whole segment arrived, isc_segment that the segment is longer than the buffer
        // and goes on; the bytes received count in both cases. A segment of 40000 bytes comes as
        // 16384, 16384 and 7232.
        if (read != 0 && status[1] != isc_segment)
            break;
        bytes.append(buffer, got);
    }
    // The end of the BLOB is the one regular way out of the loop. After any other, the bytes
    // gathered so far are dropped and m_error tells next() to stop.
    const bool failed = status[1] != isc_segstr_eof;
    if (failed)
        m_error = errorOf(status, "Unable to read BLOB");
    ISC_STATUS_ARRAY closing;
    isc_close_blob(closing, &blob);
    if (failed)
        return QVariant();
    return text ? QVariant(QString::fromUtf8(bytes)) : QVariant(bytes);
}

QVariant FirebirdRowReader::value(int column)
{
    const XSQLVAR &var = m_out->da()->sqlvar[column];
    const FirebirdColumns::Column &c = m_columns.at(column);
    const char *data = var.sqldata;
    // The NULL flag is taken first because the data buffer means nothing for a NULL. The typed
    // cases below then return a null variant that still carries the column's type.
    const bool null = *var.sqlind == -1;
    switch (c.type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        if (c.scale < 0) {
            // The server's digits: the driver's read goes through a double.
            return null ? QVariant(QMetaType::fromType<ExactNumber>())
                        : ExactNumber::variant(scaledText(integerAt(data, c.type), c.scale));
        }
        if (c.type == SQL_INT64)
            return null ? QVariant(QMetaType::fromType<qlonglong>()) : QVariant(qlonglong(integerAt(data, c.type)));
        return null ? QVariant(QMetaType::fromType<int>()) : QVariant(int(integerAt(data, c.type)));
    case SQL_FLOAT:
        return null ? QVariant(QMetaType::fromType<double>()) : QVariant(double(at<float>(data)));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return null ? QVariant(QMetaType::fromType<double>()) : QVariant(at<double>(data));
    case SQL_TYPE_DATE:
        return null ? QVariant(QMetaType::fromType<QDate>()) : QVariant(dateOf(at<ISC_DATE>(data)));
    case SQL_TYPE_TIME: {
        if (null)
            return QVariant(QMetaType::fromType<QTime>());
        const ISC_TIME v = at<ISC_TIME>(data);
        // A QTime would lose the fourth decimal, so such a value is returned as text. One column
        // can therefore yield QTime in one row and QString in the next.
        return wholeMilliseconds(v) ? QVariant(timeOf(v)) : QVariant(timeText(v));
    }
    case SQL_TIMESTAMP: {
        if (null)
            return QVariant(QMetaType::fromType<QDateTime>());
        const ISC_TIMESTAMP v = at<ISC_TIMESTAMP>(data);
        const QDate date = dateOf(v.timestamp_date);
        // As with a time alone: text when the fourth decimal is not 0, a QDateTime otherwise.
        if (!wholeMilliseconds(v.timestamp_time))
            return date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + timeText(v.timestamp_time);
        return QDateTime(date, timeOf(v.timestamp_time));
    }
    case SQL_BOOLEAN:
        return null ? QVariant(QMetaType::fromType<bool>()) : QVariant(*data != 0);
    case SQL_TEXT:
    case SQL_VARYING: {
        const bool bytes = isOctets(c);
        if (null)
            return bytes ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(QMetaType::fromType<QString>());
        int length = var.sqllen;
        if (c.type == SQL_VARYING) {
            // A CHAR fills its whole buffer, while a VARCHAR states its length in the first two
            // bytes. The length is capped at sqllen, the room the buffer was given, and the data
            // starts behind the prefix.
            length = qMin<int>(at<ISC_USHORT>(data), var.sqllen);
            data += 2;
        }
        // OCTETS are returned as they are; decoding them as UTF-8 or trimming blanks would change
        // the bytes.
        if (bytes)
            return QByteArray(data, length);
        const QString text = QString::fromUtf8(data, length);
        const int chars = FirebirdColumns::padsTo(c);
        return chars > 0 ? FirebirdColumns::unpadded(text, chars) : text;
    }
    case SQL_BLOB: {
        const bool text = FirebirdColumns::isTextBlob(c);
        if (null)
            return text ? QVariant(QMetaType::fromType<QString>()) : QVariant(QMetaType::fromType<QByteArray>());
        return blobValue(data, text);
    }
    default:
        return QVariant();
    }
}

bool FirebirdRowReader::next(CellStore &cells)
{
    if (m_query) {
        if (!m_query->next())
            return false;
        for (int i = 0; i < columnCount(); ++i)
            cells.append(m_query->value(i));
        cells.endRow();
        return true;
    }
    // After end() the statement is 0, so a call after finish() or abandon() gives no row.
    if (!m_statement || m_columns.isEmpty())
        return false;
    if (m_type == isc_info_sql_stmt_exec_procedure) {
        if (!m_procedureRow)
            return false;
        // The row has been in the buffers since execution. Clearing the flag makes it come out
        // once, and the next call reports the end.
        m_procedureRow = false;
    } else {
        ISC_STATUS_ARRAY status;
        const ISC_STATUS fetched = isc_dsql_fetch(status, &m_statement, SQLDA_VERSION1, m_out->da());
        // 100 is the library's code for the end of the cursor. m_error stays unset, so finish()
        // will commit.
        if (fetched == 100)
            return false;
        if (fetched != 0) {
            m_error = errorOf(status, "Could not fetch next item");
            return false;
        }
    }
    const int columns = int(m_columns.size());
    for (int i = 0; i < columns; ++i) {
        cells.append(value(i));
        // value() has no other way to report a failed BLOB, so the error is checked after each
        // cell.
        if (m_error.isValid()) {
            // A row whose BLOB could not be read is not kept.
            cells.endRow();
            cells.removeLastRow();
            return false;
        }
    }
    cells.endRow();
    return true;
}

void FirebirdRowReader::finish()
{
    if (m_query) {
        m_query->finish();
        return;
    }
    // A failed fetch or BLOB read leads to a rollback. A refused commit sets m_error in here, so
    // lastError() has to be read after finish() to know whether the work was kept.
    end(!m_error.isValid());
}

void FirebirdRowReader::abandon()
{
    m_query.reset();
    // Rolls back even when the statement succeeded. If it ran through m_query there is nothing
    // left to release, because exec() had already ended its own transaction.
    end(false);
}

QSqlError FirebirdRowReader::lastError() const
{
    return m_error;
}
