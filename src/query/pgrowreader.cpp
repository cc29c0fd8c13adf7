#include "pgrowreader.h"

#include "cellstore.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QTime>

#include <libpq-fe.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

// QtCore's own reading of a double, which Qt's driver reads floats with; it
// is exported, but its header is private.
double qstrntod(const char *s00, qsizetype len, char const **se, bool *ok);

namespace {

// Type OIDs of the server's built-in types, as pg_type lists them.
enum : unsigned {
    BoolOid = 16,
    ByteaOid = 17,
    Int8Oid = 20,
    Int2Oid = 21,
    Int4Oid = 23,
    RegprocOid = 24,
    XidOid = 28,
    CidOid = 29,
    Float4Oid = 700,
    Float8Oid = 701,
    DateOid = 1082,
    TimeOid = 1083,
    TimestampOid = 1114,
    TimestamptzOid = 1184,
    TimetzOid = 1266,
    NumericOid = 1700,
};

// The Qt type the driver gives a value of the server's type.
QMetaType::Type qtType(unsigned type)
{
    switch (type) {
    case BoolOid:
        return QMetaType::Bool;
    case Int8Oid:
        return QMetaType::LongLong;
    case Int2Oid:
    case Int4Oid:
    case RegprocOid:
    case XidOid:
    case CidOid:
        return QMetaType::Int;
    case NumericOid:
    case Float4Oid:
    case Float8Oid:
        return QMetaType::Double;
    case DateOid:
        return QMetaType::QDate;
    case TimeOid:
    case TimetzOid:
        return QMetaType::QTime;
    case TimestampOid:
    case TimestamptzOid:
        return QMetaType::QDateTime;
    case ByteaOid:
        return QMetaType::QByteArray;
    default:
        return QMetaType::QString;
    }
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// `n` decimal digits at `p` into `out`.
bool readDigits(const char *p, int n, int &out)
{
    out = 0;
    for (int i = 0; i < n; ++i) {
        if (!isDigit(p[i]))
            return false;
        out = out * 10 + (p[i] - '0');
    }
    return true;
}

// "YYYY-MM-DD" at `p` (ten characters), as the server writes dates under
// DateStyle ISO; false for any other form (a year past 9999, BC, infinity)
// and for a date that is no day (Qt's parser answers those).
bool readDate(const char *p, const char *end, QDate &date)
{
    int year = 0;
    int month = 0;
    int day = 0;
    if (end - p < 10 || p[4] != '-' || p[7] != '-' || !readDigits(p, 4, year) || !readDigits(p + 5, 2, month)
        || !readDigits(p + 8, 2, day) || year == 0 || (end - p > 10 && isDigit(p[10])))
        return false;
    date = QDate(year, month, day);
    return date.isValid();
}

// "HH:MM:SS" with an optional fraction at `p`; the position after it, or
// nullptr for any other form. The fraction is rounded to milliseconds as Qt
// rounds it; one that rounds up to the next second is left to Qt, which
// carries it (or not, in the day's last second).
const char *readTime(const char *p, const char *end, QTime &time)
{
    int hour = 0;
    int minute = 0;
    int second = 0;
    if (end - p < 8 || p[2] != ':' || p[5] != ':' || !readDigits(p, 2, hour) || !readDigits(p + 3, 2, minute)
        || !readDigits(p + 6, 2, second) || hour > 23 || minute > 59 || second > 59)
        return nullptr;
    p += 8;
    int msec = 0;
    if (p < end && *p == '.') {
        const char *fraction = ++p;
        while (p < end && isDigit(*p))
            ++p;
        const int digits = int(p - fraction);
        if (digits == 0)
            return nullptr;
        if (digits > 9)
            return nullptr;
        int value = 0;
        readDigits(fraction, digits, value);
        // To the nearest millisecond, a half up, from the digits themselves:
        // a double of the share lands just below a half now and then.
        qint64 scale = 1;
        for (int i = 0; i < digits; ++i)
            scale *= 10;
        msec = int((qint64(value) * 2000 + scale) / (2 * scale));
        if (msec > 999)
            return nullptr;
    }
    time = QTime(hour, minute, second, msec);
    return p;
}

// "+HH" or "+HH:MM" (or with a minus) from `p` to the end, in seconds.
bool readOffset(const char *p, const char *end, int &seconds)
{
    if (p >= end || (*p != '+' && *p != '-'))
        return false;
    const int sign = *p == '-' ? -1 : 1;
    int hours = 0;
    int minutes = 0;
    const qsizetype rest = end - p - 1;
    if (rest == 2) {
        if (!readDigits(p + 1, 2, hours))
            return false;
    } else if (rest == 5 && p[3] == ':') {
        if (!readDigits(p + 1, 2, hours) || !readDigits(p + 4, 2, minutes) || minutes > 59)
            return false;
    } else {
        return false;
    }
    if (hours > 23)
        return false;
    seconds = sign * (hours * 60 + minutes) * 60;
    return true;
}

// Milliseconds since the epoch of `date` and `time` at `offset` seconds east
// of UTC, counted as QDateTime counts them.
qint64 epochMSecs(QDate date, QTime time, int offset)
{
    constexpr qint64 epochDay = 2440588; // QDate(1970, 1, 1).toJulianDay()
    constexpr qint64 msecsPerDay = 86400000;
    return (date.toJulianDay() - epochDay) * msecsPerDay + time.msecsSinceStartOfDay() - qint64(offset) * 1000;
}

// The same instant in local time, as QDateTime(date, time,
// Qt::OffsetFromUTC, offset).toTimeSpec(Qt::LocalTime) makes it (that is
// fromMSecsSinceEpoch of its instant), without the offset date-time in
// between, which Qt keeps on the heap.
QDateTime localAt(QDate date, QTime time, int offset)
{
    return QDateTime::fromMSecsSinceEpoch(epochMSecs(date, time, offset), Qt::LocalTime);
}

// The local date-time as QDateTime(date, time, Qt::LocalTime) makes it. That
// constructor searches for the instant (mktime); within one local hour the
// offset from UTC is mostly the same, so the offset found for the hour before
// gives the instant at the cost of one conversion back to local time, which
// must give the same date and time again.
QDateTime localDateTime(QDate date, QTime time, PgRowReader::LocalHour *cache)
{
    if (!cache)
        return QDateTime(date, time, Qt::LocalTime);
    const qint64 hour = date.toJulianDay() * 24 + time.hour();
    if (cache->hour == hour) {
        QDateTime local = localAt(date, time, cache->offset);
        if (local.time() == time && local.date() == date)
            return local;
    }
    QDateTime local(date, time, Qt::LocalTime);
    if (local.isValid() && local.time() == time && local.date() == date) {
        cache->hour = hour;
        cache->offset = local.offsetFromUtc();
    } else {
        cache->hour = -1;
    }
    return local;
}

QDateTime dateTimeValue(unsigned type, const char *text, int length, PgRowReader::LocalHour *cache)
{
    const char *end = text + length;
    QDate date;
    QTime time;
    if (readDate(text, end, date) && length > 11 && text[10] == ' ') {
        if (const char *after = readTime(text + 11, end, time)) {
            // A timestamp is the local time it names, as Qt reads a text
            // without offset; a timestamptz the same instant in local time.
            if (after == end && type == TimestampOid)
                return localDateTime(date, time, cache);
            int offset = 0;
            if (type == TimestamptzOid && readOffset(after, end, offset))
                return localAt(date, time, offset);
        }
    }
    return QDateTime::fromString(QString::fromLatin1(text, length), Qt::ISODate).toTimeSpec(Qt::LocalTime);
}

QVariant doubleValue(const char *text, int length)
{
    double value = 0;
    const std::from_chars_result read = std::from_chars(text, text + length, value);
    if (read.ec == std::errc() && read.ptr == text + length)
        return value;
    if (qstricmp(text, "NaN") == 0)
        return qQNaN();
    if (qstricmp(text, "Infinity") == 0)
        return qInf();
    if (qstricmp(text, "-Infinity") == 0)
        return -qInf();
    // What the driver reads as a double where from_chars does not (a value
    // out of range).
    bool ok = false;
    const double parsed = qstrntod(text, qsizetype(std::strlen(text)), nullptr, &ok);
    return ok ? QVariant(parsed) : QVariant();
}

} // namespace

PgRowReader::PgRowReader(pg_conn *connection)
    : m_connection(connection)
{
    // The driver decides once, when it opens the session, whether texts are
    // UTF-8: it asks for UNICODE then.
    m_utf8 = qstrcmp(pg_encoding_to_char(PQclientEncoding(connection)), "UTF8") == 0;
}

PgRowReader::~PgRowReader()
{
    abandon();
}

void PgRowReader::appendValue(CellStore &cells, unsigned type, const char *text, int length, bool utf8,
                              LocalHour *hour)
{
    if (!text) {
        cells.appendNullOf(QMetaType(qtType(type)));
        return;
    }
    switch (type) {
    case BoolOid:
        cells.appendBool(text[0] == 't');
        return;
    case Int8Oid:
        // The driver hands a value that is not negative as unsigned.
        if (text[0] == '-') {
            qlonglong value = 0;
            std::from_chars(text, text + length, value);
            cells.appendLongLongValue(value);
        } else {
            qulonglong value = 0;
            std::from_chars(text, text + length, value);
            cells.appendULongLongValue(value);
        }
        return;
    case Int2Oid:
    case Int4Oid: {
        int value = 0;
        if (std::from_chars(text, text + length, value).ec != std::errc())
            value = std::atoi(text);
        cells.appendIntValue(value);
        return;
    }
    case RegprocOid:
    case XidOid:
    case CidOid:
        // As the driver reads them: a function's name reads as 0.
        cells.appendIntValue(std::atoi(text));
        return;
    case NumericOid:
        cells.appendExactValue(QByteArrayView(text, length));
        return;
    case Float4Oid:
    case Float8Oid: {
        double value = 0;
        const std::from_chars_result read = std::from_chars(text, text + length, value);
        if (read.ec == std::errc() && read.ptr == text + length)
            cells.appendDouble(value);
        else
            cells.append(doubleValue(text, length));
        return;
    }
    case DateOid: {
        QDate date;
        if (length == 10 && readDate(text, text + length, date))
            cells.appendDateValue(date);
        else
            cells.append(QDate::fromString(QString::fromLatin1(text, length), Qt::ISODate));
        return;
    }
    case TimeOid: {
        QTime time;
        if (readTime(text, text + length, time) == text + length)
            cells.appendTimeValue(time);
        else
            cells.append(QTime::fromString(QString::fromLatin1(text, length), Qt::ISODate));
        return;
    }
    case TimetzOid:
        cells.append(QTime::fromString(QString::fromLatin1(text, length), Qt::ISODate));
        return;
    case TimestampOid:
    case TimestamptzOid:
        cells.appendDateTimeValue(dateTimeValue(type, text, length, hour));
        return;
    case ByteaOid: {
        size_t size = 0;
        unsigned char *bytes = PQunescapeBytea(reinterpret_cast<const unsigned char *>(text), &size);
        QByteArray data(reinterpret_cast<const char *>(bytes), qsizetype(size));
        PQfreemem(bytes);
        cells.append(data);
        return;
    }
    default:
        if (utf8)
            cells.appendUtf8Value(QByteArrayView(text, length));
        else
            cells.appendLatin1Value(QByteArrayView(text, length));
        return;
    }
}

bool PgRowReader::exec(const QString &statement)
{
    abandon();
    m_error = QSqlError();
    m_columns = 0;
    m_rowsAffected = 0;
    m_types.clear();
    const QByteArray text = m_utf8 ? statement.toUtf8() : statement.toLocal8Bit();
    if (!PQsendQuery(m_connection, text.constData())) {
        fail("Unable to send query", nullptr);
        return false;
    }
    PQsetSingleRowMode(m_connection);
    PGresult *result = PQgetResult(m_connection);
    if (!result) {
        fail("Unable to create query", nullptr);
        return false;
    }
    switch (PQresultStatus(result)) {
    case PGRES_SINGLE_TUPLE:
        m_moreRows = m_rowPending = true;
        break;
    case PGRES_TUPLES_OK:
    case PGRES_COMMAND_OK:
        break;
    case PGRES_COPY_IN:
    case PGRES_COPY_OUT:
    case PGRES_COPY_BOTH:
        // The rows of such a COPY would have to pass through the program;
        // finish() ends it on the server.
        m_error = QSqlError(QStringLiteral("QPSQL: ")
                                + QCoreApplication::translate("QPSQLResult", "Unable to create query"),
                            QStringLiteral("COPY with STDIN or STDOUT is not supported in a query run."),
                            QSqlError::StatementError);
        PQclear(result);
        finish();
        return false;
    default:
        fail("Unable to create query", result);
        PQclear(result);
        finish();
        return false;
    }
    m_result = result;
    m_columns = PQnfields(result);
    m_types.reserve(m_columns);
    for (int i = 0; i < m_columns; ++i)
        m_types.append(unsigned(PQftype(result, i)));
    // As the driver counts: the command's own count, nothing for rows.
    m_rowsAffected = std::atoi(PQcmdTuples(result));
    return true;
}

QStringList PgRowReader::columnNames() const
{
    QStringList names;
    names.reserve(m_columns);
    for (int i = 0; i < m_columns; ++i) {
        const char *name = PQfname(m_result, i);
        names << (m_utf8 ? QString::fromUtf8(name) : QString::fromLocal8Bit(name));
    }
    return names;
}

ColumnOrigins PgRowReader::origins() const
{
    return ColumnOrigins::read(m_result, m_columns);
}

bool PgRowReader::next(CellStore &cells)
{
    if (!m_rowPending) {
        if (!m_moreRows)
            return false;
        PQclear(m_result);
        m_result = PQgetResult(m_connection);
        if (!m_result) {
            m_moreRows = false;
            fail("Unable to get result", nullptr);
            return false;
        }
        switch (PQresultStatus(m_result)) {
        case PGRES_SINGLE_TUPLE:
            break;
        case PGRES_TUPLES_OK:
            m_moreRows = false;
            return false;
        default:
            m_moreRows = false;
            fail("Unable to get result", m_result);
            return false;
        }
    }
    m_rowPending = false;
    const unsigned *types = m_types.constData();
    for (int i = 0; i < m_columns; ++i) {
        // libpq gives a NULL as an empty text, so only an empty one needs
        // asking which it is.
        const char *value = PQgetvalue(m_result, 0, i);
        if (*value == '\0' && PQgetisnull(m_result, 0, i))
            appendValue(cells, types[i], nullptr, 0, m_utf8, nullptr);
        else
            appendValue(cells, types[i], value, PQgetlength(m_result, 0, i), m_utf8, &m_localHour);
    }
    cells.endRow();
    return true;
}

void PgRowReader::finish()
{
    abandon();
    while (PGresult *result = PQgetResult(m_connection)) {
        const ExecStatusType status = PQresultStatus(result);
        PQclear(result);
        // A COPY would hand the same state back for ever: it is ended
        // instead, as the worker takes no part in one.
        if (status == PGRES_COPY_IN) {
            PQputCopyEnd(m_connection, "COPY from the client is not supported here");
        } else if (status == PGRES_COPY_OUT) {
            char *buffer = nullptr;
            while (PQgetCopyData(m_connection, &buffer, 0) > 0)
                PQfreemem(buffer);
        } else if (status == PGRES_COPY_BOTH) {
            break;
        }
    }
}

void PgRowReader::abandon()
{
    if (m_result)
        PQclear(m_result);
    m_result = nullptr;
    m_moreRows = m_rowPending = false;
}

void PgRowReader::fail(const char *what, pg_result *result)
{
    // Worded as the driver words it: its sentence, then the server's text
    // with the SQLSTATE in brackets.
    const char *message = PQerrorMessage(m_connection);
    QString text = m_utf8 ? QString::fromUtf8(message) : QString::fromLocal8Bit(message);
    QString code;
    if (result) {
        code = QString::fromLatin1(PQresultErrorField(result, PG_DIAG_SQLSTATE));
        text += QStringLiteral("(%1)").arg(code);
    }
    m_error = QSqlError(QStringLiteral("QPSQL: ") + QCoreApplication::translate("QPSQLResult", what), text,
                        QSqlError::StatementError, code);
}
