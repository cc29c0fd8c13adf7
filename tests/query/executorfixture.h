#pragma once

// Shared pieces of the query executor tests: open connections through the
// connection manager, a run that waits for its end, the signal log, and a
// second session for checking what a run left in the database.

#include "committedchange.h"
#include "connectionmanager.h"
#include "connectionparams.h"
#include "credentialstore.h"
#include "fakecredentialbackend.h"
#include "logmanager.h"
#include "queryexecutor.h"
#include "testservices.h"
#include "workpool.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <functional>
#include <memory>

// The program's connection manager on a scratch store: a fake keychain, no
// saved file from an earlier test, no SSH service.
class TestConnections
{
public:
    explicit TestConnections(LogManager *log)
        : m_keychain(std::make_shared<FakeCredentialBackend>())
        , m_store(m_keychain)
        , m_manager(&m_store, nullptr, log)
    {
    }

    ConnectionManager *manager() { return &m_manager; }

    // Adds the connection and waits until it is open.
    bool open(const ConnectionParams &p)
    {
        QSignalSpy opened(&m_manager, &ConnectionManager::connectionOpened);
        QSignalSpy failed(&m_manager, &ConnectionManager::connectionError);
        m_manager.addConnection({{QStringLiteral("name"), p.name},
                                 {QStringLiteral("driver"), p.driver},
                                 {QStringLiteral("host"), p.host},
                                 {QStringLiteral("port"), p.port},
                                 {QStringLiteral("database"), p.database},
                                 {QStringLiteral("username"), p.username},
                                 {QStringLiteral("password"), p.password},
                                 {QStringLiteral("schema"), p.schema}});
        QDeadlineTimer deadline(30000);
        while (opened.isEmpty() && failed.isEmpty() && !deadline.hasExpired())
            QTest::qWait(5);
        if (!failed.isEmpty())
            qWarning().noquote() << "open failed:" << failed.first().value(1).toString();
        return !opened.isEmpty() && m_manager.isConnected(p.name);
    }
    void closeAll() { m_manager.closeAllConnections(); }

private:
    // Made before the manager, which loads the file.
    bool m_noSavedFile = QFile::remove(ConnectionManager::connectionsFilePath());
    std::shared_ptr<FakeCredentialBackend> m_keychain;
    CredentialStore m_store;
    ConnectionManager m_manager;
};

struct RunOutcome
{
    bool finished = false;
    bool success = false;
    qlonglong elapsedMs = -1;
    int rowCount = -1;
    int rowsAffected = -1;
    QStringList errors;
    // Per error, whether a statement of the run had reached the server.
    QList<bool> sent;
    bool cancelled = false;
};

// Every signal of the executor, in order, with the arguments that matter;
// with a log manager also its new entries. The connections end with it.
struct ExecutorLog
{
    explicit ExecutorLog(QueryExecutor *ex, LogManager *logManager = nullptr)
    {
        QObject *c = &context;
        QObject::connect(ex, &QueryExecutor::runningChanged, c, [this, ex] {
            log << QStringLiteral("running:%1").arg(ex->running());
        });
        QObject::connect(ex, &QueryExecutor::executionStarted, c, [this](const QString &conn, const QString &s) {
            log << QStringLiteral("started:%1:%2").arg(conn, s);
        });
        QObject::connect(ex, &QueryExecutor::executionFinished, c, [this](bool ok, qlonglong, int rows, int affected) {
            log << QStringLiteral("finished:%1:%2:%3").arg(ok).arg(rows).arg(affected);
        });
        QObject::connect(ex, &QueryExecutor::executionError, c, [this](const QString &m) {
            log << QStringLiteral("error:") + m;
        });
        QObject::connect(ex, &QueryExecutor::executionCancelled, c, [this] { log << QStringLiteral("cancelled"); });
        QObject::connect(ex, &QueryExecutor::schemaMayHaveChanged, c, [this](const QString &conn) {
            log << QStringLiteral("schema:") + conn;
        });
        QObject::connect(ex, &QueryExecutor::resultsReady, c, [this](const QStringList &, const CellStore &rows, bool t) {
            log << QStringLiteral("results:%1:%2").arg(rows.rowCount()).arg(t);
        });
        if (logManager) {
            QObject::connect(logManager, &LogManager::entryAdded, c, [this](const QVariantMap &e) {
                log << QStringLiteral("log:") + e.value(QStringLiteral("level")).toString();
            });
        }
    }
    QObject context;
    QStringList log;
};

// The signals of one run, watched from before it is sent.
struct RunSpies
{
    explicit RunSpies(QueryExecutor &ex)
        : finished(&ex, &QueryExecutor::executionFinished)
        , errors(&ex, &QueryExecutor::executionError)
        , cancelled(&ex, &QueryExecutor::executionCancelled)
    {
    }
    bool waitFinished(int timeoutMs) { return !finished.isEmpty() || finished.wait(timeoutMs); }
    // What the run reported; `finished` false while it has not ended.
    RunOutcome outcome() const
    {
        RunOutcome out;
        for (const auto &e : std::as_const(errors)) {
            out.errors << e.at(0).toString();
            out.sent << e.at(1).toBool();
        }
        out.cancelled = !cancelled.isEmpty();
        if (finished.isEmpty())
            return out;
        const QList<QVariant> args = finished.first();
        out.finished = true;
        out.success = args.at(0).toBool();
        out.elapsedMs = args.at(1).toLongLong();
        out.rowCount = args.at(2).toInt();
        out.rowsAffected = args.at(3).toInt();
        return out;
    }

    QSignalSpy finished;
    QSignalSpy errors;
    QSignalSpy cancelled;
};

inline RunOutcome runToEnd(QueryExecutor &ex, int tab, const QString &connection, const QString &sql,
                           bool edit = false, int timeoutMs = 120000)
{
    RunSpies spies(ex);
    if (edit)
        ex.executeEdit(connection, sql);
    else
        ex.execute(tab, connection, sql);
    if (ex.running())
        spies.waitFinished(timeoutMs);
    return spies.outcome();
}

// Sends `sql` and waits until `underWay` says that the run has reached what
// a test is to stop; false when the run ended or never started first.
inline bool sendUntilUnderWay(QueryExecutor &ex, int tab, const QString &connection, const QString &sql,
                              const std::function<bool()> &underWay)
{
    ex.execute(tab, connection, sql);
    return ex.running() && QTest::qWaitFor([&] { return !ex.running() || underWay(); }, 30000) && ex.running();
}

// The run ended, and it failed with a text holding `error` exactly when
// `error` is not empty.
inline void verifyOutcome(const RunOutcome &out, const QString &error)
{
    QVERIFY(out.finished);
    QCOMPARE(out.success, error.isEmpty());
    if (!error.isEmpty())
        QVERIFY2(out.errors.value(0).contains(error), qPrintable(out.errors.value(0)));
}

// Qt SQL connections of query workers that are still registered.
inline QStringList cloneNames()
{
    QStringList clones;
    for (const QString &name : QSqlDatabase::connectionNames()) {
        if (name.contains(QLatin1String("_qry_")))
            clones << name;
    }
    return clones;
}

// A connection of the test's own, outside the executor, to check effects.
class SecondSession
{
public:
    explicit SecondSession(const ConnectionParams &p)
        : m_name(QStringLiteral("second-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(p.driver, m_name);
        if (p.driver != QLatin1String("QSQLITE")) {
            db.setHostName(p.host);
            if (p.port > 0)
                db.setPort(p.port);
            db.setUserName(p.username);
            db.setPassword(p.password);
        }
        db.setDatabaseName(p.database);
        if (!db.open())
            qWarning().noquote() << "second session:" << db.lastError().text();
    }
    ~SecondSession() { QSqlDatabase::removeDatabase(m_name); }

    bool exec(const QString &sql)
    {
        m_error.clear();
        if (execCommitted(QSqlDatabase::database(m_name, false), sql, &m_error))
            return true;
        qWarning().noquote() << m_error;
        return false;
    }
    // Why the last exec failed.
    QString lastError() const { return m_error; }
    // The first column of every row, as text.
    QStringList column(const QString &sql)
    {
        QStringList values;
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        if (!q.exec(sql)) {
            values << QStringLiteral("ERROR: ") + q.lastError().text();
            return values;
        }
        while (q.next())
            values << q.value(0).toString();
        return values;
    }
    QString value(const QString &sql)
    {
        const QStringList values = column(sql);
        return values.isEmpty() ? QString() : values.first();
    }

private:
    QString m_name;
    QString m_error;
};

// The loopback server of scripts/test-services named by its variable prefix
// ("PG", "MARIADB").
inline ConnectionParams serverParams(const char *service, const QString &driver, const QString &name)
{
    const QByteArray prefix(service);
    ConnectionParams p;
    p.name = name;
    p.driver = driver;
    p.host = TestServices::value(prefix + "_HOST");
    p.port = TestServices::value(prefix + "_PORT").toInt();
    p.username = TestServices::value(prefix + "_USER");
    p.password = TestServices::value(prefix + "_PASSWORD");
    p.database = TestServices::value(prefix + "_DATABASE");
    return p;
}

inline ConnectionParams pgParams(const QString &name)
{
    return serverParams("PG", QStringLiteral("QPSQL"), name);
}

inline ConnectionParams mariadbParams(const QString &name)
{
    return serverParams("MARIADB", QStringLiteral("QMARIADB"), name);
}

// A name no other test process uses at the same time.
inline QString uniqueName(const char *prefix)
{
    return QString::fromLatin1(prefix) + QLatin1Char('_')
        + QUuid::createUuid().toString(QUuid::Id128).left(10);
}

// A query executor over the program's connection manager, made for one test
// and torn down with endRig.
class ExecutorRig
{
public:
    explicit ExecutorRig(LogManager *log)
        : m_connections(log)
        , m_executor(m_connections.manager(), log)
    {
    }
    TestConnections &connections() { return m_connections; }
    QueryExecutor &executor() { return m_executor; }

private:
    TestConnections m_connections;
    QueryExecutor m_executor; // goes before the connections it uses
};

// Ends a run still in flight and waits for every worker: afterwards no
// worker connection may be left.
inline void endRig(std::unique_ptr<ExecutorRig> &rig)
{
    if (rig && rig->executor().running()) {
        rig->executor().cancel();
        QTRY_VERIFY_WITH_TIMEOUT(!rig->executor().running(), 60000);
    }
    rig.reset();
    QVERIFY(WorkPool::instance()->waitForDone(30000));
    QCOMPARE(cloneNames(), QStringList());
}

// What every executor test class keeps: a log for the whole class, and for
// each test a fresh rig with the connection m_params open.
class ExecutorTestBase : public QObject
{
protected:
    // The newest entry of the class's log, or an empty map.
    QVariantMap lastLogEntry() const
    {
        const QVariantList entries = m_log->entries();
        return entries.isEmpty() ? QVariantMap() : entries.last().toMap();
    }

    void startRig()
    {
        m_rig = std::make_unique<ExecutorRig>(m_log.get());
        m_connections = &m_rig->connections();
        m_ex = &m_rig->executor();
        QVERIFY(m_connections->open(m_params));
    }

    // m_params: a new SQLite file in `dir` named `name`, made with the
    // statements.
    void makeSqlite(const QTemporaryDir &dir, const QString &name, const QStringList &statements)
    {
        m_params = ConnectionParams();
        m_params.name = name;
        m_params.driver = QStringLiteral("QSQLITE");
        m_params.database = dir.filePath(uniqueName("run") + QStringLiteral(".db"));
        SecondSession seed(m_params);
        for (const QString &statement : statements)
            QVERIFY2(seed.exec(statement), qPrintable(statement));
    }

    std::unique_ptr<LogManager> m_log;
    std::unique_ptr<ExecutorRig> m_rig;
    TestConnections *m_connections = nullptr;
    QueryExecutor *m_ex = nullptr;
    ConnectionParams m_params;
};

// Rows shared by the transaction tests of every driver, on a table t whose
// row 1 holds "a": the value that a second session reads afterwards.
inline void addTransactionRows()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("value");
    QTest::newRow("begin, update") << "BEGIN; UPDATE t SET v = 'z' WHERE id = 1"
                                   << "The transaction left open by this run was rolled back. "
                                      "Finish it with COMMIT or ROLLBACK in the same run."
                                   << "a";
    QTest::newRow("begin, update, commit") << "BEGIN; UPDATE t SET v = 'z' WHERE id = 1; COMMIT" << "" << "z";
    QTest::newRow("begin, update, rollback") << "BEGIN; UPDATE t SET v = 'z' WHERE id = 1; ROLLBACK" << "" << "a";
}

// Rows shared by the origin tests of every driver, on a table t (id, v):
// each result column's table column as "table.column", "" for none.
inline void addOriginRows()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("origins");
    QTest::newRow("own columns") << "SELECT * FROM t" << QStringList{"t.id", "t.v"};
    QTest::newRow("aliases of own columns") << "SELECT id AS k, v AS w FROM t" << QStringList{"t.id", "t.v"};
    QTest::newRow("names swapped") << "SELECT v AS id, id AS v FROM t" << QStringList{"t.v", "t.id"};
    QTest::newRow("an expression under the key's name") << "SELECT id + 1 AS id, v FROM t" << QStringList{"", "t.v"};
    QTest::newRow("an aggregate") << "SELECT count(*) AS n FROM t" << QStringList{""};
    QTest::newRow("a scalar subquery") << "SELECT id, (SELECT max(v) FROM t) AS top FROM t"
                                       << QStringList{"t.id", ""};
    QTest::newRow("a constant") << "SELECT 1 AS id" << QStringList{""};
}

// The origins of the result of `sql` (run on tab 9) as addOriginRows writes
// them; {"failed"} when the run fails.
inline QStringList originsOf(QueryExecutor &ex, const QString &connection, const QString &sql)
{
    if (!runToEnd(ex, 9, connection, sql).success)
        return {QStringLiteral("failed")};
    QStringList out;
    for (const QVariant &origin : ex.tabResultModel(9)->columnOrigins()) {
        const QVariantMap m = origin.toMap();
        const QString table = m.value(QStringLiteral("table")).toString();
        out << (table.isEmpty() ? QString() : table + QLatin1Char('.') + m.value(QStringLiteral("column")).toString());
    }
    return out;
}

// Rows shared by the edit tests of every driver, on a table t of (1, 'a'),
// (2, 'b'), (3, NULL): the values of v afterwards, NULL read as "-".
inline void addEditRows()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("one row") << "UPDATE t SET v = 'e' WHERE id = 2" << "" << QStringList{"a", "e", "-"};
    QTest::newRow("no row") << "UPDATE t SET v = 'e' WHERE id = 42"
                            << "The edit was not saved: no row holds the key and the value shown (the row was "
                               "changed or removed since the query ran, or the value shown is not exactly the "
                               "stored one). Run the query again to see it as it is now."
                            << QStringList{"a", "b", "-"};
    QTest::newRow("two rows") << "UPDATE t SET v = 'e' WHERE id < 3"
                              << "The edit was not saved: it matched 2 rows instead of one."
                              << QStringList{"a", "b", "-"};
}

// An edit of the rows a SELECT showed on tab 3: it ends as verifyOutcome
// says for `error`, sends no rows, and the tab keeps its three rows; the
// caller then checks the table from a second session.
inline void verifyEditOfShownRows(QueryExecutor &ex, const QString &connection, const QString &select,
                                  const QString &sql, const QString &error)
{
    QVERIFY(runToEnd(ex, 3, connection, select).success);
    QSignalSpy ready(&ex, &QueryExecutor::resultsReady);
    verifyOutcome(runToEnd(ex, 3, connection, sql, true), error);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(ready.size(), 0);
    QCOMPARE(ex.tabResultModel(3)->totalRowCount(), 3);
}
