#pragma once

#include "queryresult.h"
#include "resultmodel.h"
#include "resulttask.h"
#include "sqltext.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFutureWatcher>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <atomic>
#include <memory>

class AdapterProvider;
class LogManager;
class ServerWait;
class StatementCanceller;

// Runs the SQL of an editor tab against an open connection, one run at a time
// for the whole program, on Qt's global thread pool: the worker clones the
// connection by name, runs the text's statements on forward-only queries with
// a row cap (PostgreSQL's rows read on the clone's libpq session by
// PgRowReader, SQLite's on its SQLite connection by SqliteRowReader,
// MySQL/MariaDB's streamed on Connector/C by MysqlRowReader, the other
// drivers' through Qt SQL), and hands the outcome back
// on the GUI thread to the tab's
// ResultModel, the activity log ("QUERY") and the signals.
//
// A run that leaves a transaction open is rolled back and fails: the clone
// goes away with the run, so nothing it began could be finished later.
//
// Stop asks the server to cancel the statement that runs (StatementCanceller)
// as well as raising the flag the worker reads between statements and rows;
// a run the server cancelled reports executionCancelled instead of an error,
// and a statement that ended before the cancel arrived keeps its own outcome.
// The executor's end (the program quitting) stops a run in flight the same
// way and waits for its worker.
class QueryExecutor : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    // The writing of a full export's file, on the thread pool once its rows
    // are in.
    Q_PROPERTY(ResultTask *fullExportTask READ fullExportTask CONSTANT)

public:
    // Rows kept when the row limit is 0 or less.
    static constexpr int SafetyCeiling = 500000;
    // A run's row limit when the caller gives none: rowLimit().
    static constexpr int kOwnRowLimit = -2;
    // How one run goes, given with it: nothing of a run is read from state
    // that another caller may have written meanwhile.
    struct Options
    {
        // The server holds the run read-only (see execute()).
        bool readOnly = false;
        // The run's row cap (0 or less: SafetyCeiling); kOwnRowLimit for
        // rowLimit().
        int rowLimit = kOwnRowLimit;
    };

    QueryExecutor(AdapterProvider *provider, LogManager *log, QObject *parent = nullptr);
    ~QueryExecutor() override;

    // True from an accepted execute() until its finish handler is about to
    // report executionFinished.
    bool running() const { return m_running; }
    // The row cap of a run that gives none: the program keeps it at the
    // row-limit setting.
    int rowLimit() const { return m_rowLimit; }
    // The statement (from 0) of the text sent that the last failed run
    // stopped at, as its executionError is emitted; -1 when the failure
    // came before any statement or the run did not fail in one.
    Q_INVOKABLE int failedStatement() const { return m_failedStatement; }
    void setRowLimit(int limit);
    // The bytes that the rows of one result may hold, whatever the row limit:
    // the fetch stops before the values read so far would pass it.
    qint64 resultByteBudget() const { return m_resultByteBudget; }
    void setResultByteBudget(qint64 bytes) { m_resultByteBudget = bytes; }
    // PostgreSQL, SQLite and MySQL/MariaDB rows are read on the session's
    // own libpq, SQLite or Connector/C connection directly; true reads them through Qt SQL's driver
    // instead, so that a test can hold the two side by side.
    void setQtSqlRows(bool on) { m_qtSqlRows = on; }
    void setQtSqlForPostgres(bool on) { setQtSqlRows(on); }
    // The smaller of 2 GiB and a quarter of the machine's memory.
    static qint64 defaultResultByteBudget();

    // Runs `sql` for the tab `tabId`, whose model takes the result. Ignored when the text is
    // only white space or a run is in flight; without an open adapter for the
    // connection only executionError("No active connection: <name>").
    // A read-only run (its connection's safety profile is read-only) puts
    // the worker's session in the server's own read-only mode before the
    // first statement (PostgreSQL, MySQL, MariaDB, SQLite; other drivers have
    // none), so that a function called from a SELECT cannot write either; a
    // write the server refuses fails the run with the statement guard's
    // read-only message and the server's text in brackets. Other runs send nothing extra.
    // `options`: "readOnly" (bool) and "rowLimit" (int), as in Options: the
    // row cap, so that a caller that wrote a LIMIT clause into the text caps
    // the rows by the same number.
    Q_INVOKABLE void execute(int tabId, const QString &connectionName, const QString &sql,
                             const QVariantMap &options = QVariantMap());
    // The same for a text lexed already (a run's SqlText): its statements
    // are the ones the worker runs, unless the text was lexed in another
    // dialect than the session's.
    void run(int tabId, const QString &connectionName, const SqlText &text, const Options &options);
    // Runs the one statement of an in-place cell edit in a transaction and
    // commits it only when it changed exactly one row. The tab's result is
    // left alone: no model is cleared or filled, no resultsReady.
    // `readBack`, when given, is a SELECT of the edited cell alone: once the
    // edit has committed it is read back through the same row reader as a
    // result, so that what the grid shows is what the server stored (a
    // number typed in another notation, a value the column rounded).
    Q_INVOKABLE void executeEdit(const QString &connectionName, const QString &sql,
                                 const QString &readBack = QString());
    // Writes the value the last successful edit read back into the source
    // row and column of `model` and returns true; false, touching nothing,
    // when the edit read none back (none asked, no row, or the read failed).
    Q_INVOKABLE bool applyEditReadBack(ResultModel *model, int sourceRow, int column) const;
    // The screens' one question about a text's statements: the statements
    // as the worker will run them, read as the run reads its text (SqlText)
    // in the dialect of the connection's open session (generic rules without
    // one).
    Q_INVOKABLE QStringList splitStatements(const QString &sql, const QString &connectionName = QString()) const;
    // The driver of the connection's open session, the dialect its texts
    // are read in; empty for none (a closed or unknown connection).
    QString openDriver(const QString &connectionName) const;
    // Asks the server to cancel the run's statement, off the GUI thread, and
    // stops the worker before the next statement or row. A statement that the
    // cancel no longer reaches keeps its outcome: an UPDATE that committed
    // first is reported as done. Nothing happens without a run.
    Q_INVOKABLE void cancel();
    // The tab's model, made on first use and owned by the executor; any int
    // is a tab id, -1 included.
    Q_INVOKABLE ResultModel *tabResultModel(int tabId);
    Q_INVOKABLE void closeTab(int tabId);
    // Runs the tab's last successful text with columns again without the row
    // limit (up to SafetyCeiling rows; a trailing "LIMIT n /* vorla:limit */"
    // of the run pipeline is dropped) on a clone of the kept connection, and
    // writes the result as `format` ("csv", "tsv", "json", "xlsx", "sql") to
    // the file. Independent of execute(): no model, log or Live Share change.
    // False, with no signal, while an export runs, when the tab has no kept
    // text, or when the kept connection is not open. A text that may write is
    // not run again: true, then exportError.
    Q_INVOKABLE bool exportFull(int tabId, const QString &format, const QUrl &fileUrl,
                                const QString &tableName, const QString &driver);
    // Stops the full export in progress, its run or the writing of its file:
    // no file is written and an old one stays whole; exportCancelled follows.
    Q_INVOKABLE void cancelExportFull();
    ResultTask *fullExportTask() { return &m_exportWriter; }
    Q_INVOKABLE QString formatDuration(qlonglong ms) const { return durationText(ms); }

    // "1 h 0 m 5 s 0 ms"; negative durations count as 0.
    static QString durationText(qint64 ms);
    // The log message of a successful run, such as
    // "2 rows retrieved in 14 ms (execution: 9 ms, fetching: 5 ms)".
    static QString executionSummary(const QueryResult &result);

    // Called with every tab model as it is made (and with those that exist
    // when it is installed): the QML layer keeps its engines from owning them.
    using ModelHook = void (*)(QObject *);
    void setModelHook(ModelHook hook);

signals:
    void runningChanged();
    void executionStarted(const QString &connectionName, const QString &sql);
    // `rowCount` is that of the result shown: 0 for a failed or cancelled run,
    // whatever it read before it ended.
    void executionFinished(bool success, qlonglong elapsedMs, int rowCount, int rowsAffected);
    // `sent` is false when none of the run's statements reached the server
    // (a refused start, a worker session that could not be opened or
    // readied): only then can sending the text again not repeat anything.
    void executionError(const QString &message, bool sent);
    // The run stopped on request: the server cancelled its statement, or the
    // worker stopped between statements or rows; executionFinished (with
    // success false) follows.
    void executionCancelled();
    void schemaMayHaveChanged(const QString &connectionName);
    // The rows are the tab model's own store, shared, not copied.
    void resultsReady(const QStringList &columns, const CellStore &rows, bool truncated);
    // `success` is always true; `path` the local file written.
    void exportFinished(bool success, const QString &path, int rowCount, bool truncated);
    void exportError(const QString &message);
    void exportCancelled();

private:
    struct Task;
    // What a run hands back.
    struct Output
    {
        QueryResult result;
        int failedStatement = -1; // the statement (from 0) the run failed in
        bool sent = false; // a statement of the text went to the server
        CellStore readBack; // the edited cell as the server holds it, one row or none
    };
    struct Run
    {
        int tabId = -1;
        QString sql;        // exactly as given
        SqlText text;       // its one lexing
        QString connection;
        QString driver;     // the adapter's driver key when the run started
        QDateTime startedAt;
        bool edit = false;
        bool tabClosed = false; // the tab went away during the run
    };

    void start(int tabId, const QString &connectionName, const SqlText *lexed, const QString &sql, bool edit,
               bool readOnly, int rowLimit, const QString &readBack = QString());
    // The driver key of the connection's open adapter, or empty.
    void onQueryWatcherFinished();
    void onExportWatcherFinished();
    static Output runQuery(const Task &task);
    // runQuery on the pool, telling `wait` when it is done.
    static QFuture<Output> startOnPool(const Task &task, const std::shared_ptr<ServerWait> &wait);
    // Raises a task's flag and asks the server to stop its statement.
    static void askToStop(const std::shared_ptr<std::atomic_bool> &flag,
                          const std::shared_ptr<StatementCanceller> &canceller);

    AdapterProvider *m_provider;
    LogManager *m_log;
    QMap<int, ResultModel *> m_tabModels;
    QFutureWatcher<Output> m_queryWatcher;
    std::shared_ptr<std::atomic_bool> m_cancelFlag;
    std::shared_ptr<StatementCanceller> m_canceller; // the run's, made before it starts
    std::shared_ptr<ServerWait> m_serverWait;        // the run's task, which the end may leave
    int m_rowLimit = 1000;
    int m_failedStatement = -1;
    // The edited cell the last successful edit read back (see executeEdit).
    CellStore m_editReadBack;
    qint64 m_resultByteBudget = defaultResultByteBudget();
    bool m_qtSqlRows = false;
    bool m_running = false;
    Run m_run;
    QMap<int, QString> m_lastSqlByTab;
    QMap<int, QString> m_lastConnectionByTab;
    ModelHook m_modelHook = nullptr;

    QFutureWatcher<Output> m_exportWatcher;
    bool m_exportBusy = false;
    std::shared_ptr<std::atomic_bool> m_exportCancelFlag;
    std::shared_ptr<StatementCanceller> m_exportCanceller;
    std::shared_ptr<ServerWait> m_exportServerWait; // the export's statement, not its file
    QString m_exportFormat;
    QUrl m_exportFileUrl;
    QString m_exportTableName;
    QString m_exportDriver;
    ResultTask m_exportWriter;
    bool m_exportTruncated = false;
    int m_exportRows = 0;
};
