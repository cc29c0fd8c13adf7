// ctest-labels: pg
#include "executorfixture.h"
#include "testmain.h"

#include <QElapsedTimer>

// The query executor against the private PostgreSQL server: multi-statement
// texts, driver errors, streaming and cancellation, a clone that cannot open,
// transactions, the default schema on every clone, edits, and texts whose
// second statement the splitter used to hide. Every data effect is checked
// from a second session.
class TestQueryExecutorPg : public ExecutorTestBase
{
    Q_OBJECT

private:
    std::unique_ptr<SecondSession> m_admin;
    QString m_schema;

    QString table(const QString &name) const { return m_schema + QLatin1Char('.') + name; }

    // Waits until a statement of this test holding `marker` sleeps on the
    // server: the run has reached it and cannot end on its own before then.
    bool serverSleeps(const QString &marker)
    {
        return QTest::qWaitFor([&] { return sleepsNow(marker); }, 30000);
    }
    bool sleepsNow(const QString &marker)
    {
        return m_admin->value(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid <> pg_backend_pid() "
                                             "AND wait_event = 'PgSleep' AND position('%1' IN query) > 0")
                                  .arg(marker))
            != QLatin1String("0");
    }

private slots:
    void initTestCase()
    {
        VORLA_REQUIRE_SERVICE("pg");
        m_log = std::make_unique<LogManager>();
        m_schema = uniqueName("qx");
        m_admin = std::make_unique<SecondSession>(pgParams(QStringLiteral("admin")));
        QVERIFY(m_admin->exec(QStringLiteral("CREATE SCHEMA ") + m_schema));
    }

    void cleanupTestCase()
    {
        if (m_admin)
            m_admin->exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(m_schema));
    }

    void init()
    {
        QVERIFY(m_admin->exec(QStringLiteral("DROP TABLE IF EXISTS %1, %2").arg(table("t"), table("victim"))));
        QVERIFY(m_admin->exec(QStringLiteral("CREATE TABLE %1 (id int PRIMARY KEY, v text)").arg(table("t"))));
        QVERIFY(m_admin->exec(QStringLiteral("INSERT INTO %1 VALUES (1, 'a'), (2, 'b'), (3, NULL)").arg(table("t"))));
        QVERIFY(m_admin->exec(QStringLiteral("CREATE TABLE %1 (i int)").arg(table("victim"))));
        m_params = pgParams(QStringLiteral("pg \"main\""));
        m_params.schema = m_schema;
        startRig();
    }

    void cleanup() { endRig(m_rig); }

    void multiStatementText()
    {
        const RunOutcome out = runToEnd(*m_ex, 1, m_params.name, QStringLiteral(
            "CREATE TABLE made (i int, s text); INSERT INTO made VALUES (1, 'x'), (2, $$a;b$$);\n"
            "UPDATE t SET v = 'm' WHERE id > 1; SELECT i, s FROM made ORDER BY i"));
        QVERIFY2(out.success, qPrintable(out.errors.join('\n')));
        QCOMPARE(out.rowCount, 2);
        QCOMPARE(out.rowsAffected, 4);
        QCOMPARE(m_ex->tabResultModel(1)->rowAsTsv(1), QStringLiteral("2\ta;b"));
        QCOMPARE(m_admin->column("SELECT s FROM " + table("made") + " ORDER BY i"), (QStringList{"x", "a;b"}));
        QCOMPARE(m_admin->column("SELECT coalesce(v, '-') FROM " + table("t") + " ORDER BY id"),
                 (QStringList{"a", "m", "m"}));
    }

    void driverErrors_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("error");
        QTest::newRow("missing table") << "SELECT * FROM missing" << "relation \"missing\" does not exist";
        QTest::newRow("syntax") << "SELEC 1" << "syntax error";
        // Rows stream one by one; an error after some of them fails the run,
        // and the rows read before it are no result.
        QTest::newRow("error while streaming")
            << "SELECT 10 / (5 - x) FROM generate_series(1, 10) x" << "division by zero";
        QTest::newRow("function raising at row 500")
            << "SELECT n, fail_at(n, 500) FROM generate_series(1, 1000) n" << "row 500 is bad";
        QTest::newRow("after a good statement")
            << "SELECT 1 UNION ALL SELECT 2; SELECT 1 / 0" << "division by zero";
    }
    void driverErrors()
    {
        QFETCH(QString, sql);
        QFETCH(QString, error);
        QVERIFY(m_admin->exec(QStringLiteral(
            "CREATE OR REPLACE FUNCTION %1.fail_at(n int, bad int) RETURNS int LANGUAGE plpgsql AS $$ BEGIN "
            "IF n = bad THEN RAISE EXCEPTION 'row % is bad', n; END IF; RETURN n; END $$").arg(m_schema)));
        const RunOutcome out = runToEnd(*m_ex, 2, m_params.name, sql);
        QVERIFY(out.finished);
        QVERIFY(!out.success);
        QVERIFY(!out.cancelled);
        QVERIFY2(out.errors.value(0).contains(error), qPrintable(out.errors.value(0)));
        QCOMPARE(out.rowCount, 0);
        QCOMPARE(m_ex->tabResultModel(2)->rowCount(), 0);
    }

    void defaultSchemaOnEveryClone()
    {
        // Unqualified names resolve in the connection's schema on each run;
        // a SET inside a text lasts for that run only.
        const RunOutcome first = runToEnd(*m_ex, -1, m_params.name, QStringLiteral(
            "SELECT count(*) FROM t; SET search_path TO public; SELECT current_schema()"));
        QVERIFY2(first.success, qPrintable(first.errors.join('\n')));
        QCOMPARE(m_ex->tabResultModel(-1)->cellValue(0, 0), QStringLiteral("public"));
        QVERIFY(runToEnd(*m_ex, -1, m_params.name, QStringLiteral("SELECT current_schema()")).success);
        QCOMPARE(m_ex->tabResultModel(-1)->cellValue(0, 0), m_schema);

        ConnectionParams plain = pgParams(QStringLiteral("no schema"));
        QVERIFY(m_connections->open(plain));
        const RunOutcome missing = runToEnd(*m_ex, -1, plain.name, QStringLiteral("SELECT * FROM t"));
        QVERIFY(!missing.success);
        QVERIFY(missing.errors.value(0).contains("does not exist"));

        // A schema name that needs quoting.
        const QString odd = m_schema + QStringLiteral("\"App");
        QVERIFY(m_admin->exec(QStringLiteral("CREATE SCHEMA \"%1\"").arg(QString(odd).replace("\"", "\"\""))));
        QVERIFY(m_admin->exec(QStringLiteral("CREATE TABLE \"%1\".only_here (i int)").arg(QString(odd).replace("\"", "\"\""))));
        QVERIFY(m_admin->exec(QStringLiteral("INSERT INTO \"%1\".only_here VALUES (7)").arg(QString(odd).replace("\"", "\"\""))));
        ConnectionParams quoted = pgParams(QStringLiteral("odd schema"));
        quoted.schema = odd;
        QVERIFY(m_connections->open(quoted));
        const RunOutcome found = runToEnd(*m_ex, -1, quoted.name, QStringLiteral("SELECT i FROM only_here"));
        m_admin->exec(QStringLiteral("DROP SCHEMA \"%1\" CASCADE").arg(QString(odd).replace("\"", "\"\"")));
        QVERIFY2(found.success, qPrintable(found.errors.join('\n')));
        QCOMPARE(m_ex->tabResultModel(-1)->cellValue(0, 0), QStringLiteral("7"));
    }

    // Stop sends the server's cancel: the statement ends at once on the
    // server, and the run reports what the server did. A statement the
    // cancel no longer stops (a function that catches it) commits and is
    // reported as done; a write before the cancelled statement stays done.
    void stopCancelsOnTheServer_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<QString>("value"); // t.v of row 1 afterwards
        QTest::addColumn<QString>("victims");
        QTest::addColumn<int>("rowsAffected");
        QTest::newRow("sleeping read") << "SELECT pg_sleep(20) AS stop_me" << true << "a" << "0" << 0;
        QTest::newRow("update stopped in time")
            << "UPDATE t SET v = 'stop_me' WHERE id = 1 AND (SELECT true FROM pg_sleep(20))" << true << "a" << "0" << 0;
        QTest::newRow("update in a transaction block")
            << "BEGIN; UPDATE t SET v = 'z' WHERE id = 1; SELECT pg_sleep(20) AS stop_me; COMMIT" << true << "a"
            << "0" << 1;
        QTest::newRow("write before the stopped statement")
            << "INSERT INTO victim VALUES (1); SELECT pg_sleep(20) AS stop_me" << true << "a" << "1" << 1;
        QTest::newRow("update the cancel does not stop")
            << "UPDATE t SET v = stubborn('stop_me') WHERE id = 1" << false << "cancel caught" << "0" << 1;
    }
    void stopCancelsOnTheServer()
    {
        QFETCH(QString, sql);
        QFETCH(bool, cancelled);
        QFETCH(QString, value);
        QFETCH(QString, victims);
        QFETCH(int, rowsAffected);
        QVERIFY(m_admin->exec(QStringLiteral(
            "CREATE OR REPLACE FUNCTION %1.stubborn(tag text) RETURNS text LANGUAGE plpgsql AS $$ BEGIN "
            "PERFORM pg_sleep(20); RETURN tag; EXCEPTION WHEN query_canceled THEN RETURN 'cancel caught'; END $$")
                                  .arg(m_schema)));
        const QString marker = m_schema + QStringLiteral("_stop");
        sql.replace(QLatin1String("stop_me"), marker);
        RunSpies spies(*m_ex);
        QVERIFY(sendUntilUnderWay(*m_ex, -1, m_params.name, sql, [&] { return sleepsNow(marker); }));
        QElapsedTimer stopped;
        stopped.start();
        m_ex->cancel();
        // Within a second of Stop no session runs the statement any more.
        QTRY_COMPARE_WITH_TIMEOUT(m_admin->value(QStringLiteral(
            "SELECT count(*) FROM pg_stat_activity WHERE pid <> pg_backend_pid() AND position('%1' IN query) > 0 "
            "AND state = 'active'").arg(marker)), QStringLiteral("0"), 1000);
        qInfo("the server's statement ended within %lld ms of Stop", stopped.elapsed());
        QVERIFY(spies.waitFinished(30000));
        const RunOutcome out = spies.outcome();
        QCOMPARE(out.cancelled, cancelled);
        QCOMPARE(out.success, !cancelled);
        QCOMPARE(out.errors, QStringList());
        QCOMPARE(out.rowsAffected, rowsAffected);
        QCOMPARE(m_admin->value("SELECT v FROM " + table("t") + " WHERE id = 1"), value);
        QCOMPARE(m_admin->value("SELECT count(*) FROM " + table("victim")), victims);
        QCOMPARE(lastLogEntry().value("level").toString(), cancelled ? QStringLiteral("warn") : QStringLiteral("info"));
    }

    // The server ends the run's session while its statement runs (what
    // pg_terminate_backend does to a runaway query): the run fails with the
    // server's words, says that its statement had been sent, and takes the
    // connection down so that a reconnect can open it again.
    void sessionEndedWhileTheStatementRuns()
    {
        const QString marker = m_schema + QStringLiteral("_ended");
        RunSpies spies(*m_ex);
        m_ex->execute(-1, m_params.name, QStringLiteral("SELECT pg_sleep(20) AS %1").arg(marker));
        QVERIFY(serverSleeps(marker));
        QCOMPARE(m_admin->value(QStringLiteral(
            "SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE pid <> pg_backend_pid() "
            "AND position('%1' IN query) > 0").arg(marker)), QStringLiteral("1"));
        QVERIFY(spies.waitFinished(30000));
        const RunOutcome out = spies.outcome();
        QVERIFY(!out.success);
        QVERIFY(!out.cancelled);
        QCOMPARE(out.sent, QList<bool>{true});
        const QString error = out.errors.value(0);
        QVERIFY2(error.startsWith(QStringLiteral("The server ended the session while the statement ran: ")),
                 qPrintable(error));
        QVERIFY2(error.contains(QStringLiteral("terminating connection due to administrator command")), qPrintable(error));
        QVERIFY(!m_connections->manager()->isConnected(m_params.name));
    }

    void cancelWhileRowsStream()
    {
        // Without a cancel request to the server, the driver's clean-up would
        // read the rest of the result before the run could end. The first
        // 2,000 rows come at once, every later one after a millisecond's
        // sleep: the run cannot reach the row cap (or its end) before the
        // cancel, however fast the machine.
        m_ex->setRowLimit(0);
        QSignalSpy finished(m_ex, &QueryExecutor::executionFinished);
        QSignalSpy cancelled(m_ex, &QueryExecutor::executionCancelled);
        const QString marker = m_schema + QStringLiteral("_stream");
        m_ex->execute(-1, m_params.name, QStringLiteral(
            "SELECT n AS %1 FROM (SELECT generate_series(1, 30000000) AS n) s "
            "WHERE n <= 2000 OR (SELECT true FROM pg_sleep(0.001 + 0 * n))").arg(marker));
        QVERIFY(serverSleeps(marker));
        QElapsedTimer timer;
        timer.start();
        m_ex->cancel();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
        QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(cancelled.count(), 1);
        QCOMPARE(finished.first().at(0).toBool(), false);
        QCOMPARE(finished.first().at(2).toInt(), 0);
        // The server stopped the statement: no session of this test still runs it.
        QTRY_COMPARE_WITH_TIMEOUT(m_admin->value(QStringLiteral(
            "SELECT count(*) FROM pg_stat_activity WHERE pid <> pg_backend_pid() AND position('%1' IN query) > 0 "
            "AND state = 'active'").arg(marker)), QStringLiteral("0"), 5000);
    }

    void truncationStopsTheServer()
    {
        // After the cap, the rest of the result is not read; the next
        // statement of the run still runs on the same session.
        m_ex->setRowLimit(1000);
        QElapsedTimer timer;
        timer.start();
        const RunOutcome out = runToEnd(*m_ex, -1, m_params.name, QStringLiteral(
            "SELECT generate_series(1, 30000000) AS n; INSERT INTO victim VALUES (5)"));
        QVERIFY2(out.success, qPrintable(out.errors.join('\n')));
        QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(out.rowCount, 1000);
        QCOMPARE(m_admin->value("SELECT count(*) FROM " + table("victim")), QStringLiteral("1"));
    }

    void byteBudgetCutsAndStopsTheServer()
    {
        // Rows of 1 MB each, far more than fit: the run keeps what fits, stops
        // the server's statement and goes on with the next one.
        m_ex->setRowLimit(0);
        m_ex->setResultByteBudget(qint64(8) * 1024 * 1024);
        QElapsedTimer timer;
        timer.start();
        const RunOutcome out = runToEnd(*m_ex, -1, m_params.name, QStringLiteral(
            "SELECT n, repeat('x', 1000000) FROM generate_series(1, 500000) AS n; INSERT INTO victim VALUES (7)"));
        QVERIFY2(out.success, qPrintable(out.errors.join('\n')));
        QVERIFY2(timer.elapsed() < 20000, qPrintable(QString::number(timer.elapsed())));
        QVERIFY2(out.rowCount >= 3 && out.rowCount < 5, qPrintable(QString::number(out.rowCount)));
        ResultModel *model = m_ex->tabResultModel(-1);
        QVERIFY(model->truncated());
        QVERIFY(model->cutForMemory());
        QCOMPARE(model->cellValue(out.rowCount - 1, 0), QString::number(out.rowCount));
        QCOMPARE(m_admin->value("SELECT count(*) FROM " + table("victim") + " WHERE i = 7"), QStringLiteral("1"));
    }

    void truncationInsideATransaction()
    {
        // Inside a transaction block the rest is read instead: a cancel
        // request would abort the user's transaction.
        m_ex->setRowLimit(10);
        const RunOutcome out = runToEnd(*m_ex, -1, m_params.name, QStringLiteral(
            "BEGIN; SELECT generate_series(1, 200000); INSERT INTO victim VALUES (6); COMMIT"));
        QVERIFY2(out.success, qPrintable(out.errors.join('\n')));
        QCOMPARE(m_ex->tabResultModel(-1)->truncated(), true);
        QCOMPARE(m_admin->value("SELECT count(*) FROM " + table("victim") + " WHERE i = 6"), QStringLiteral("1"));
    }

    void cloneThatCannotOpen()
    {
        // A role that may hold one session, which the adapter already holds.
        const QString role = uniqueName("qx_one");
        QVERIFY(m_admin->exec(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'pw' CONNECTION LIMIT 1").arg(role)));
        ConnectionParams p = pgParams(QStringLiteral("limited"));
        p.username = role;
        p.password = QStringLiteral("pw");
        QVERIFY(m_connections->open(p));
        const RunOutcome out = runToEnd(*m_ex, -1, p.name, QStringLiteral("SELECT 1"));
        m_connections->closeAll();
        m_admin->exec(QStringLiteral("DROP ROLE %1").arg(role));
        QVERIFY(out.finished);
        QVERIFY(!out.success);
        QVERIFY2(out.errors.value(0).startsWith("Worker connection: "), qPrintable(out.errors.value(0)));
        QVERIFY2(out.errors.value(0).contains("too many connections"), qPrintable(out.errors.value(0)));
        const QVariantMap entry = m_log->entries().last().toMap();
        QCOMPARE(entry.value("message").toString(), QStringLiteral("failed after 0 ms"));
        QCOMPARE(entry.value("level").toString(), QStringLiteral("error"));
        QCOMPARE(cloneNames(), QStringList());
    }

    void transactions_data()
    {
        addTransactionRows();
        QTest::newRow("start transaction, select")
            << "START TRANSACTION; UPDATE t SET v = 'z' WHERE id = 1; SELECT * FROM t"
            << "The transaction left open by this run was rolled back. "
               "Finish it with COMMIT or ROLLBACK in the same run."
            << "a";
        QTest::newRow("failed statement in a transaction")
            << "BEGIN; UPDATE t SET v = 'z' WHERE id = 1; SELECT 1 / 0" << "division by zero" << "a";
        QTest::newRow("cancelled in a transaction")
            << "BEGIN; UPDATE t SET v = 'z' WHERE id = 1; SELECT pg_sleep(20) AS cancel_me; SELECT 1" << "Query cancelled." << "a";
    }
    void transactions()
    {
        QFETCH(QString, sql);
        QFETCH(QString, error);
        QFETCH(QString, value);
        QSignalSpy finished(m_ex, &QueryExecutor::executionFinished);
        QSignalSpy errors(m_ex, &QueryExecutor::executionError);
        QSignalSpy cancelled(m_ex, &QueryExecutor::executionCancelled);
        const bool stop = error == QLatin1String("Query cancelled.");
        m_ex->execute(-1, m_params.name, sql);
        if (stop) {
            // The cancel ends the sleep and with it the transaction block.
            QVERIFY(serverSleeps(QStringLiteral("cancel_me")));
            m_ex->cancel();
        }
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000);
        QCOMPARE(finished.first().at(0).toBool(), error.isEmpty());
        QCOMPARE(cancelled.count(), stop ? 1 : 0);
        if (!error.isEmpty() && !stop)
            QVERIFY2(errors.value(0).value(0).toString().contains(error), qPrintable(errors.value(0).value(0).toString()));
        QCOMPARE(m_admin->value("SELECT v FROM " + table("t") + " WHERE id = 1"), value);
        // No lock is left behind.
        QVERIFY(m_admin->exec("SET lock_timeout = '2s'"));
        QVERIFY(m_admin->exec("UPDATE " + table("t") + " SET v = v WHERE id = 1"));
    }

    // Each result column's table column, as the driver reports it.
    void origins_data() { addOriginRows(); }
    void origins()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, origins);
        QCOMPARE(originsOf(*m_ex, m_params.name, sql), origins);
    }

    void edits_data()
    {
        addEditRows();
        QTest::newRow("failing statement") << "UPDATE t SET id = 1 WHERE id = 2"
                                           << "duplicate key" << QStringList{"a", "b", "-"};
    }
    void edits()
    {
        QFETCH(QString, sql);
        QFETCH(QString, error);
        QFETCH(QStringList, values);
        verifyEditOfShownRows(*m_ex, m_params.name, QStringLiteral("SELECT * FROM t ORDER BY id"), sql, error);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(m_admin->column("SELECT coalesce(v, '-') FROM " + table("t") + " ORDER BY id"), values);
    }

    // A SQL-standard function body and a rule with several actions are one
    // statement each: the server creates them, and they work.
    void bodiesRunWhole()
    {
        const RunOutcome out = runToEnd(*m_ex, -1, m_params.name, QStringLiteral(
            "CREATE FUNCTION twice(a int) RETURNS int LANGUAGE sql BEGIN ATOMIC SELECT 1; "
            "SELECT CASE WHEN a IS NULL THEN 0 ELSE a * 2 END; END;\n"
            "CREATE RULE keep AS ON INSERT TO victim DO ALSO "
            "(INSERT INTO t VALUES (10 + NEW.i, 'ruled; 1'); INSERT INTO t VALUES (20 + NEW.i, 'ruled; 2'));\n"
            "INSERT INTO victim VALUES (twice(2))"));
        QVERIFY2(out.success, qPrintable(out.errors.join('\n')));
        QCOMPARE(m_admin->value(QStringLiteral("SELECT %1.twice(5)").arg(m_schema)), QStringLiteral("10"));
        QCOMPARE(m_admin->value(QStringLiteral("SELECT count(*) FROM pg_rules WHERE schemaname = '%1' AND rulename = 'keep'")
                                    .arg(m_schema)),
                 QStringLiteral("1"));
        QCOMPARE(m_admin->column("SELECT v FROM " + table("t") + " WHERE id > 10 ORDER BY id"),
                 (QStringList{"ruled; 1", "ruled; 2"}));
    }

    void hiddenStatementsAreSplit_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("apostrophe in identifier") << "SELECT 1 AS \"a'b\"; DROP TABLE victim";
        QTest::newRow("escape string") << "SELECT E'\\''; DROP TABLE victim; SELECT ''";
        QTest::newRow("nested comment") << "SELECT /* /* */ ' */ 1; DROP TABLE victim; SELECT ' */'";
        QTest::newRow("dollar inside identifier") << "SELECT 1 AS x$a$; DROP TABLE victim; SELECT $a$$a$";
        QTest::newRow("carriage return ends comment") << "SELECT 1 -- it's\r; DROP TABLE victim; SELECT ''";
    }
    void hiddenStatementsAreSplit()
    {
        // The statement guard judges each statement that splitStatements
        // gives; the first one must not carry the DROP along.
        QFETCH(QString, sql);
        const QStringList statements = m_ex->splitStatements(sql, m_params.name);
        QVERIFY2(statements.size() >= 2, qPrintable(statements.join(" | ")));
        QCOMPARE(statements.at(1), QStringLiteral("DROP TABLE victim"));
        const RunOutcome first = runToEnd(*m_ex, -1, m_params.name, statements.first());
        QVERIFY2(first.success, qPrintable(first.errors.join('\n')));
        QCOMPARE(m_admin->value("SELECT count(*) FROM " + table("victim")), QStringLiteral("0"));
    }

    void splitStatementsUsesTheOpenDialect()
    {
        const QString sql = QStringLiteral("SELECT $$a;b$$");
        QCOMPARE(m_ex->splitStatements(sql, m_params.name), QStringList{sql});
        QCOMPARE(m_ex->splitStatements(sql), (QStringList{"SELECT $$a", "b$$"}));
        m_connections->closeAll();
        QCOMPARE(m_ex->splitStatements(sql, m_params.name), (QStringList{"SELECT $$a", "b$$"}));
    }
};

VORLA_TEST_MAIN(TestQueryExecutorPg)
#include "tst_queryexecutorpg.moc"
