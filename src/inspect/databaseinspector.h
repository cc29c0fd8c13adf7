#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

class AdapterProvider;
class ConnectionManager;
class DatabaseAdapter;
struct QueryResult;

// The read-only view into an open database behind a saved connection. Every
// member finds the connection's open adapter, runs catalogue and statistics SQL
// written for its driver synchronously on that adapter's own session (never on
// a query run's clone, so a SET search_path or USE run in the workspace is not
// seen here), and hands back plain records. Failed statements are reported to
// nobody: the keys they feed are left out or invalid (undefined in QML).
//
// Driver families by exact Qt key: QPSQL "postgres", QMYSQL and QMARIADB
// "mysql", QSQLITE "sqlite", QIBASE "firebird"; any other key stands for
// itself.
//
// Records:
//   DatabaseOverview  {driver, version, databaseName, size, tableCount,
//                      viewCount, indexCount, triggerCount, functionCount,
//                      activeConnections, encoding, collation, filePath}, the
//                      keys each family has; other drivers: {driver} alone
//   ConnectionContext {database, schema} (schema: PostgreSQL and Oracle)
//   ForeignKeyLink    {fromSchema, fromTable, toSchema, toTable, fromColumn,
//                      toColumn}, one per column pair of a key; toColumn is
//                      null where a SQLite key names no parent column
//   ExplainResult     see explainplan.h
class DatabaseInspector : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // An explain started by startExplain has not answered yet.
    Q_PROPERTY(bool explaining READ explaining NOTIFY explainingChanged)

public:
    // The manager is not owned and must outlive the inspector; its adapters
    // are reached through its AdapterProvider face.
    explicit DatabaseInspector(ConnectionManager *connections, QObject *parent = nullptr);
    // Adapters from any provider (the schema comparison then has no cached
    // schemas to compare).
    explicit DatabaseInspector(AdapterProvider *adapters, QObject *parent = nullptr);
    // Explains still under way are cancelled on their servers and waited
    // for a grace period, then left to the process's end.
    ~DatabaseInspector() override;

    bool loading() const { return m_loading; }
    bool explaining() const { return m_explaining; }

    // The overview: emits loadingChanged (true), loadingChanged (false) and
    // resultReady before returning, or only errorOccurred("Not connected").
    Q_INVOKABLE void inspect(const QString &connectionName);
    Q_INVOKABLE QVariantList foreignKeys(const QString &connectionName);
    // Statistics of one table (TableStats, keys by driver; see the .cpp). With
    // a schema (PostgreSQL schema, MySQL database) that relation is read;
    // without one PostgreSQL follows the search path, else the first
    // non-system schema by name, MySQL reads DATABASE(); SQLite reads its main
    // database either way. Names are bound or quoted, never spliced.
    Q_INVOKABLE QVariantMap tableStats(const QString &connectionName, const QString &tableName,
                                       const QString &schema = QString());
    // The CREATE statement: the server's own (MySQL, SQLite), else assembled
    // from the catalogue with every name quoted; "" when the table is unknown.
    Q_INVOKABLE QString tableDdl(const QString &connectionName, const QString &tableName,
                                 const QString &schema = QString());
    // One statement's plan. With `analyze` a PostgreSQL statement really runs,
    // inside a transaction that is always rolled back. With `readOnly` (the
    // connection's safety profile is read-only) the plan is made in the
    // server's read-only mode: a read-only transaction on PostgreSQL, MySQL
    // and MariaDB, query_only on SQLite.
    Q_INVOKABLE QVariantMap explain(const QString &connectionName, const QString &sql, bool analyze = false,
                                    bool readOnly = false);
    // The same on the thread pool, on a connection of the worker's own cloned
    // from the saved connection's, so that the window keeps drawing while a
    // statement runs under ANALYZE: explainFinished carries the answer (a
    // refusal too, after this returns). A newer start supersedes the one
    // running, which is cancelled and never answers.
    Q_INVOKABLE void startExplain(const QString &connectionName, const QString &sql, bool analyze = false,
                                  bool readOnly = false);
    // Stops the explain running: on PostgreSQL a cancel request on its
    // session ends the statement on the server. It answers "Explain
    // cancelled.".
    Q_INVOKABLE void cancelExplain();
    // SchemaDiff::compare of A's live schema (left) with B's (right), both read
    // afresh; {} unless both connections are open. A side whose session does
    // not answer (the server ended it) is no empty schema: the answer is then
    // {error, unreadable: [its names]}, and each such connection is taken
    // down as lost, so that it can be reopened. The error names each such
    // side with the server's reason.
    Q_INVOKABLE QVariantMap schemaDiff(const QString &connA, const QString &connB);
    Q_INVOKABLE QVariantMap currentContext(const QString &connectionName);
    // DatabaseMetrics: one sample of the server's counters, {} when the
    // connection is not open. A counter that could not be read is left out,
    // never reported as 0.
    Q_INVOKABLE QVariantMap metrics(const QString &connectionName);

    // A byte count as text in powers of 1024: "—" below 0, "1023 B",
    // "1.5 KB", "1.0 MB", "1.00 GB"; always "." and no grouping.
    static QString formatBytes(qint64 bytes);

    // One TableColumnStats entry {column, distinct, nullFrac, avgWidth,
    // correlation} from a pg_stats row (attname, n_distinct, null_frac,
    // avg_width, correlation); every value a text.
    static QVariantMap columnStats(const QVariantList &row);

signals:
    void loadingChanged();
    void resultReady(const QVariantMap &info);
    void errorOccurred(const QString &message);
    void explainingChanged();
    void explainFinished(const QVariantMap &result);

private:
    // The adapter registered under the name when it is open, else null.
    DatabaseAdapter *openAdapter(const QString &connectionName) const;
    void setLoading(bool loading);

    QVariantMap inspectPostgres(DatabaseAdapter *adapter) const;
    QVariantMap inspectMysql(DatabaseAdapter *adapter) const;
    QVariantMap inspectSqlite(DatabaseAdapter *adapter) const;
    QVariantMap inspectFirebird(DatabaseAdapter *adapter) const;

    QVariantMap tableStatsPostgres(DatabaseAdapter *adapter, const QString &table, const QString &schema) const;
    QVariantMap tableStatsMysql(DatabaseAdapter *adapter, const QString &table, const QString &schema) const;
    QVariantMap tableStatsSqlite(DatabaseAdapter *adapter, const QString &table) const;
    QString tableDdlCatalogue(DatabaseAdapter *adapter, const QString &table, const QString &schema) const;

    // The schema holding a PostgreSQL table (see tableStats); "" when none.
    static QString postgresSchemaOf(DatabaseAdapter *adapter, const QString &table, const QString &schema);

    QVariantMap metricsPostgres(DatabaseAdapter *adapter) const;
    QVariantMap metricsMysql(DatabaseAdapter *adapter) const;
    QVariantMap metricsSqlite(DatabaseAdapter *adapter) const;

    // One statement on the session the plan is made on.
    using Exec = std::function<QueryResult(const QString &sql)>;
    struct ExplainRun;
    // Why `text` is not explained on the adapter, or an empty map.
    static QVariantMap explainCheck(DatabaseAdapter *adapter, const QString &text);
    static QVariantMap explainWith(const QString &driver, const Exec &exec, const QString &text, bool analyze,
                                   bool readOnly);
    static QVariantMap explainPostgres(const Exec &exec, const QString &sql, bool analyze, bool readOnly);
    static QVariantMap explainMysql(const Exec &exec, const QString &sql, bool readOnly);
    static QVariantMap explainSqlite(const Exec &exec, const QString &sql, bool readOnly);
    void landExplain(quint64 generation, const QVariantMap &plan);
    // Asks the run's worker and its server to stop.
    static void stopExplain(ExplainRun &run);
    void setExplaining(bool explaining);

    // One ForeignKeyLink per row of `answer`, from the six given positions
    // (0-based) in the order fromSchema, fromTable, toSchema, toTable,
    // fromColumn, toColumn.
    static void appendForeignKeyRows(QVariantList &links, const QueryResult &answer, const int (&positions)[6]);
    // The first value of the first row; invalid when there is none.
    static QVariant firstValue(const QueryResult &answer);
    // Column `index` (0-based) of the first row; invalid when missing.
    static QVariant column(const QueryResult &answer, int index);

    AdapterProvider *m_adapters;
    ConnectionManager *m_connections;
    bool m_loading = false;
    bool m_explaining = false;
    quint64 m_explainGeneration = 0;
    std::shared_ptr<ExplainRun> m_explainRun;
    // Every explain whose worker has not answered: the one running and any
    // it superseded that its server has not yet stopped.
    std::vector<std::shared_ptr<ExplainRun>> m_explainsUnderWay;
};
