#pragma once

#include "databaseadapter.h"

#include <QSqlDatabase>
#include <QSqlRecord>

// The Qt SQL implementation of DatabaseAdapter: one registered Qt SQL
// connection per adapter, named with a fresh UUID.
//
// Catalogue reads never hand a table name to Qt's own metadata calls (QPSQL
// and QMYSQL splice it into SQL text unescaped): each table is read with a
// catalogue query that binds its name, and with "SELECT * ... WHERE 1=0" on the
// identifier quoted per dialect for the field types.
class QtSqlAdapter : public DatabaseAdapter
{
    Q_OBJECT

public:
    explicit QtSqlAdapter(QObject *parent = nullptr);
    ~QtSqlAdapter() override;

    bool open(const ConnectionParams &params) override;
    void close() override;
    bool isOpen() const override;
    QueryResult execute(const QString &sql) override;
    QString driverName() const override;
    QString name() const override;
    QString sqlConnectionName() const override;
    QStringList tables() const override;
    QVariantList columns(const QString &table) const override;
    QStringList primaryKeys(const QString &table) const override;
    QVariantList schema() const override;
    QVariantList schemas() const override;
    std::function<QVariantList()> schemaReader() const override;
    QString defaultSchema() const override;
    QueryResult read(const QString &sql, const QVariantList &values = {}) const override;

    // The connect options that open() sets, joined by ";": the connect timeout
    // and the TLS settings of QPSQL (values quoted for libpq) and of the MySQL
    // family; empty for every other driver.
    static QString connectOptions(const ConnectionParams &params);

    // Hands the adapter and its open Qt SQL connection over to `thread`, for
    // an adapter opened on another thread than the one that will use it.
    // Called on the adapter's own thread, which must not use it afterwards.
    void moveWithConnection(QThread *thread);

private:
    struct CatalogueColumn
    {
        QString name;
        bool nullable = true;
        int keyPosition = 0; // 1-based place in the primary key, 0 outside it
        QString declaredType; // as the server declares it, where the catalogue says
    };
    struct CatalogueTable
    {
        bool found = false;
        QString schema; // empty where the table is addressed unqualified
        QString table;
        QList<CatalogueColumn> columns;
    };

    QStringList relations(QSql::TableType type) const;
    CatalogueTable catalogue(const QString &table) const;
    QSqlRecord probe(const CatalogueTable &table) const;
    void describe(const QStringList &names, const QString &label, QVariantList &out) const;

    QSqlDatabase db;
    ConnectionParams params;
    QString connectionName;
};
