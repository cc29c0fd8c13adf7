// ctest-labels: pg mariadb
#include "databaseadapter.h"
#include "databaseinspector.h"
#include "executorfixture.h"
#include "testmain.h"
#include "writingobjects.h"
#include "../connections/serverfixture.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

// Read-only runs on the servers' own read-only mode: texts that read by
// their first word but write through a function, a sequence or a trigger
// fail with the profile's message and write nothing (checked from a second
// session), the same texts write without the flag, a plain run sends no
// extra statement (PostgreSQL's statement log), and Explain keeps the mode
// without leaving it on the adapter's own connection.
namespace {

const QString kReadOnly = QStringLiteral("This connection is in read-only mode. Write operations are not permitted.");
const QString kSqliteRefusal = QStringLiteral("attempt to write a readonly database");

// A scratch database with the writing objects: on a server, or a SQLite file
// with a table t and its user_version.
class Target
{
public:
    explicit Target(const QString &service)
        : m_service(service)
    {
        if (service != QLatin1String("sqlite"))
            m_server = std::make_unique<ServerFixture>(service == QLatin1String("pg") ? "pg" : "mariadb");
    }

    bool pg() const { return m_service == QLatin1String("pg"); }

    bool make()
    {
        if (m_server)
            return m_server->run(writingObjects(pg()));
        if (!m_dir.isValid())
            return false;
        SecondSession file(params());
        return file.exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT)"));
    }
    QString error() const { return m_server ? m_server->error() : QString(); }

    ConnectionParams params() const
    {
        ConnectionParams p;
        if (m_server) {
            p = m_server->params(pg() ? QStringLiteral("QPSQL") : QStringLiteral("QMARIADB"));
        } else {
            p.driver = QStringLiteral("QSQLITE");
            p.database = m_dir.filePath(QStringLiteral("ro.db"));
        }
        p.name = QStringLiteral("target");
        return p;
    }

    // What the writing texts change, read from a session of the test's own.
    QString state()
    {
        if (m_server)
            return m_server->scalar(writtenState(pg())).toString();
        SecondSession file(params());
        return file.value(QStringLiteral("SELECT (SELECT count(*) FROM t) || '/' || user_version "
                                         "FROM pragma_user_version"));
    }

    bool run(const QStringList &statements) { return m_server && m_server->run(statements); }
    ServerFixture *server() { return m_server.get(); }

private:
    QString m_service;
    std::unique_ptr<ServerFixture> m_server;
    QTemporaryDir m_dir;
};

// Statements that PostgreSQL logged for one backend, in order.
// The statements a backend logged after `from` (a byte offset into the log):
// the log is shared by every suite and run, and the server hands a finished
// backend's pid to later ones.
QStringList loggedStatements(const QString &logFile, const QString &pid, qint64 from)
{
    QFile file(logFile);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(from))
        return {QStringLiteral("cannot read ") + logFile};
    const QRegularExpression line(QStringLiteral("\\[(\\d+)\\] LOG:  statement: (.*)$"));
    QStringList out;
    while (!file.atEnd()) {
        const QString text = QString::fromUtf8(file.readLine()).chopped(1);
        const QRegularExpressionMatch m = line.match(text);
        if (m.hasMatch() && m.captured(1) == pid)
            out << m.captured(2);
    }
    return out;
}

} // namespace

// The server a row names must run (a SQLite row needs none); a macro, so
// that a skip ends the test function itself.
#define REQUIRE_TARGET(service)                                 \
    do {                                                        \
        if ((service) == QLatin1String("pg"))                   \
            VORLA_REQUIRE_SERVICE("pg");                        \
        else if ((service) == QLatin1String("mariadb"))         \
            VORLA_REQUIRE_SERVICE("mariadb");                   \
    } while (0)

class TestExecutorReadOnly : public ExecutorTestBase
{
    Q_OBJECT

    RunOutcome run(const QString &sql, bool readOnly)
    {
        RunOutcome out;
        QSignalSpy finished(m_ex, &QueryExecutor::executionFinished);
        QSignalSpy errors(m_ex, &QueryExecutor::executionError);
        m_ex->execute(1, m_params.name, sql, {{QStringLiteral("readOnly"), readOnly}});
        if (!m_ex->running()) {
            for (const auto &e : std::as_const(errors))
                out.errors << e.at(0).toString();
            return out;
        }
        if (!finished.wait(60000))
            return out;
        out.finished = true;
        out.success = finished.first().at(0).toBool();
        for (const auto &e : std::as_const(errors))
            out.errors << e.at(0).toString();
        return out;
    }

private slots:
    void initTestCase() { m_log = std::make_unique<LogManager>(); }

    void cleanup() { endRig(m_rig); }

    void serversRefuseWrites_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("server");
        for (const char *service : {"pg", "mariadb"}) {
            const bool pg = qstrcmp(service, "pg") == 0;
            for (const WritingText &text : writingTexts(pg))
                QTest::addRow("%s: %s", service, qPrintable(text.sql)) << service << text.sql << text.server;
            QTest::addRow("%s: a write behind a read", service)
                << service << QStringLiteral("SELECT 1; SELECT f()") << writingTexts(pg).first().server;
            QTest::addRow("%s: in a transaction of the text", service)
                << service << QStringLiteral("BEGIN; SELECT f(); COMMIT") << writingTexts(pg).first().server;
        }
        QTest::newRow("sqlite: pragma call that writes")
            << "sqlite" << QStringLiteral("PRAGMA user_version(7)") << kSqliteRefusal;
        // The executor holds the mode whatever the guard would have said.
        QTest::newRow("sqlite: plain insert")
            << "sqlite" << QStringLiteral("INSERT INTO t (v) VALUES ('x')") << kSqliteRefusal;
        QTest::newRow("pg: plain insert")
            << "pg" << QStringLiteral("INSERT INTO t (v) VALUES ('x')") << writingTexts(true).first().server;
    }
    void serversRefuseWrites()
    {
        QFETCH(QString, service);
        QFETCH(QString, sql);
        QFETCH(QString, server);
        REQUIRE_TARGET(service);
        Target target(service);
        QVERIFY2(target.make(), qPrintable(target.error()));
        m_params = target.params();
        startRig();
        const QString before = target.state();
        QVERIFY(!before.isEmpty());

        RunOutcome out = run(sql, true);
        QVERIFY(out.finished);
        QCOMPARE(out.success, false);
        QCOMPARE(out.errors, QStringList{kReadOnly + QStringLiteral(" (server: ") + server + QLatin1Char(')')});
        QCOMPARE(lastLogEntry().value(QStringLiteral("detail")).toMap().value(QStringLiteral("error")).toString(),
                 out.errors.value(0));
        QCOMPARE(target.state(), before);

        // Without the flag the same text writes.
        out = run(sql, false);
        QVERIFY2(out.success, qPrintable(out.errors.join('\n')));
        QVERIFY(target.state() != before);
    }

    // An error of a read-only run that is not the server's refusal stays as
    // the driver reported it.
    void otherErrorsStayAsTheyAre()
    {
        VORLA_REQUIRE_SERVICE("pg");
        Target target(QStringLiteral("pg"));
        QVERIFY2(target.make(), qPrintable(target.error()));
        m_params = target.params();
        startRig();
        const RunOutcome out = run(QStringLiteral("SELECT * FROM missing"), true);
        QVERIFY(out.finished && !out.success);
        QVERIFY2(out.errors.value(0).startsWith(QStringLiteral("ERROR:  relation \"missing\" does not exist")),
                 qPrintable(out.errors.value(0)));
    }

    // The server's statement log: a read-only run sends the one session
    // statement before the text, a plain run the same statements without it.
    void onlyReadOnlyRunsSendTheSessionStatement()
    {
        VORLA_REQUIRE_SERVICE("pg");
        const QString logFile = TestServices::value("PG_LOG");
        QVERIFY(!logFile.isEmpty());
        Target target(QStringLiteral("pg"));
        QVERIFY2(target.make(), qPrintable(target.error()));
        QVERIFY2(target.run({QStringLiteral("ALTER DATABASE \"%1\" SET log_statement = 'all'")
                                 .arg(target.server()->databaseName())}),
                 qPrintable(target.error()));
        m_params = target.params();
        startRig();
        const QString text = QStringLiteral("SELECT pg_backend_pid(), current_setting('transaction_read_only')");
        const QString sessionStatement = DatabaseAdapter::readOnlySessionStatement(QStringLiteral("QPSQL"));

        const qint64 logStart = QFileInfo(logFile).size();
        QStringList pids;
        for (const bool readOnly : {false, true}) {
            const RunOutcome out = run(text, readOnly);
            QVERIFY2(out.success, qPrintable(out.errors.join('\n')));
            ResultModel *model = m_ex->tabResultModel(1);
            QCOMPARE(model->cellValue(0, 1), readOnly ? QStringLiteral("on") : QStringLiteral("off"));
            pids << model->cellValue(0, 0);
        }
        QTRY_VERIFY(loggedStatements(logFile, pids.at(0), logStart).contains(text));
        QTRY_VERIFY(loggedStatements(logFile, pids.at(1), logStart).contains(text));
        const QStringList plain = loggedStatements(logFile, pids.at(0), logStart);
        QStringList held = loggedStatements(logFile, pids.at(1), logStart);
        QVERIFY2(!plain.contains(sessionStatement), qPrintable(plain.join('\n')));
        QCOMPARE(held.count(sessionStatement), 1);
        QVERIFY(held.indexOf(sessionStatement) < held.indexOf(text));
        held.removeOne(sessionStatement);
        QCOMPARE(held, plain);
    }

    // Explain with the flag: a plan that would call a writing function is
    // refused (ANALYZE on PostgreSQL; MariaDB opens the function's tables for
    // writing even to plan it), and without the flag the same plan is made;
    // on every driver the adapter's own connection can write afterwards (no
    // read-only transaction or query_only is left behind).
    void explainHoldsReadOnly_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("pg") << "pg" << QStringLiteral("SELECT f()")
                            << QStringLiteral("cannot execute INSERT in a read-only transaction");
        QTest::newRow("mariadb") << "mariadb" << QStringLiteral("SELECT f()")
                                 << QStringLiteral("Cannot execute statement in a READ ONLY transaction");
        QTest::newRow("sqlite") << "sqlite" << QStringLiteral("SELECT * FROM t") << QString();
    }
    void explainHoldsReadOnly()
    {
        QFETCH(QString, service);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        REQUIRE_TARGET(service);
        Target target(service);
        QVERIFY2(target.make(), qPrintable(target.error()));
        m_params = target.params();
        startRig();
        DatabaseInspector inspector(m_connections->manager());
        const QString before = target.state();

        QVariantMap plan = inspector.explain(m_params.name, sql, true, true);
        if (!refusal.isEmpty()) {
            QCOMPARE(plan.value(QStringLiteral("success")).toBool(), false);
            QVERIFY2(plan.value(QStringLiteral("error")).toString().contains(refusal),
                     qPrintable(plan.value(QStringLiteral("error")).toString()));
            // Without the flag (ANALYZE runs and is rolled back).
            plan = inspector.explain(m_params.name, sql, true, false);
            QCOMPARE(plan.value(QStringLiteral("analyzed")).toBool(), target.pg());
        }
        QVERIFY2(plan.value(QStringLiteral("success")).toBool(), qPrintable(plan.value(QStringLiteral("error")).toString()));
        if (target.pg()) {
            // Planning alone in the read-only transaction.
            plan = inspector.explain(m_params.name, sql, false, true);
            QVERIFY2(plan.value(QStringLiteral("success")).toBool(),
                     qPrintable(plan.value(QStringLiteral("error")).toString()));
        }
        QCOMPARE(target.state(), before);

        DatabaseAdapter *adapter = m_connections->manager()->adapter(m_params.name);
        QVERIFY(adapter);
        const QueryResult write = adapter->execute(QStringLiteral("INSERT INTO t (v) VALUES ('after')"));
        QVERIFY2(write.success, qPrintable(write.error));
        QVERIFY(target.state() != before);
    }
};

VORLA_TEST_MAIN(TestExecutorReadOnly)
#include "tst_executorreadonly.moc"
