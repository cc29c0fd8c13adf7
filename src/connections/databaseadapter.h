#pragma once

#include "connectionparams.h"
#include "queryresult.h"

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

// One connection to one database server or SQLite file. The connection manager
// makes one per opened saved connection; the query executor clones its Qt SQL
// connection by name on a worker thread, everything else uses it synchronously
// on the thread that created it.
//
// Catalogue records are maps:
//   ColumnInfo        {name, type (Qt meta-type name of the values)}
//   ColumnDescription {name, type, pk, nullable, fk (always false)}
//   TableDescription  {name, type ("table" or "view"), columns}
//   SchemaDescription {name, tables}
class DatabaseAdapter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual bool open(const ConnectionParams &params) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // One statement text; at most 1000 rows are kept and `truncated` tells
    // whether there were more.
    virtual QueryResult execute(const QString &sql) = 0;
    virtual QString driverName() const = 0;
    virtual QString name() const = 0;
    virtual QString sqlConnectionName() const = 0;
    virtual QStringList tables() const = 0;
    virtual QVariantList columns(const QString &table) const = 0;
    virtual QStringList primaryKeys(const QString &table) const = 0;
    virtual QVariantList schema() const = 0;
    virtual QVariantList schemas() const = 0;
    // What schema() answers, as a call that may run on any thread: it reads
    // on a connection of its own, since the adapter's belongs to the adapter's
    // thread. Empty where the adapter has no such read.
    virtual std::function<QVariantList()> schemaReader() const { return {}; }

    // The schema (PostgreSQL) or database (MySQL family) selected right after
    // opening; connections cloned from sqlConnectionName() run
    // defaultSchemaStatement() themselves, since a clone does not inherit it.
    virtual QString defaultSchema() const { return QString(); }

    // A catalogue read: the values are bound to the statement's `?`
    // placeholders, every row is read (no row cap) and the rows are read
    // forward only. Runs on the Qt SQL connection named sqlConnectionName(),
    // so it needs the calling thread to be the adapter's.
    virtual QueryResult read(const QString &sql, const QVariantList &values = {}) const;

    // The MySQL family of driver keys: exactly "QMYSQL" or "QMARIADB".
    static bool isMySqlFamily(const QString &driver);
    // `name` quoted as an identifier of the driver's dialect: backticks for the
    // MySQL family, double quotes otherwise, the quote character doubled inside.
    static QString quoteIdentifier(const QString &driver, const QString &name);
    // The statement that selects a default schema for the driver, or an empty
    // text when the driver has none or the schema is empty:
    // SET search_path TO "a""b" (QPSQL), USE `a``b` (QMYSQL, QMARIADB).
    static QString defaultSchemaStatement(const QString &driver, const QString &schema);
    // The statement that puts a session in the server's own read-only mode
    // for the rest of its life, or an empty text for a driver without one:
    // SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY (QPSQL),
    // SET SESSION TRANSACTION READ ONLY (QMYSQL, QMARIADB),
    // PRAGMA query_only = ON (QSQLITE).
    static QString readOnlySessionStatement(const QString &driver);

protected:
    // Runs one statement on `db`: with values it is prepared and they are
    // bound in order. keepRows < 0 reads every row; otherwise one row more than
    // keepRows is read and dropped again, marking the result truncated.
    // Failures come back in the result, never as exceptions.
    static QueryResult runStatement(const QSqlDatabase &db, const QString &sql,
                                    const QVariantList &values, int keepRows,
                                    bool forwardOnly);

signals:
    void opened(const QString &name);
    void closed(const QString &name);
    void errorOccurred(const QString &message);
};
