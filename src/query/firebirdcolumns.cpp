/*
 * Asks the Firebird client library for a statement's result columns and derives from them how
 * values have to be read. describeRead() only prepares a statement and hands it to describe(),
 * which has the library fill an XSQLDA that ofDescriptor() copies into plain structs. Those
 * structs then drive the rest: wrapping a statement so that scaled numbers arrive as text,
 * recognising text BLOBs and trimming padded CHAR values. A failed description gives an empty list
 * and no error text.
 */
#include "firebirdcolumns.h"

#include "sqlstatements.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlResult>
#include <QStringList>

#include <ibase.h>

#include <vector>

namespace {

QString text(const ISC_SCHAR *chars, ISC_SHORT length)
{
    // The descriptor's names are fixed arrays with a separate length and no promised terminator.
    // The bound keeps the read inside the array.
    return QString::fromUtf8(chars, qBound(qsizetype(0), qsizetype(length), qsizetype(31)));
}

bool readsRows(const QString &statement)
{
    const QList<SqlStatement> lexed = lexSqlStatements(statement, QStringLiteral("QIBASE"));
    if (lexed.size() != 1)
        return false;
    const QString code = lexed.first().code.trimmed();
    qsizetype end = 0;
    // The first word ends at the first character that is not a letter, digit or underscore, so
    // "SELECT*" counts as SELECT while "WITHIN" does not count as WITH.
    while (end < code.size() && (code[end].isLetterOrNumber() || code[end] == QLatin1Char('_')))
        ++end;
    const QStringView word = QStringView(code).left(end);
    return word.compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0
        || word.compare(QLatin1String("WITH"), Qt::CaseInsensitive) == 0;
}

QString quotedName(QString name)
{
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

} // namespace

QList<FirebirdColumns::Column> FirebirdColumns::describe(const QSqlQuery &query)
{
    if (!query.driver() || query.driver()->dbmsType() != QSqlDriver::Interbase)
        return {};
    // The driver hands out its isc_stmt_handle, an unsigned int.
    const QVariant handle = query.result() ? query.result()->handle() : QVariant();
    if (handle.metaType().id() != QMetaType::UInt || handle.toUInt() == 0)
        return {};
    isc_stmt_handle stmt = handle.toUInt();
    ISC_STATUS_ARRAY status;
    short allocated = 16;
    std::vector<char> buffer;
    XSQLDA *da = nullptr;
    // The first pass has room for 16 columns. For a result of 20 the library reports sqld = 20,
    // and the second pass allocates exactly that.
    for (int attempt = 0; attempt < 2; ++attempt) {
        buffer.assign(XSQLDA_LENGTH(allocated), 0);
        da = reinterpret_cast<XSQLDA *>(buffer.data());
        da->version = SQLDA_VERSION1;
        da->sqln = allocated;
        if (isc_dsql_describe(status, &stmt, SQLDA_VERSION1, da) != 0)
            return {};
        if (da->sqld <= da->sqln)
            break;
        allocated = da->sqld;
    }
    if (da->sqld > da->sqln)
        return {};
    return ofDescriptor(da);
}

QList<FirebirdColumns::Column> FirebirdColumns::ofDescriptor(const void *sqlda)
{
    const XSQLDA *da = static_cast<const XSQLDA *>(sqlda);
    QList<Column> columns;
    columns.reserve(da->sqld);
    for (int i = 0; i < da->sqld; ++i) {
        const XSQLVAR &var = da->sqlvar[i];
        Column column;
        // The lowest bit of sqltype says that the column can be NULL: SQL_LONG, 496, arrives as
        // 497 for such a column.
        column.type = var.sqltype & ~1;
        column.scale = var.sqlscale;
        column.subtype = var.sqlsubtype;
        column.length = var.sqllen;
        column.name = text(var.aliasname, var.aliasname_length);
        column.table = text(var.relname, var.relname_length);
        column.column = text(var.sqlname, var.sqlname_length);
        columns.append(column);
    }
    return columns;
}

QList<FirebirdColumns::Column> FirebirdColumns::describeRead(const QSqlDatabase &db, const QString &statement)
{
    if (db.driverName() != QLatin1String("QIBASE") || !readsRows(statement))
        return {};
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(statement))
        return {};
    return describe(query);
}

QString FirebirdColumns::exactNumbers(const QString &statement, const QList<Column> &columns, QList<int> *exact)
{
    exact->clear();
    QStringList outer;
    QStringList inner;
    for (int i = 0; i < columns.size(); ++i) {
        const Column &c = columns.at(i);
        // The derived table's columns are renamed by position, so duplicate or missing names in
        // the statement do no harm. For ID and a scaled PRICE the outer list is C1 AS "ID",
        // CAST(C2 AS VARCHAR(24)) AS "PRICE", and `exact` gets 1, the zero-based place.
        const QString name = QStringLiteral("C%1").arg(i + 1);
        inner << name;
        const bool scaled = c.scale < 0 && (c.type == SQL_SHORT || c.type == SQL_LONG || c.type == SQL_INT64);
        // 19 digits, a sign and a point at most.
        QString value = scaled ? QStringLiteral("CAST(%1 AS VARCHAR(24))").arg(name) : name;
        if (!c.name.isEmpty())
            value += QStringLiteral(" AS ") + quotedName(c.name);
        outer << value;
        if (scaled)
            exact->append(i);
    }
    if (exact->isEmpty())
        return {};
    // The line breaks keep a trailing "--" comment of the statement in its own line.
    return QStringLiteral("SELECT ") + outer.join(QStringLiteral(", ")) + QStringLiteral(" FROM (\n") + statement
        + QStringLiteral("\n) AS VORLA_EXACT (") + inner.join(QStringLiteral(", ")) + QLatin1Char(')');
}

bool FirebirdColumns::isTextBlob(const Column &column)
{
    return column.type == SQL_BLOB && column.subtype == 1;
}

int FirebirdColumns::padsTo(const Column &column)
{
    if (column.type != SQL_TEXT)
        return 0;
    // The low byte of a text's subtype is its character set: 3 UNICODE_FSS, 4 UTF8.
    const int charset = column.subtype & 0xff;
    // A UTF8 CHAR(10) has a length of 40 bytes, and 40 / 4 = 10 characters. Other character sets
    // count as one byte here and give 0, for nothing to trim.
    const int bytes = charset == 4 ? 4 : charset == 3 ? 3 : 1;
    return bytes > 1 ? column.length / bytes : 0;
}

QString FirebirdColumns::unpadded(QString text, int chars)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is two QChars but one character to the server, so it counts once.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        ++count;
    }
    // For a UTF8 CHAR(4) holding "ab" the driver's text has 2 letters and 14 blanks; the count
    // falls from 16 to 4, leaving "ab" and two blanks. The loop stops at anything but a blank, so
    // content is not cut.
    while (count > chars && text.endsWith(QLatin1Char(' '))) {
        text.chop(1);
        --count;
    }
    return text;
}
