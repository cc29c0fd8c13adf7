#include "queryexecutor.h"

#include "adapterprovider.h"
#include "columnorigins.h"
#include "databaseadapter.h"
#include "exactnumber.h"
#include "firebirdcolumns.h"
#include "firebirdrowreader.h"
#include "logmanager.h"
#include "localpath.h"
#include "mysqlrowreader.h"
#include "pgrowreader.h"
#include "releaselater.h"
#include "savefilewriter.h"
#include "serverwait.h"
#include "sqlitehandle.h"
#include "sqliterowreader.h"
#include "sqlstatements.h"
#include "statementcanceller.h"
#include "statementguard.h"
#include "workpool.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <QtConcurrent>

#include <libpq-fe.h>
#include <mysql.h>
#include <unistd.h>

#include <new>
#include <optional>
#include <vector>

#include <utility>

// What the pool task gets: copies only, and its own reference to the flag.
struct QueryExecutor::Task
{
    QString source;               // Qt SQL connection name of the adapter
    QStringList statements;       // the text's, as the run's one lexing gave them
    QString defaultSchemaStatement; // run on the clone before the text, untimed
    // Puts the clone in the server's read-only mode before anything else;
    // empty for a run that is not read-only or a driver without the mode.
    QString readOnlyStatement;
    bool readOnly = false;
    int rowLimit = 0;
    qint64 byteBudget = 0;
    bool edit = false;
    QString readBack;             // an edit's SELECT of the cell it wrote, or empty
    bool qtSqlRows = false;
    std::shared_ptr<std::atomic_bool> cancel;
    // Stops the statement on the server when the flag is raised.
    std::shared_ptr<StatementCanceller> canceller;
};

namespace {

const QString kCancelled = QStringLiteral("Query cancelled.");

void markCancelled(QueryResult &r)
{
    r.error = kCancelled;
    r.cancelled = true;
}

// A statement that failed after Stop with the server's answer to the
// cancel was cancelled; any other failure is the statement's own.
bool cancelledByServer(const QSqlError &error, const QString &driver, const std::atomic_bool &cancel)
{
    return cancel.load() && StatementCanceller::isCancelError(error, driver);
}


PGconn *pgConnection(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    // Qt registers the handle under the struct's own name.
    if (!handle.isValid()
        || (qstrcmp(handle.typeName(), "pg_conn*") != 0 && qstrcmp(handle.typeName(), "PGconn*") != 0))
        return nullptr;
    return *static_cast<PGconn *const *>(handle.constData());
}

// The MySQL/MariaDB connection under an open Qt SQL connection, or null.
MYSQL *mysqlConnection(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || (qstrcmp(handle.typeName(), "MYSQL*") != 0 && qstrcmp(handle.typeName(), "st_mysql*") != 0))
        return nullptr;
    return *static_cast<MYSQL *const *>(handle.constData());
}

QString errorText(const QSqlError &error)
{
    const QString text = error.text().trimmed();
    return text.isEmpty() ? QStringLiteral("Query failed with no error message from the database driver.")
                          : text;
}

// The server refused a write because the session is read-only: SQLSTATE
// 25006 on PostgreSQL, error 1792 on MySQL and MariaDB, SQLITE_READONLY.
bool refusedAsReadOnly(const QSqlError &error, const QString &driver)
{
    const QString code = error.nativeErrorCode();
    if (driver == QLatin1String("QPSQL"))
        return code == QLatin1String("25006");
    if (DatabaseAdapter::isMySqlFamily(driver))
        return code == QLatin1String("1792");
    if (driver == QLatin1String("QSQLITE")) {
        bool ok = false;
        const int value = code.toInt(&ok);
        return ok && (value & 0xff) == SQLITE_READONLY;
    }
    return false;
}

// The server's own sentence in a driver's text, without PostgreSQL's "ERROR:"
// and context lines, the SQLSTATE or the driver's own sentence that Qt
// appends ("QPSQL: Unable to get result"); empty when nothing is left.
QString serverWords(QString text)
{
    text = text.trimmed();
    const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'));
    if (lineEnd >= 0)
        text.truncate(lineEnd);
    static const QRegularExpression severity(QStringLiteral("^(?:ERROR|FATAL|PANIC):\\s*"));
    static const QRegularExpression driverSentence(QStringLiteral("\\s+Q(?:PSQL|MYSQL|MARIADB|SQLITE|ODBC|IBASE): [^\\n]*$"));
    static const QRegularExpression sqlState(QStringLiteral("\\s*\\([0-9A-Z]{5}\\)$"));
    text.remove(severity);
    text.remove(driverSentence);
    text.remove(sqlState);
    return text.trimmed();
}

QString serverSentence(const QSqlError &error)
{
    const QString text = serverWords(error.databaseText());
    return text.isEmpty() ? errorText(error) : text;
}

// The text a failed statement reports: in a read-only run a write the server
// refused reads as the profile's doing.
QString statementError(const QSqlError &error, const QString &driver, bool readOnly)
{
    if (readOnly && refusedAsReadOnly(error, driver))
        return StatementGuard::readOnlyMessage() + QStringLiteral(" (server: ") + serverSentence(error)
            + QLatin1Char(')');
    return errorText(error);
}

// Runs a statement of the worker's own on the clone; the query is gone when
// this returns, so the connection is free again.
bool runQuietly(const QSqlDatabase &db, const QString &sql, QVariant *firstValue = nullptr)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(sql))
        return false;
    if (firstValue)
        *firstValue = query.next() ? query.value(0) : QVariant();
    return true;
}

// Readies a freshly opened worker clone for a text and returns an empty
// text, or says why the clone must not be used. Every task that runs user
// text on a clone goes through here, so a read-only run stays read-only
// whatever it does with the rows.
QString prepareSession(QSqlDatabase &db, const QString &readOnlyStatement, const QString &defaultSchemaStatement)
{
    if (DatabaseAdapter::isMySqlFamily(db.driverName()) && db.connectOptions().contains(QLatin1String("CLIENT_SSL"))) {
        // As on the adapter: a TLS request the server ignored must not go on
        // in plain text.
        QSqlQuery cipher(db);
        cipher.setForwardOnly(true);
        if (!(cipher.exec(QStringLiteral("SHOW SESSION STATUS LIKE 'Ssl_cipher'")) && cipher.next()
              && !cipher.value(1).toString().isEmpty()))
            return QStringLiteral("Worker connection: TLS was requested but the connection is not encrypted.");
    }
    if (!readOnlyStatement.isEmpty()) {
        // Before anything else, and fails closed: a session that would not
        // go read-only runs nothing of the text.
        QSqlQuery readOnly(db);
        if (!readOnly.exec(readOnlyStatement))
            return QStringLiteral("Worker connection: the session could not be made read-only: ")
                + errorText(readOnly.lastError());
    }
    // The connection's default schema; a failure is ignored, as on the
    // adapter.
    if (!defaultSchemaStatement.isEmpty())
        runQuietly(db, defaultSchemaStatement);
    return QString();
}

// Stops a PostgreSQL statement whose rows are no longer wanted. Without it the
// driver's clean-up would read every remaining row of the result.
void cancelPgStatement(PGconn *connection)
{
    if (!connection)
        return;
    if (PGcancel *request = PQgetCancel(connection)) {
        char message[256];
        PQcancel(request, message, int(sizeof message));
        PQfreeCancel(request);
    }
}

bool transactionOpen(const QSqlDatabase &db, const QString &driver)
{
    if (PGconn *connection = pgConnection(db)) {
        const PGTransactionStatusType status = PQtransactionStatus(connection);
        return status == PQTRANS_INTRANS || status == PQTRANS_INERROR;
    }
    if (sqlite3 *handle = sqliteConnection(db))
        return sqlite3_get_autocommit(handle) == 0;
    // A session closed to end a cancelled run holds no transaction.
    if (DatabaseAdapter::isMySqlFamily(driver) && db.isOpen()) {
        QVariant inTransaction;
        return runQuietly(db, QStringLiteral("SELECT @@in_transaction"), &inTransaction)
            && inTransaction.toInt() != 0;
    }
    return false;
}

// Whether the server has ended the PostgreSQL session behind the Qt SQL
// connection `name` while it sat idle (pg_terminate_backend, a restart, an
// idle timeout): libpq only learns of it when it reads, so what arrived is
// read here, without waiting. The server's words, or an empty text while the
// session is alive, busy, or of another driver.
QString pgSessionEnded(const QString &name)
{
    PGconn *pg = pgConnection(QSqlDatabase::database(name, false));
    if (!pg)
        return QString();
    // A session in the middle of a command is another caller's to read.
    for (int i = 0; i < 4 && PQstatus(pg) == CONNECTION_OK && PQtransactionStatus(pg) != PQTRANS_ACTIVE; ++i) {
        if (!PQconsumeInput(pg))
            break;
        // Parses what came in (the server's notice of the end), then reads on
        // to the end of the stream.
        PQisBusy(pg);
    }
    if (PQstatus(pg) != CONNECTION_BAD)
        return QString();
    const QString text = QString::fromUtf8(PQerrorMessage(pg)).simplified();
    return text.isEmpty() ? QStringLiteral("the server closed the connection.") : text;
}

// Whether the server has ended the session of a worker clone whose run
// failed: libpq says so by itself; a MySQL or MariaDB session is asked (a
// round trip, on failed runs only).
bool sessionEnded(const QSqlDatabase &db)
{
    if (PGconn *pg = pgConnection(db))
        return PQstatus(pg) == CONNECTION_BAD;
    if (MYSQL *mysql = mysqlConnection(db))
        return mysql_ping(mysql) != 0;
    return false;
}

bool pgSessionIdle(PGconn *connection)
{
    return connection && PQtransactionStatus(connection) == PQTRANS_IDLE;
}

// How the worker reads one column's values. Under the high-precision policy
// QPSQL hands numeric, and the MySQL drivers hand DECIMAL, FLOAT and DOUBLE,
// as the server's text: the exact types keep it, the floating ones become
// the double the default policy gave. Firebird's NUMERIC and DECIMAL come as
// the server's text of a cast (FirebirdColumns).
enum class ColumnRead : char { AsIs, Exact, Double, Utf8, Padded };

bool wantsExactText(const QString &driver)
{
    return driver == QLatin1String("QPSQL") || DatabaseAdapter::isMySqlFamily(driver);
}

ColumnRead columnRead(const QSqlField &field, const QString &driver)
{
    if (field.metaType().id() != QMetaType::Double || !wantsExactText(driver))
        return ColumnRead::AsIs;
    // MYSQL_TYPE_FLOAT and MYSQL_TYPE_DOUBLE.
    if (DatabaseAdapter::isMySqlFamily(driver) && (field.typeID() == 4 || field.typeID() == 5))
        return ColumnRead::Double;
    return ColumnRead::Exact;
}

QVariant readValue(const QSqlQuery &query, int column, ColumnRead read, int chars = 0)
{
    QVariant value = query.value(column);
    if (read == ColumnRead::Utf8 && !value.isNull() && value.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(value.toByteArray());
    if (read == ColumnRead::Padded && !value.isNull() && value.typeId() == QMetaType::QString)
        return FirebirdColumns::unpadded(value.toString(), chars);
    if (read == ColumnRead::AsIs || value.isNull() || value.typeId() != QMetaType::QString)
        return value;
    if (read == ColumnRead::Double)
        return value.toString().toDouble();
    return ExactNumber::variant(value.toString());
}

// A statement's result read through Qt SQL, on a forward-only query: the
// reader of every driver without a reader of its own (and of the others too
// when a test compares the two). The same surface as PgRowReader.
class QtRowReader
{
public:
    explicit QtRowReader(QSqlDatabase &db)
        : m_db(db)
        , m_driver(db.driverName())
    {
    }

    bool exec(const QString &statement)
    {
        QList<int> exact;
        m_described.clear();
        QString exactText;
        if (m_driver == QLatin1String("QIBASE")) {
            m_described = FirebirdColumns::describeRead(m_db, statement);
            exactText = FirebirdColumns::exactNumbers(statement, m_described, &exact);
        }
        if (exactText.isEmpty() || !send(exactText)) {
            // What the derived table does not take (FOR UPDATE, WITH LOCK)
            // runs as it was written.
            exact.clear();
            if (!send(statement))
                return false;
        }
        const QSqlRecord record = m_query->record();
        const QList<FirebirdColumns::Column> sent = FirebirdColumns::describe(*m_query);
        m_reads.assign(size_t(record.count()), ColumnRead::AsIs);
        m_chars.assign(size_t(record.count()), 0);
        m_names.clear();
        for (int i = 0; i < record.count(); ++i) {
            m_names << record.fieldName(i);
            const FirebirdColumns::Column described = sent.value(i);
            m_chars[size_t(i)] = FirebirdColumns::padsTo(described);
            m_reads[size_t(i)] = exact.contains(i) ? ColumnRead::Exact
                : FirebirdColumns::isTextBlob(described) ? ColumnRead::Utf8
                : m_chars[size_t(i)] > 0 ? ColumnRead::Padded
                : columnRead(record.field(i), m_driver);
        }
        return true;
    }
    int columnCount() const { return int(m_reads.size()); }
    QStringList columnNames() const { return m_names; }
    // The origins of a Firebird statement run as a derived table are those
    // of the statement as written.
    ColumnOrigins origins() const
    {
        return m_described.isEmpty() ? ColumnOrigins::read(*m_query, columnCount())
                                     : ColumnOrigins::read(m_described, columnCount());
    }
    int rowsAffected() const { return m_query->numRowsAffected(); }
    bool next(CellStore &cells)
    {
        if (!m_query->next())
            return false;
        const int columns = columnCount();
        for (int i = 0; i < columns; ++i)
            cells.append(readValue(*m_query, i, m_reads[size_t(i)], m_chars[size_t(i)]));
        cells.endRow();
        return true;
    }
    void finish() { m_query->finish(); }
    // Nothing: the query's own clean-up would read the rest of the result,
    // which closing the connection spares.
    void abandon() {}
    QSqlError lastError() const { return m_query->lastError(); }

private:
    bool send(const QString &statement)
    {
        m_query = std::make_unique<QSqlQuery>(m_db);
        m_query->setForwardOnly(true);
        if (wantsExactText(m_driver))
            m_query->setNumericalPrecisionPolicy(QSql::HighPrecision);
        return m_query->exec(statement);
    }

    QSqlDatabase &m_db;
    QString m_driver;
    std::unique_ptr<QSqlQuery> m_query;
    std::vector<ColumnRead> m_reads;
    std::vector<int> m_chars; // Firebird CHAR(n): n
    QStringList m_names;
    QList<FirebirdColumns::Column> m_described;
};

// Where every row a worker fetches goes, for every driver: the row cap, the
// byte budget, the result's rows and the rows of resultsReady are kept here
// and nowhere else.
class RowSink
{
public:
    RowSink(QueryResult &r, qsizetype cap, qint64 byteBudget)
        : m_r(r)
        , m_cap(cap)
        , m_byteBudget(byteBudget)
    {
    }

    // A new result set replaces the one kept so far.
    void startResult(int columnCount)
    {
        m_r.cells = CellStore(columnCount);
        m_r.truncated = m_r.cutForMemory = false;
    }
    // Where a reader appends the rows.
    CellStore &cells() { return m_r.cells; }
    // The cap is reached: no further row is wanted.
    bool full() const { return m_r.cells.rowCount() >= m_cap; }
    // Keeps the row just appended, or takes it back (and marks the result as
    // cut) when it passes the byte budget, charged with what the cells hold;
    // the rows kept so far stay.
    bool keepLast()
    {
        if (m_r.cells.cellBytes() <= m_byteBudget)
            return true;
        m_r.cells.removeLastRow();
        m_r.cutForMemory = true;
        return false;
    }
    // The result is complete: the row read past the cap only said that
    // there were more.
    void endResult()
    {
        if (m_r.cutForMemory) {
            m_r.truncated = true;
        } else if (m_r.cells.rowCount() == m_cap) {
            m_r.cells.removeLastRow();
            m_r.truncated = true;
        }
        m_r.cells.squeeze();
    }

private:
    QueryResult &m_r;
    qsizetype m_cap;
    qint64 m_byteBudget;
};

enum class StatementEnd : char { Done, Cancelled, Failed };

// One statement of a run on `reader`, its rows through `sink`.
// What finishing a statement reported: only Firebird's reader commits there
// (each statement in a transaction of its own), and a commit can fail.
template <typename Reader>
QSqlError finishError(const Reader &)
{
    return QSqlError();
}
QSqlError finishError(const FirebirdRowReader &reader)
{
    return reader.lastError();
}

template <typename Reader>
StatementEnd runStatement(Reader &reader, QSqlDatabase &db, PGconn *pg, const QString &statement, bool readOnly,
                          const std::atomic_bool &cancel, RowSink &sink, QueryResult &r)
{
    const QString driver = db.driverName();
    // A cancel request ends the whole transaction block it lands in, so
    // inside one the rest of a result is read instead.
    const bool idleBefore = pgSessionIdle(pg);
    QElapsedTimer timer;
    timer.start();
    if (!reader.exec(statement)) {
        r.execMs += timer.elapsed();
        if (cancelledByServer(reader.lastError(), driver, cancel)) {
            markCancelled(r);
            return StatementEnd::Cancelled;
        }
        r.error = statementError(reader.lastError(), driver, readOnly);
        return StatementEnd::Failed;
    }
    r.execMs += timer.restart();

    const int columnCount = reader.columnCount();
    if (columnCount == 0) {
        const int affected = reader.rowsAffected();
        reader.finish();
        if (const QSqlError finished = finishError(reader); finished.isValid()) {
            r.error = statementError(finished, driver, readOnly);
            return StatementEnd::Failed;
        }
        if (affected > 0)
            r.rowsAffected += affected;
        return StatementEnd::Done;
    }

    r.columns = reader.columnNames();
    sink.startResult(columnCount);
    const ColumnOrigins origins = reader.origins();
    r.origins.clear();

    bool stoppedEarly = false;
    bool cancelled = false;
    for (;;) {
        if (sink.full()) {
            stoppedEarly = true;
            break;
        }
        if (cancel.load()) {
            stoppedEarly = cancelled = true;
            break;
        }
        if (!reader.next(sink.cells()))
            break;
        if (!sink.keepLast()) {
            stoppedEarly = true;
            break;
        }
    }
    // A result can fail part-way (a division by zero in the 50th row):
    // that is a failed statement, not a short result.
    const QSqlError fetchError = stoppedEarly ? QSqlError() : reader.lastError();
    if (stoppedEarly && idleBefore) {
        cancelPgStatement(pg);
        // A cancelled run is over: closing the session spares reading what
        // the server sent before the cancel arrived. (A truncated result
        // drains it, since the run goes on.)
        if (cancelled && pg) {
            reader.abandon();
            db.close();
        }
    } else if (cancelled && mysqlConnection(db)) {
        // The same for the rest of a MySQL/MariaDB result that streams.
        reader.abandon();
        db.close();
    } else if (cancelled && FirebirdRowReader::attachment(db)) {
        // What a stopped Firebird statement did so far is rolled back.
        reader.abandon();
    }
    QSqlError finished;
    if (db.isOpen()) {
        reader.finish();
        if (!cancelled && !fetchError.isValid())
            finished = finishError(reader);
    }
    r.fetchMs += timer.elapsed();

    if (cancelled || (fetchError.isValid() && cancelledByServer(fetchError, driver, cancel))) {
        markCancelled(r);
        return StatementEnd::Cancelled;
    }
    if (fetchError.isValid() || finished.isValid()) {
        r.error = statementError(fetchError.isValid() ? fetchError : finished, driver, readOnly);
        return StatementEnd::Failed;
    }
    r.origins = origins.resolve(db);
    sink.endResult();
    return StatementEnd::Done;
}

// The statements of a run, in order, into `r`; the rows of its result set
// into `r.cells`. PostgreSQL's, SQLite's and MySQL/MariaDB's rows are read
// on their own connections directly unless `qtSqlRows`.
void runStatements(QSqlDatabase &db, const QStringList &statements, qsizetype cap, qint64 byteBudget,
                   bool readOnly, bool qtSqlRows, const std::atomic_bool &cancel, QueryResult &r,
                   int &failedStatement)
{
    PGconn *pg = pgConnection(db);
    sqlite3 *lite = sqliteConnection(db);
    MYSQL *mysql = mysqlConnection(db);
    std::optional<PgRowReader> pgReader;
    std::optional<SqliteRowReader> sqliteReader;
    std::optional<MysqlRowReader> mysqlReader;
    std::optional<FirebirdRowReader> fbReader;
    std::optional<QtRowReader> qtReader;
    if (pg && !qtSqlRows)
        pgReader.emplace(pg);
    else if (lite && !qtSqlRows)
        sqliteReader.emplace(lite);
    else if (mysql && !qtSqlRows)
        mysqlReader.emplace(mysql);
    else if (FirebirdRowReader::attachment(db) && !qtSqlRows)
        fbReader.emplace(db);
    else
        qtReader.emplace(db);
    RowSink sink(r, cap, byteBudget);
    QElapsedTimer run;
    run.start();
    for (qsizetype i = 0; i < statements.size(); ++i) {
        const QString &statement = statements.at(i);
        if (cancel.load()) {
            markCancelled(r);
            r.elapsedMs = run.elapsed();
            return;
        }
        const StatementEnd end = pgReader ? runStatement(*pgReader, db, pg, statement, readOnly, cancel, sink, r)
            : sqliteReader                 ? runStatement(*sqliteReader, db, pg, statement, readOnly, cancel, sink, r)
            : mysqlReader                  ? runStatement(*mysqlReader, db, pg, statement, readOnly, cancel, sink, r)
            : fbReader                     ? runStatement(*fbReader, db, pg, statement, readOnly, cancel, sink, r)
                                           : runStatement(*qtReader, db, pg, statement, readOnly, cancel, sink, r);
        if (end != StatementEnd::Done) {
            if (end == StatementEnd::Failed)
                failedStatement = int(i);
            r.elapsedMs = run.elapsed();
            return;
        }
    }
    r.elapsedMs = run.elapsed();
    r.success = true;
}

// An in-place edit: one statement in a transaction that is committed only
// when it changed exactly one row.
void runEdit(QSqlDatabase &db, const QString &statement, const std::atomic_bool &cancel, QueryResult &r)
{
    QElapsedTimer run;
    run.start();
    if (cancel.load()) {
        markCancelled(r);
        return;
    }
    if (!db.transaction()) {
        r.error = errorText(db.lastError());
        r.elapsedMs = run.elapsed();
        return;
    }
    int affected = 0;
    {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        const bool ok = query.exec(statement);
        r.execMs = run.elapsed();
        if (!ok) {
            if (cancelledByServer(query.lastError(), db.driverName(), cancel))
                markCancelled(r);
            else
                r.error = errorText(query.lastError());
            query.finish();
            db.rollback();
            r.elapsedMs = run.elapsed();
            return;
        }
        affected = query.numRowsAffected();
    }
    if (affected == 0) {
        db.rollback();
        // The UPDATE also requires the value shown: the row was changed or
        // removed since it was read, or the result never showed it as stored.
        r.error = QStringLiteral("The edit was not saved: no row holds the key and the value shown (the row was "
                                 "changed or removed since the query ran, or the value shown is not exactly the "
                                 "stored one). Run the query again to see it as it is now.");
    } else if (affected != 1) {
        db.rollback();
        r.error = QStringLiteral("The edit was not saved: it matched %1 rows instead of one.").arg(affected);
    } else if (!db.commit()) {
        r.error = errorText(db.lastError());
        db.rollback();
    } else {
        r.rowsAffected = 1;
        r.success = true;
    }
    r.elapsedMs = run.elapsed();
}

// A run whose rows could not be held even within the budget (another part of
// the program took the memory) fails; nothing escapes the worker.
void fetchWithin(QSqlDatabase &db, const QStringList &statements, int rowLimit, qint64 byteBudget, bool readOnly,
                 bool qtSqlRows, const std::atomic_bool &cancel, QueryResult &r, int &failedStatement)
{
    const qsizetype cap = rowLimit > 0 ? qsizetype(rowLimit) + 1 : qsizetype(QueryExecutor::SafetyCeiling) + 1;
    try {
        runStatements(db, statements, cap, byteBudget, readOnly, qtSqlRows, cancel, r, failedStatement);
    } catch (const std::bad_alloc &) {
        r.cells = {};
        r.truncated = r.cutForMemory = false;
        r.success = false;
        r.error = QStringLiteral("The result did not fit in memory.");
    }
}

// The one cell a committed edit wrote, read as a result's cells are, so that
// it is held in the same form as the rest of its column. None when the read
// fails or finds other than one row: the edit stands all the same.
CellStore readCellBack(QSqlDatabase &db, const QString &select, bool qtSqlRows)
{
    const std::atomic_bool never{false};
    QueryResult back;
    int failed = -1;
    fetchWithin(db, {select}, 1, qint64(1) << 30, false, qtSqlRows, never, back, failed);
    if (!back.success || back.rowCount() != 1 || back.columns.size() != 1)
        return {};
    return back.cellStore();
}

} // namespace

qint64 QueryExecutor::defaultResultByteBudget()
{
    constexpr qint64 ceiling = qint64(2) << 30;
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0)
        return ceiling;
    return qMin(ceiling, qint64(pages) * pageSize / 4);
}

QueryExecutor::QueryExecutor(AdapterProvider *provider, LogManager *log, QObject *parent)
    : QObject(parent)
    , m_provider(provider)
    , m_log(log)
    , m_cancelFlag(std::make_shared<std::atomic_bool>(false))
    , m_exportCancelFlag(std::make_shared<std::atomic_bool>(false))
{
    connect(&m_queryWatcher, &QFutureWatcher<Output>::finished, this,
            &QueryExecutor::onQueryWatcherFinished);
    connect(&m_exportWatcher, &QFutureWatcher<Output>::finished, this,
            &QueryExecutor::onExportWatcherFinished);
    connect(&m_exportWriter, &ResultTask::finished, this, [this](const QVariant &written) {
        m_exportBusy = false;
        // True when written; otherwise the writer's message, which names the
        // file and the reason.
        if (written.userType() == QMetaType::Bool && written.toBool())
            emit exportFinished(true, localPath(m_exportFileUrl), m_exportRows, m_exportTruncated);
        else
            emit exportError(written.userType() == QMetaType::QString ? written.toString()
                                                                       : QStringLiteral("Could not write file."));
    });
    connect(&m_exportWriter, &ResultTask::cancelled, this, [this] {
        m_exportBusy = false;
        emit exportCancelled();
    });
}

QueryExecutor::~QueryExecutor()
{
    // The program is ending: a statement in flight would run on, on the
    // server, after the program has gone. It is cancelled there and its
    // worker (which closes the session) waited for, for a grace period: a
    // server that does not answer the cancel (hung, or behind a network that
    // drops packets) does not keep the program from ending, and the
    // process's exit takes its connection down. An export's file, once its
    // rows are in, is written to the end (the pool's last wait).
    // Both cancels go before either wait.
    const bool run = m_running;
    const bool exportRun = m_exportBusy && m_exportCanceller;
    if (run)
        askToStop(m_cancelFlag, m_canceller);
    if (exportRun)
        askToStop(m_exportCancelFlag, m_exportCanceller);
    const QDeadlineTimer grace(ServerWait::EndGraceMs);
    if (run && m_serverWait->waitOrLeave(grace))
        m_queryWatcher.waitForFinished();
    if (exportRun && m_exportServerWait->waitOrLeave(grace))
        m_exportWatcher.waitForFinished();
}

void QueryExecutor::askToStop(const std::shared_ptr<std::atomic_bool> &flag,
                              const std::shared_ptr<StatementCanceller> &canceller)
{
    flag->store(true);
    // From a thread of its own: a request to a server that does not answer
    // may itself wait.
    canceller->cancelInBackground(canceller);
}

QFuture<QueryExecutor::Output> QueryExecutor::startOnPool(const Task &task, const std::shared_ptr<ServerWait> &wait)
{
    return WorkPool::run([task, wait] {
        Output output = runQuery(task);
        wait->finish();
        return output;
    });
}

void QueryExecutor::setRowLimit(int limit)
{
    m_rowLimit = limit;
}

void QueryExecutor::execute(int tabId, const QString &connectionName, const QString &sql, const QVariantMap &options)
{
    const QVariant limit = options.value(QStringLiteral("rowLimit"));
    start(tabId, connectionName, nullptr, sql, false, options.value(QStringLiteral("readOnly")).toBool(),
          limit.isValid() ? limit.toInt() : m_rowLimit);
}

void QueryExecutor::run(int tabId, const QString &connectionName, const SqlText &text, const Options &options)
{
    start(tabId, connectionName, &text, text.text(), false, options.readOnly,
          options.rowLimit == kOwnRowLimit ? m_rowLimit : options.rowLimit);
}

void QueryExecutor::executeEdit(const QString &connectionName, const QString &sql, const QString &readBack)
{
    start(-1, connectionName, nullptr, sql, true, false, m_rowLimit, readBack);
}

bool QueryExecutor::applyEditReadBack(ResultModel *model, int sourceRow, int column) const
{
    if (!model || m_editReadBack.rowCount() != 1 || m_editReadBack.columnCount() < 1)
        return false;
    model->setSourceCellValue(sourceRow, column, m_editReadBack.value(0, 0));
    return true;
}

void QueryExecutor::start(int tabId, const QString &connectionName, const SqlText *lexed, const QString &sql, bool edit,
                          bool readOnly, int rowLimit, const QString &readBack)
{
    if (sql.trimmed().isEmpty() || m_running)
        return;
    m_failedStatement = -1;
    // A registered but closed adapter counts as none: a clone of it would
    // reconnect behind the interface's back.
    DatabaseAdapter *adapter = m_provider ? m_provider->adapter(connectionName) : nullptr;
    if (!adapter || !adapter->isOpen()) {
        emit executionError(QStringLiteral("No active connection: ") + connectionName, false);
        return;
    }
    // A PostgreSQL session the server ended while idle still counts as open
    // in Qt: it is taken down here, so that the failure reads as a lost
    // connection that a reconnect can mend. (A run on a clone of it would
    // succeed and leave the dead session in place.)
    if (const QString ended = pgSessionEnded(adapter->sqlConnectionName()); !ended.isEmpty()) {
        if (m_provider)
            m_provider->connectionLost(connectionName, ended);
        emit executionError(QStringLiteral("Connection lost: ") + ended, false);
        return;
    }
    const QString driver = adapter->driverName();
    // A text lexed for a session that was closed then (a run sent again
    // after a reconnect) is read again in this one's dialect.
    const SqlText text = lexed && lexed->driver() == driver ? *lexed : SqlText(sql, driver);
    if (edit && text.statements().size() != 1) {
        emit executionError(QStringLiteral("An edit runs one statement."), false);
        return;
    }

    Task task;
    task.source = adapter->sqlConnectionName();
    task.statements = text.statementTexts();
    task.defaultSchemaStatement = DatabaseAdapter::defaultSchemaStatement(driver, adapter->defaultSchema());
    task.readOnly = readOnly;
    if (readOnly)
        task.readOnlyStatement = DatabaseAdapter::readOnlySessionStatement(driver);
    task.rowLimit = rowLimit;
    task.byteBudget = m_resultByteBudget;
    task.edit = edit;
    if (edit)
        task.readBack = readBack;
    task.qtSqlRows = m_qtSqlRows;
    task.cancel = m_cancelFlag;
    m_canceller = std::make_shared<StatementCanceller>();
    task.canceller = m_canceller;

    m_cancelFlag->store(false);
    m_run = Run();
    m_run.tabId = tabId;
    m_run.sql = sql;
    m_run.text = text;
    m_run.connection = connectionName;
    m_run.driver = driver;
    m_run.startedAt = QDateTime::currentDateTime();
    m_run.edit = edit;
    m_running = true;

    if (!edit)
        tabResultModel(m_run.tabId)->clear();
    emit executionStarted(connectionName, sql);
    m_serverWait = std::make_shared<ServerWait>();
    m_queryWatcher.setFuture(startOnPool(task, m_serverWait));
    emit runningChanged();
}

QueryExecutor::Output QueryExecutor::runQuery(const Task &task)
{
    Output output;
    QueryResult &r = output.result;
    const QString cloneName = task.source + QStringLiteral("_qry_")
        + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        QSqlDatabase db = QSqlDatabase::cloneDatabase(task.source, cloneName);
        const QString driver = db.driverName();
        if (task.edit && DatabaseAdapter::isMySqlFamily(driver)) {
            // Count the rows an UPDATE matched, also those it left unchanged.
            const QString options = db.connectOptions();
            db.setConnectOptions(options.isEmpty() ? QStringLiteral("CLIENT_FOUND_ROWS")
                                                   : options + QStringLiteral(";CLIENT_FOUND_ROWS"));
        }
        if (!db.open()) {
            QString text = db.lastError().text().trimmed();
            if (text.isEmpty())
                text = QStringLiteral("The connection could not be opened.");
            r.error = QStringLiteral("Worker connection: ") + text;
        } else {
            if (task.canceller)
                task.canceller->attach(db, task.source);
            r.error = prepareSession(db, task.readOnlyStatement, task.defaultSchemaStatement);
            if (r.error.isEmpty()) {
                const QStringList &statements = task.statements;
                if (statements.isEmpty()) {
                    r.success = true;
                } else {
                    output.sent = true;
                    if (task.edit) {
                        runEdit(db, statements.first(), *task.cancel, r);
                        if (r.success && !task.readBack.isEmpty())
                            output.readBack = readCellBack(db, task.readBack, task.qtSqlRows);
                    } else
                        fetchWithin(db, statements, task.rowLimit, task.byteBudget, task.readOnly, task.qtSqlRows,
                                    *task.cancel, r, output.failedStatement);
                    // What follows is the worker's own: a late cancel
                    // must not stop it.
                    if (task.canceller)
                        task.canceller->detach();
                    // A failed run whose session the server ended: the
                    // connection is lost, whatever the error text says.
                    if (!r.success && sessionEnded(db))
                        r.connectionLost = true;
                    if (transactionOpen(db, driver)) {
                        runQuietly(db, QStringLiteral("ROLLBACK"));
                        if (r.success) {
                            r.success = false;
                            r.error = QStringLiteral(
                                "The transaction left open by this run was rolled back. "
                                "Finish it with COMMIT or ROLLBACK in the same run.");
                        }
                    }
                }
            }
            if (task.canceller)
                task.canceller->detach();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(cloneName);
    return output;
}

void QueryExecutor::onQueryWatcherFinished()
{
    Output output = m_queryWatcher.future().takeResult();
    QueryResult &r = output.result;
    // A handler below may start the next run; this one's state is taken now.
    const Run run = std::exchange(m_run, Run());
    if (run.edit)
        m_editReadBack = r.success ? std::move(output.readBack) : CellStore();
    if (r.connectionLost) {
        // Before anything is reported: a handler of the error may reconnect,
        // which does nothing for a connection that still counts as open. A
        // statement under way when the session ended is the server's doing,
        // said in its words; it is not sent again.
        if (!output.sent) {
            r.error = QStringLiteral("Connection lost: ") + r.error;
        } else {
            const QString words = serverWords(r.error);
            r.error = QStringLiteral("The server ended the session while the statement ran: ")
                + (words.isEmpty() ? r.error : words);
        }
        if (m_provider)
            m_provider->connectionLost(run.connection, r.error);
    }

    if (r.success && !run.edit) {
        if (!run.tabClosed) {
            tabResultModel(run.tabId)->setResult(r);
            if (!r.columns.isEmpty()) {
                m_lastSqlByTab.insert(run.tabId, run.sql);
                m_lastConnectionByTab.insert(run.tabId, run.connection);
            }
        }
        if (!r.columns.isEmpty())
            emit resultsReady(r.columns, r.cells, r.truncated);
    }
    // The rows a failed run read before it ended are not its result.
    const int rowCount = r.success ? int(r.rowCount()) : 0;
    if (!r.success)
        releaseLater(std::move(r.cells));

    QVariantMap detail{
        // A password set in the clear is not written to the log.
        {QStringLiteral("sql"), run.text.secrets().masked},
        {QStringLiteral("startedAt"), run.startedAt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))},
        {QStringLiteral("elapsedMs"), qlonglong(r.elapsedMs)},
        {QStringLiteral("execMs"), qlonglong(r.execMs)},
        {QStringLiteral("fetchMs"), qlonglong(r.fetchMs)},
    };
    if (r.success) {
        detail.insert(QStringLiteral("rowCount"), rowCount);
        detail.insert(QStringLiteral("rowsAffected"), r.rowsAffected);
        if (m_log)
            m_log->append(QStringLiteral("info"), QStringLiteral("QUERY"), run.connection,
                          executionSummary(r), detail);
    } else if (r.cancelled) {
        detail.insert(QStringLiteral("error"), r.error);
        if (m_log)
            m_log->append(QStringLiteral("warn"), QStringLiteral("QUERY"), run.connection,
                          QStringLiteral("cancelled after ") + durationText(r.elapsedMs), detail);
        emit executionCancelled();
    } else {
        detail.insert(QStringLiteral("error"), r.error);
        if (m_log)
            m_log->append(QStringLiteral("error"), QStringLiteral("QUERY"), run.connection,
                          QStringLiteral("failed after ") + durationText(r.elapsedMs), detail);
        m_failedStatement = output.failedStatement;
        emit executionError(r.error, output.sent);
    }

    if (run.text.writes()) {
        if (m_provider)
            m_provider->invalidateSchema(run.connection);
        emit schemaMayHaveChanged(run.connection);
    }

    m_running = false;
    emit executionFinished(r.success, r.elapsedMs, rowCount, r.rowsAffected);
    emit runningChanged();
}

QString QueryExecutor::openDriver(const QString &connectionName) const
{
    if (m_provider && !connectionName.isEmpty()) {
        DatabaseAdapter *adapter = m_provider->adapter(connectionName);
        if (adapter && adapter->isOpen())
            return adapter->driverName();
    }
    return QString();
}

QStringList QueryExecutor::splitStatements(const QString &sql, const QString &connectionName) const
{
    return SqlText(sql, openDriver(connectionName)).statementTexts();
}

void QueryExecutor::cancel()
{
    if (!m_running)
        return;
    m_cancelFlag->store(true);
    m_canceller->cancelInBackground(m_canceller);
}

ResultModel *QueryExecutor::tabResultModel(int tabId)
{
    ResultModel *&model = m_tabModels[tabId];
    if (!model) {
        model = new ResultModel(this);
        // The grid's sort and filter of many rows go to the pool.
        model->setPoolFromRows(ResultModel::kPoolFromRows);
        if (m_modelHook)
            m_modelHook(model);
    }
    return model;
}

void QueryExecutor::closeTab(int tabId)
{
    if (ResultModel *model = m_tabModels.take(tabId))
        model->deleteLater();
    m_lastSqlByTab.remove(tabId);
    m_lastConnectionByTab.remove(tabId);
    if (m_running && m_run.tabId == tabId)
        m_run.tabClosed = true;
}

bool QueryExecutor::exportFull(int tabId, const QString &format, const QUrl &fileUrl,
                               const QString &tableName, const QString &driver)
{
    // Busy until the finish is handled here, not merely until the worker
    // returns: a second export accepted in between would overwrite the
    // format and file the first one's rows are still to be written to.
    if (m_exportBusy)
        return false;
    QString sql = m_lastSqlByTab.value(tabId);
    const QString connectionName = m_lastConnectionByTab.value(tabId);
    if (sql.isEmpty())
        return false;
    // The row limit that the run pipeline appended, and only that one.
    static const QRegularExpression marker(
        QStringLiteral("\\s*\\bLIMIT\\s+\\d+\\s*/\\*\\s*vorla:limit\\s*\\*/\\s*\\z"),
        QRegularExpression::CaseInsensitiveOption);
    sql.remove(marker);
    DatabaseAdapter *adapter = m_provider ? m_provider->adapter(connectionName) : nullptr;
    if (!adapter || !adapter->isOpen())
        return false;
    const QString connectionDriver = adapter->driverName();
    // A rerun repeats every statement of the text: one that writes would
    // write again, past the guard and its confirmation. The guard's
    // read-only rules decide, as they do for the screen's own check.
    const SqlText text(sql, connectionDriver);
    if (!StatementGuard::readsOnly(text.statementTexts())) {
        QMetaObject::invokeMethod(
            this, [this] { emit exportError(QStringLiteral("Full export is only available for read-only queries.")); },
            Qt::QueuedConnection);
        return true;
    }

    Task task;
    task.source = adapter->sqlConnectionName();
    task.statements = text.statementTexts();
    task.defaultSchemaStatement =
        DatabaseAdapter::defaultSchemaStatement(connectionDriver, adapter->defaultSchema());
    // Also held by the server: a function with side effects in a SELECT
    // does not write again either.
    task.readOnly = true;
    task.readOnlyStatement = DatabaseAdapter::readOnlySessionStatement(connectionDriver);
    task.rowLimit = 0;
    task.byteBudget = m_resultByteBudget;
    task.cancel = m_exportCancelFlag;
    m_exportCanceller = std::make_shared<StatementCanceller>();
    task.canceller = m_exportCanceller;

    m_exportCancelFlag->store(false);
    m_exportFormat = format;
    m_exportFileUrl = fileUrl;
    m_exportTableName = tableName;
    m_exportDriver = driver;
    m_exportBusy = true;
    m_exportServerWait = std::make_shared<ServerWait>();
    m_exportWatcher.setFuture(startOnPool(task, m_exportServerWait));
    return true;
}

void QueryExecutor::onExportWatcherFinished()
{
    // Taken out of the future, so that the rows do not stay in it.
    QueryResult r = m_exportWatcher.future().takeResult().result;
    if (m_exportCancelFlag->load()) {
        m_exportBusy = false;
        releaseLater(std::move(r.cells));
        emit exportCancelled();
        return;
    }
    if (!r.success) {
        m_exportBusy = false;
        emit exportError(r.error);
        return;
    }
    // The file is written on the pool too: half a million rows take seconds
    // to turn into text. Busy until that ends as well.
    m_exportRows = int(r.rowCount());
    m_exportTruncated = r.truncated;
    ResultModel::View rows{r.columns, std::move(r.cells), {}, false, r.truncated};
    const QString format = m_exportFormat;
    const QUrl fileUrl = m_exportFileUrl;
    const QString tableName = m_exportTableName;
    const QString driver = m_exportDriver;
    m_exportWriter.start(rows, [format, fileUrl, tableName, driver](const ResultModel &model) {
        return model.exportOutcome(format, fileUrl, tableName, driver);
    });
    releaseLater(std::move(rows.rows));
}

void QueryExecutor::cancelExportFull()
{
    if (!m_exportBusy)
        return;
    m_exportCancelFlag->store(true);
    if (m_exportWatcher.isRunning())
        m_exportCanceller->cancelInBackground(m_exportCanceller);
    m_exportWriter.cancel();
}

void QueryExecutor::setModelHook(ModelHook hook)
{
    m_modelHook = hook;
    if (hook) {
        for (ResultModel *model : std::as_const(m_tabModels))
            hook(model);
    }
}

QString QueryExecutor::durationText(qint64 ms)
{
    if (ms < 0)
        ms = 0;
    const qint64 hours = ms / 3600000;
    const qint64 minutes = (ms / 60000) % 60;
    const qint64 seconds = (ms / 1000) % 60;
    QStringList parts;
    if (hours > 0)
        parts << QString::number(hours) + QStringLiteral(" h");
    if (hours > 0 || minutes > 0)
        parts << QString::number(minutes) + QStringLiteral(" m");
    if (hours > 0 || minutes > 0 || seconds > 0)
        parts << QString::number(seconds) + QStringLiteral(" s");
    parts << QString::number(ms % 1000) + QStringLiteral(" ms");
    return parts.join(QLatin1Char(' '));
}

QString QueryExecutor::executionSummary(const QueryResult &r)
{
    const bool hasColumns = !r.columns.isEmpty();
    const qsizetype rows = r.rowCount();
    auto plural = [](qint64 n) { return n == 1 ? QString() : QStringLiteral("s"); };
    QString text;
    if (hasColumns && r.cutForMemory)
        text = QStringLiteral("result cut at %1 rows (the rest would not fit in memory)").arg(rows);
    else if (hasColumns && r.truncated)
        text = QStringLiteral("first %1 rows retrieved").arg(rows);
    else if (hasColumns)
        text = QStringLiteral("%1 row%2 retrieved").arg(rows).arg(plural(rows));
    else if (r.rowsAffected < 1)
        text = QStringLiteral("completed");
    else
        text = QStringLiteral("%1 row%2 affected").arg(r.rowsAffected).arg(plural(r.rowsAffected));
    text += QStringLiteral(" in ") + durationText(r.elapsedMs);
    if (hasColumns) {
        text += QStringLiteral(" (execution: ") + durationText(r.execMs) + QStringLiteral(", fetching: ")
            + durationText(r.fetchMs) + QLatin1Char(')');
    }
    return text;
}
