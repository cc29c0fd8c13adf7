#include "databaseadapter.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>


QueryResult DatabaseAdapter::read(const QString &sql, const QVariantList &values) const
{
    QSqlDatabase db = QSqlDatabase::database(sqlConnectionName(), false);
    return runStatement(db, sql, values, -1, true);
}

QueryResult DatabaseAdapter::runStatement(const QSqlDatabase &db, const QString &sql,
                                          const QVariantList &values, int keepRows,
                                          bool forwardOnly)
{
    QueryResult result;
    QElapsedTimer timer;
    timer.start();

    QSqlQuery query(db);
    query.setForwardOnly(forwardOnly);
    bool ok;
    if (values.isEmpty()) {
        ok = query.exec(sql);
    } else {
        ok = query.prepare(sql);
        if (ok) {
            for (const QVariant &value : values)
                query.addBindValue(value);
            ok = query.exec();
        }
    }

    if (!ok) {
        result.error = query.lastError().text().trimmed();
        if (result.error.isEmpty()) {
            result.error = db.isOpen()
                ? QStringLiteral("Query failed with no error message from the database driver.")
                : QStringLiteral("The database connection is not open.");
        }
        result.elapsedMs = timer.elapsed();
        return result;
    }

    const QSqlRecord record = query.record();
    const int columnCount = record.count();
    for (int i = 0; i < columnCount; ++i)
        result.columns << record.fieldName(i);

    if (query.isSelect()) {
        // One row beyond what is kept tells whether there were more.
        const qsizetype readLimit = keepRows < 0 ? -1 : qsizetype(keepRows) + 1;
        while ((readLimit < 0 || result.rows.size() < readLimit) && query.next()) {
            QVariantList row;
            row.reserve(columnCount);
            for (int i = 0; i < columnCount; ++i)
                row << query.value(i);
            result.rows << row;
        }
        if (keepRows >= 0 && result.rows.size() > keepRows) {
            result.rows.removeLast();
            result.truncated = true;
        }
    }

    result.rowsAffected = query.numRowsAffected();
    result.elapsedMs = timer.elapsed();
    result.success = true;
    return result;
}

bool DatabaseAdapter::isMySqlFamily(const QString &driver)
{
    return driver == QLatin1String("QMYSQL") || driver == QLatin1String("QMARIADB");
}

QString DatabaseAdapter::quoteIdentifier(const QString &driver, const QString &name)
{
    const QChar quote = isMySqlFamily(driver) ? QLatin1Char('`') : QLatin1Char('"');
    QString inner = name;
    inner.replace(quote, QString(2, quote));
    return quote + inner + quote;
}

QString DatabaseAdapter::defaultSchemaStatement(const QString &driver, const QString &schema)
{
    if (schema.isEmpty())
        return QString();
    if (driver == QLatin1String("QPSQL"))
        return QStringLiteral("SET search_path TO ") + quoteIdentifier(driver, schema);
    if (isMySqlFamily(driver))
        return QStringLiteral("USE ") + quoteIdentifier(driver, schema);
    return QString();
}

QString DatabaseAdapter::readOnlySessionStatement(const QString &driver)
{
    if (driver == QLatin1String("QPSQL"))
        return QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY");
    if (isMySqlFamily(driver))
        return QStringLiteral("SET SESSION TRANSACTION READ ONLY");
    if (driver == QLatin1String("QSQLITE"))
        return QStringLiteral("PRAGMA query_only = ON");
    return QString();
}
