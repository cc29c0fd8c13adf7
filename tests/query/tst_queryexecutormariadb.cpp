// ctest-labels: mariadb
#include "executorfixture.h"
#include "testmain.h"

// The query executor against the private MariaDB server: the default database
// on every clone, transactions left open, edits that count matched rows, and
// texts whose second statement the splitter used to hide (the driver runs
// stacked statements). Every data effect is checked from a second session.
class TestQueryExecutorMariaDb : public ExecutorTestBase
{
    Q_OBJECT

private:
    // Stays null when initTestCase() ends before creating it, so cleanupTestCase() has to test it.
    // As a session of its own it sees only what the executor's sessions have committed.
    std::unique_ptr<SecondSession> m_admin;
    QString m_database;

    // Qualifies the name so that a statement in the admin session does not depend on that
    // session's default database.
    QString table(const QString &name) const { return m_database + QLatin1Char('.') + name; }

private slots:
    void initTestCase()
    {
        VORLA_REQUIRE_SERVICE("mariadb");
        m_log = std::make_unique<LogManager>();
        m_database = uniqueName("qx");
        m_admin = std::make_unique<SecondSession>(mariadbParams(QStringLiteral("admin")));
        QVERIFY(m_admin->exec(QStringLiteral("CREATE DATABASE ") + m_database));
    }

    void cleanupTestCase()
    {
        if (m_admin)
            m_admin->exec(QStringLiteral("DROP DATABASE IF EXISTS ") + m_database);
    }

    // Qt Test calls this before each data row too, so a row never sees the tables another row
    // changed. Stored procedures and functions are not dropped here: they stay until the database
    // goes, so each one a test creates needs a name of its own. The trigger on t disappears with
    // its table.
    void init()
    {
        QVERIFY(m_admin->exec(QStringLiteral("DROP TABLE IF EXISTS %1, %2, %3").arg(table("t"), table("victim"), table("spans"))));
        // InnoDB is named explicitly because the transaction tests rely on rollback and row locks,
        // which a non-transactional engine lacks.
        QVERIFY(m_admin->exec(QStringLiteral("CREATE TABLE %1 (id int PRIMARY KEY, v text) ENGINE=InnoDB").arg(table("t"))));
        QVERIFY(m_admin->exec(QStringLiteral("INSERT INTO %1 VALUES (1, 'a'), (2, 'b'), (3, NULL)").arg(table("t"))));
        QVERIFY(m_admin->exec(QStringLiteral("CREATE TABLE %1 (i int) ENGINE=InnoDB").arg(table("victim"))));
        m_params = mariadbParams(QStringLiteral("maria `main`"));
        m_params.database = m_database;
        startRig();
    }

    void cleanup() { endRig(m_rig); }

    // The connection gives no database, only a schema. The unqualified t can resolve only if the
    // session that runs the text has m_database selected; otherwise the server answers that no
    // database is selected.
    void defaultDatabaseOnEveryClone()
    {
        ConnectionParams p = mariadbParams(QStringLiteral("no database"));
        p.database.clear();
        p.schema = m_database;
        QVERIFY(m_connections->open(p));
        const RunOutcome out = runToEnd(*m_ex, -1, p.name, QStringLiteral("SELECT * FROM t ORDER BY id"));
        QVERIFY2(out.success, qPrintable(out.errors.join('\n')));
        QCOMPARE(out.rowCount, 3);

        // A USE inside a text lasts for that run only.
        QVERIFY(runToEnd(*m_ex, -1, p.name, QStringLiteral("USE mysql; SELECT DATABASE()")).success);
        QCOMPARE(m_ex->tabResultModel(-1)->cellValue(0, 0), QStringLiteral("mysql"));
        // A second run on the same connection must report m_database again; mysql here would mean
        // that the USE had leaked out of the previous run.
        QVERIFY(runToEnd(*m_ex, -1, p.name, QStringLiteral("SELECT DATABASE()")).success);
        QCOMPARE(m_ex->tabResultModel(-1)->cellValue(0, 0), m_database);
    }

    // A procedure with a loop and a trigger with a block are one statement
    // each: the server creates them, and they work.
    void bodiesRunWhole()
    {
        // The semicolon inside 'auto; set' is one more place where a wrong split could cut the
        // trigger. fill(3) inserts 1, 2 and 3, which gives the count of 3 below, and the NULL of
        // row 4 is replaced by the trigger before it is stored.
        const RunOutcome out = runToEnd(*m_ex, -1, m_params.name, QStringLiteral(
            "CREATE PROCEDURE fill(IN n INT) BEGIN DECLARE i INT DEFAULT 0; "
            "WHILE i < n DO SET i = i + 1; INSERT INTO victim VALUES (i); END WHILE; END;\n"
            "CREATE TRIGGER mark BEFORE INSERT ON t FOR EACH ROW BEGIN "
            "IF NEW.v IS NULL THEN SET NEW.v = 'auto; set'; END IF; END;\n"
            "CALL fill(3); INSERT INTO t VALUES (4, NULL)"));
        QVERIFY2(out.success, qPrintable(out.errors.join('\n')));
        QCOMPARE(m_admin->value(QStringLiteral("SELECT count(*) FROM information_schema.routines "
                                               "WHERE routine_schema = '%1' AND routine_name = 'fill'").arg(m_database)),
                 QStringLiteral("1"));
        QCOMPARE(m_admin->value(QStringLiteral("SELECT count(*) FROM information_schema.triggers "
                                               "WHERE trigger_schema = '%1' AND trigger_name = 'mark'").arg(m_database)),
                 QStringLiteral("1"));
        QCOMPARE(m_admin->value("SELECT count(*) FROM " + table("victim")), QStringLiteral("3"));
        QCOMPARE(m_admin->value("SELECT v FROM " + table("t") + " WHERE id = 4"), QStringLiteral("auto; set"));
    }

    // Stored programs whose bodies use END and BEGIN as names, handlers,
    // labels and CASE expressions, and MariaDB's BEGIN NOT ATOMIC block: the
    // splitter keeps each body whole, so every statement of the script runs.
    void compoundBodiesRunWhole_data()
    {
        QTest::addColumn<QString>("sql");
        // The number of pieces the splitter must return for sql, with a whole body counted as one.
        QTest::addColumn<int>("statements");
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("value");
        // Four statements. The row (1, 2) becomes (1, 3) through the UPDATE, then the INSERT
        // copies it, so the check finds 1-3 twice.
        QTest::newRow("columns named start and end")
            << "CREATE TABLE spans (start INT, end INT); INSERT INTO spans VALUES (1, 2);\n"
               "CREATE PROCEDURE widen() BEGIN UPDATE spans SET end = end + 1 WHERE end > 0; "
               "INSERT INTO spans (start, end) SELECT start, end FROM spans WHERE start = 1; END;\n"
               "CALL widen()"
            << 4 << "SELECT group_concat(concat(start, '-', end)) FROM spans" << "1-3,1-3";
        // The body first inserts 7, then fails on missing_table. The exit handler stores -1 and
        // leaves the block, so CALL itself succeeds. The missing table does not prevent creation,
        // as the server looks it up only on execution.
        QTest::newRow("handler block and a case expression")
            << "CREATE PROCEDURE marks() BEGIN DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN "
               "INSERT INTO victim VALUES (-1); END; INSERT INTO victim SELECT CASE WHEN 1 THEN 7 ELSE 0 END AS end; "
               "INSERT INTO missing_table VALUES (1); END; CALL marks()"
            << 2 << "SELECT group_concat(i ORDER BY i) FROM victim" << "-1,7";
        // With x = 3 the loop raises r to 1, 2 and 3 and leaves there, so the function returns 3.
        QTest::newRow("labelled loop in a function")
            << "CREATE FUNCTION steps(x INT) RETURNS INT DETERMINISTIC BEGIN DECLARE r INT DEFAULT 0; "
               "l: LOOP SET r = r + 1; IF r >= x THEN LEAVE l; END IF; END LOOP l; "
               "RETURN CASE WHEN r > 0 THEN r ELSE 0 END; END; INSERT INTO victim VALUES (steps(3))"
            << 2 << "SELECT group_concat(i) FROM victim" << "3";
        // The loop inserts 4 and 3 and stops at n = 2, the block adds 5, and the separate last
        // statement adds 9.
        QTest::newRow("begin not atomic")
            << "BEGIN NOT ATOMIC DECLARE n INT DEFAULT 4; WHILE n > 2 DO INSERT INTO victim VALUES (n); "
               "SET n = n - 1; END WHILE; INSERT INTO victim SELECT 5 AS end; END; INSERT INTO victim VALUES (9)"
            << 2 << "SELECT group_concat(i ORDER BY i) FROM victim" << "3,4,5,9";
    }
    void compoundBodiesRunWhole()
    {
        QFETCH(QString, sql);
        QFETCH(int, statements);
        QFETCH(QString, check);
        QFETCH(QString, value);
        const QStringList pieces = m_ex->splitStatements(sql, m_params.name);
        // Checked before the run, so that a wrong split fails with the pieces printed rather than
        // with a server error that is harder to trace.
        QVERIFY2(pieces.size() == statements, qPrintable(pieces.join(QStringLiteral("\n | "))));
        const RunOutcome out = runToEnd(*m_ex, -1, m_params.name, sql);
        QVERIFY2(out.success, qPrintable(out.errors.join('\n')));
        // The rows write bare table names, which are qualified here for the admin session. A new
        // row must spell them exactly as "FROM spans" or "FROM victim" to be matched.
        QCOMPARE(m_admin->value(check.replace(QStringLiteral("FROM spans"), QStringLiteral("FROM ") + table("spans"))
                                    .replace(QStringLiteral("FROM victim"), QStringLiteral("FROM ") + table("victim"))),
                 value);
    }

    void transactions_data()
    {
        addTransactionRows();
        // The UPDATE succeeds before the SELECT fails; the expected 'a' shows that the 'z' was
        // never committed.
        QTest::newRow("failure in a transaction")
            << "START TRANSACTION; UPDATE t SET v = 'z' WHERE id = 1; SELECT * FROM missing"
            << "doesn't exist" << "a";
    }
    void transactions()
    {
        QFETCH(QString, sql);
        QFETCH(QString, error);
        QFETCH(QString, value);
        verifyOutcome(runToEnd(*m_ex, -1, m_params.name, sql), error);
        // A failed check inside a helper returns only from that helper, so the test has to stop
        // itself here.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(m_admin->value("SELECT v FROM " + table("t") + " WHERE id = 1"), value);
        // A plain InnoDB read does not wait for row locks, so the SELECT above cannot reveal a
        // transaction left open. The UPDATE below needs the lock on row 1 and fails after 2
        // seconds if another session still holds it.
        QVERIFY(m_admin->exec("SET SESSION innodb_lock_wait_timeout = 2"));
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
        // The value does not change, but the row matched: the edit counts.
        QTest::newRow("one row, same value") << "UPDATE t SET v = 'b' WHERE id = 2" << "" << QStringList{"a", "b", "-"};
    }
    void edits()
    {
        QFETCH(QString, sql);
        QFETCH(QString, error);
        QFETCH(QStringList, values);
        const RunOutcome out = runToEnd(*m_ex, -1, m_params.name, sql, true);
        QVERIFY(out.finished);
        // An empty error column means the edit must succeed; any other text must be the one and
        // only message, matched in full.
        QCOMPARE(out.success, error.isEmpty());
        QCOMPARE(out.errors, error.isEmpty() ? QStringList() : QStringList{error});
        // coalesce turns NULL into '-', so the untouched table reads a, b, - in the order of id.
        QCOMPARE(m_admin->column("SELECT coalesce(v, '-') FROM " + table("t") + " ORDER BY id"), values);
    }

    // Stop kills the statement from a second session (KILL QUERY of the
    // run's connection id): the server runs nothing of it any more within a
    // second, an UPDATE stopped in time changed nothing, and a write before
    // the stopped statement stays done.
    void stopKillsTheStatement_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("value"); // t.v of row 1 afterwards
        QTest::addColumn<QString>("victims");
        QTest::newRow("sleeping read") << "SELECT SLEEP(20) AS stop_me" << "a" << "0";
        // SLEEP returns 0 when it runs its full time, so without the stop the condition would hold
        // and the row would change.
        QTest::newRow("update stopped in time")
            << "UPDATE t SET v = 'stop_me' WHERE id = 1 AND SLEEP(20) = 0" << "a" << "0";
        QTest::newRow("write before the stopped statement")
            << "INSERT INTO victim VALUES (1); SELECT SLEEP(20) AS stop_me" << "a" << "1";
    }
    void stopKillsTheStatement()
    {
        QFETCH(QString, sql);
        QFETCH(QString, value);
        QFETCH(QString, victims);
        // A fresh marker per row keeps the process list search from matching a statement of
        // another run.
        const QString marker = uniqueName("stop");
        sql.replace(QLatin1String("stop_me"), marker);
        // arg() replaces only the %1, leaving '%marker%' as the LIKE pattern. The query contains
        // the marker itself, hence the exclusion of its own connection id.
        const QString running = QStringLiteral("SELECT count(*) FROM information_schema.PROCESSLIST "
                                               "WHERE ID <> CONNECTION_ID() AND INFO LIKE '%%1%'").arg(marker);
        RunSpies spies(*m_ex);
        // Stop is pressed only once the server lists the statement as running; an earlier cancel
        // would not show that a running statement gets killed.
        QVERIFY(sendUntilUnderWay(*m_ex, -1, m_params.name, sql, [&] { return m_admin->value(running) == QLatin1String("1"); }));
        QElapsedTimer stopped;
        stopped.start();
        m_ex->cancel();
        QTRY_COMPARE_WITH_TIMEOUT(m_admin->value(running), QStringLiteral("0"), 1000);
        qInfo("the server's statement ended within %lld ms of Stop", stopped.elapsed());
        QVERIFY(spies.waitFinished(30000));
        const RunOutcome out = spies.outcome();
        QVERIFY(out.cancelled);
        QVERIFY(!out.success);
        // The kill makes the statement fail on the server, but a run the user stopped must not
        // report that as an error.
        QCOMPARE(out.errors, QStringList());
        QCOMPARE(m_admin->value("SELECT v FROM " + table("t") + " WHERE id = 1"), value);
        QCOMPARE(m_admin->value("SELECT count(*) FROM " + table("victim")), victims);
        // The second session is gone with the run.
        QTRY_COMPARE(QSqlDatabase::connectionNames().filter(QStringLiteral("_kill_")), QStringList());
    }

    void hiddenStatementsAreSplit_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("apostrophe in double quotes") << "SELECT \"a'b\"; DROP TABLE victim";
        // The backslash keeps the string open, so its content is a"'. A splitter that ended it at
        // the escaped quote would take the apostrophe as the start of a literal reaching to the
        // last SELECT, with the DROP inside it.
        QTest::newRow("escaped double quote") << "SELECT \"a\\\"'\"; DROP TABLE victim; SELECT '\"'";
        QTest::newRow("apostrophe in backticks") << "SELECT 1 AS `a'b`; DROP TABLE victim";
        QTest::newRow("hash comment") << "SELECT 1 # it's\n; DROP TABLE victim";
        // MariaDB takes two dashes as a comment only when a blank or control character follows, so
        // this is 1 minus -1 and the DROP after it is live.
        QTest::newRow("dashes without a blank") << "SELECT 1--1; DROP TABLE victim";
    }
    void hiddenStatementsAreSplit()
    {
        // Qt's MySQL driver runs stacked statements, so a statement that the
        // guard took for one harmless SELECT would drop the table.
        QFETCH(QString, sql);
        const QStringList statements = m_ex->splitStatements(sql, m_params.name);
        // At least two, since one row has a third statement; this also guards the at(1) below.
        QVERIFY2(statements.size() >= 2, qPrintable(statements.join(" | ")));
        QCOMPARE(statements.at(1), QStringLiteral("DROP TABLE victim"));
        const RunOutcome first = runToEnd(*m_ex, -1, m_params.name, statements.first());
        QVERIFY2(first.success, qPrintable(first.errors.join('\n')));
        // init() leaves victim empty, so 0 means that the table still exists; on a dropped table
        // the query itself would fail.
        QCOMPARE(m_admin->value("SELECT count(*) FROM " + table("victim")), QStringLiteral("0"));
    }
};

VORLA_TEST_MAIN(TestQueryExecutorMariaDb)
#include "tst_queryexecutormariadb.moc"
