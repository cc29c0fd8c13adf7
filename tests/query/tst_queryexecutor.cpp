// ctest-labels: unit
#include "executorfixture.h"
#include "testmain.h"

#include <QDir>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>

// The query executor end to end on real SQLite files: the run's signals and
// their order, the tab models, row caps, cancellation, the log entry, the
// schema notice, transactions left open and in-place edits.
class TestQueryExecutor : public ExecutorTestBase
{
    Q_OBJECT

private:
    // Holds the database file of each test in this class; QTemporaryDir removes the folder with
    // its contents when the test object is destroyed.
    QTemporaryDir m_dir;

    // Rows 1..n of one column i, stepped one by one by SQLite.
    static QString series(int n)
    {
        // The first SELECT gives 1 and the recursive part adds one while i < n, so series(3)
        // yields 1, 2, 3. The value of a row is its position, which lets a test tell from one cell
        // which rows were kept.
        return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                              "SELECT i FROM n")
            .arg(n);
    }

private slots:
    void initTestCase()
    {
        // A failure here makes Qt Test skip the test functions, since no database file could be
        // created. The log is made once for the class, not in init(), so a test that counts
        // entries takes the size first and compares the difference.
        QVERIFY(m_dir.isValid());
        m_log = std::make_unique<LogManager>();
    }

    // Runs before each test function and, for a data-driven one, before each data row. Every row
    // therefore starts from a new file with the same three rows, whatever the row before it wrote.
    void init()
    {
        m_params = ConnectionParams();
        // The space and the quotes are deliberate test data: the name must come back unchanged in
        // the signals, the error texts and the log entry.
        m_params.name = QStringLiteral("local 'db'");
        m_params.driver = QStringLiteral("QSQLITE");
        m_params.database = m_dir.filePath(uniqueName("run") + QStringLiteral(".db"));
        {
            // The block ends the seeding session before the rig starts. Row 3 holds NULL, so that
            // tests can tell a missing value from text.
            SecondSession seed(m_params);
            QVERIFY(seed.exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT)")));
            QVERIFY(seed.exec(QStringLiteral("INSERT INTO t VALUES (1, 'a'), (2, 'b'), (3, NULL)")));
        }
        startRig();
    }

    void cleanup() { endRig(m_rig); }

    void ignoredCalls()
    {
        ExecutorLog log(m_ex);
        // Taken before the first call: the difference at the end shows which calls left a log
        // entry.
        const int entries = m_log->entries().size();
        // SQL that is blank or null is dropped without a signal and without starting a run, not
        // even an error.
        m_ex->execute(-1, m_params.name, QStringLiteral(" \n\t "));
        m_ex->execute(-1, m_params.name, QString());
        QCOMPARE(log.log, QStringList());
        QVERIFY(!m_ex->running());

        // Lifts the default cap of 1000 rows, which would end the run below almost at once. It has
        // to stay busy while the next two calls are made.
        m_ex->setRowLimit(0);
        m_ex->execute(-1, m_params.name, series(5000000));
        QVERIFY(m_ex->running());
        // While a run is going on, both entry points drop the call silently. The recorded signals
        // are still only the start of the first run, with no error for the refused calls.
        m_ex->execute(-1, m_params.name, QStringLiteral("SELECT 1"));
        m_ex->executeEdit(m_params.name, QStringLiteral("UPDATE t SET v = 'x' WHERE id = 1"));
        QCOMPARE(log.log, (QStringList{"started:local 'db':" + series(5000000), "running:1"}));
        m_ex->cancel();
        QTRY_VERIFY_WITH_TIMEOUT(!m_ex->running(), 30000);
        // The cancelled run leaves one entry; the blank and the refused calls leave none.
        QCOMPARE(m_log->entries().size(), entries + 1);
        // Reads the file from a separate session: the value 'a' shows that the refused edit was
        // not queued for later either.
        SecondSession check(m_params);
        QCOMPARE(check.value(QStringLiteral("SELECT v FROM t WHERE id = 1")), QStringLiteral("a"));
    }

    void noActiveConnection_data()
    {
        QTest::addColumn<bool>("closed");
        QTest::newRow("unknown name") << false;
        QTest::newRow("registered but closed") << true;
    }
    void noActiveConnection()
    {
        QFETCH(bool, closed);
        const QString name = closed ? m_params.name : QStringLiteral("nowhere");
        // Gives tab 4 a result of three rows first, so that the end of the test can show that a
        // refused call leaves it alone.
        QVERIFY(runToEnd(*m_ex, 4, m_params.name, QStringLiteral("SELECT * FROM t")).success);
        if (closed) {
            // Closing keeps the adapter registered under its name. This row thus covers a name
            // that is found but has no open connection, the other one a name that is not found at
            // all.
            m_connections->closeAll();
            QVERIFY(m_connections->manager()->adapter(name));
        }
        ExecutorLog log(m_ex);
        const int entries = m_log->entries().size();
        m_ex->execute(4, name, QStringLiteral("SELECT 1"));
        m_ex->executeEdit(name, QStringLiteral("UPDATE t SET v = 'x' WHERE id = 1"));
        // One error for each call and nothing else: no start, no finish, no change of the running
        // state, so a caller can't wait for executionFinished here.
        QCOMPARE(log.log, (QStringList{"error:No active connection: " + name, "error:No active connection: " + name}));
        QVERIFY(!m_ex->running());
        QCOMPARE(m_log->entries().size(), entries);
        // The connection is checked before the tab's model is emptied; in the other order the
        // three rows would be gone.
        QCOMPARE(m_ex->tabResultModel(4)->count(), 3);
        QCOMPARE(cloneNames(), QStringList());
    }

    void successfulRunInOrder()
    {
        ResultModel *model = m_ex->tabResultModel(7);
        // Puts an old result into the tab, so that the check at the start signal sees it being
        // cleared and not merely an empty new model.
        model->setResult(QueryResult{true, {}, {"old"}, {{1}}, 0, 0, 0, 0, false});
        // With the log manager passed in, log entries are recorded in the same list as the
        // signals, which makes their relative order testable.
        ExecutorLog log(m_ex, m_log.get());
        // No model has -1 columns, so a later 0 proves both that the handler ran and that the
        // model was already empty at that moment.
        int countAtStart = -1;
        connect(m_ex, &QueryExecutor::executionStarted, &log.context,
                [&] { countAtStart = model->columnCount(); });
        QSignalSpy ready(m_ex, &QueryExecutor::resultsReady);

        // The blanks at both ends are kept on purpose: the start signal and the log detail must
        // carry the text exactly as it was given.
        const QString sql = QStringLiteral("  SELECT id, v FROM t ORDER BY id DESC  ");
        const RunOutcome out = runToEnd(*m_ex, 7, m_params.name, sql);
        QVERIFY(out.success);
        QCOMPARE(countAtStart, 0);
        // The order is a contract for listeners: the result is there before the log entry, the
        // entry before executionFinished, and the change of the running state comes last. In
        // "finished:1:3:0" the numbers are success, rows and affected rows.
        QCOMPARE(log.log, (QStringList{"started:local 'db':" + sql, "running:1", "results:3:0", "log:info",
                                       "finished:1:3:0", "running:0"}));

        QCOMPARE(model->columnNames(), (QStringList{"id", "v"}));
        // Descending order puts the row with the NULL first. As TSV it is "3", a tab and nothing,
        // just as an empty text would be, so the next check asks the model for the NULL itself
        // through a separate role.
        QCOMPARE(model->rowAsTsv(0), QStringLiteral("3\t"));
        QCOMPARE(model->data(model->index(0, 1), 257), QVariant(true));
        // The signal carries the cells with their types: the id comes back as a 64-bit integer and
        // the NULL as a null QVariant, not as display text.
        const QList<QVariantList> rows = ready.first().at(1).value<CellStore>().toRows();
        QCOMPARE(ready.first().at(0).toStringList(), (QStringList{"id", "v"}));
        QCOMPARE(rows.at(1), (QVariantList{qlonglong(2), QStringLiteral("b")}));
        QVERIFY(rows.at(0).at(1).isNull());

        const QVariantMap entry = lastLogEntry();
        QCOMPARE(entry.value("category").toString(), QStringLiteral("QUERY"));
        QCOMPARE(entry.value("connection").toString(), m_params.name);
        // Durations can have several parts, such as "1 s 204 ms", hence digits, blanks and unit
        // letters before the closing "ms". The actual times depend on the machine and are not
        // compared.
        QVERIFY2(QRegularExpression(QStringLiteral("^3 rows retrieved in [0-9 smh]+ms \\(execution: [0-9 smh]+ms, "
                                                   "fetching: [0-9 smh]+ms\\)$"))
                     .match(entry.value("message").toString())
                     .hasMatch(),
                 qPrintable(entry.value("message").toString()));
        const QVariantMap detail = entry.value("detail").toMap();
        // QVariantMap sorts its keys, so the list is alphabetical. A successful run has no "error"
        // key.
        QCOMPARE(detail.keys(), (QStringList{"elapsedMs", "execMs", "fetchMs", "rowCount", "rowsAffected",
                                             "sql", "startedAt"}));
        QCOMPARE(detail.value("sql").toString(), sql);
        // The type is checked on its own because toLongLong() would also convert an int without
        // complaint.
        QCOMPARE(detail.value("elapsedMs").typeId(), int(QMetaType::LongLong));
        QCOMPARE(detail.value("execMs").typeId(), int(QMetaType::LongLong));
        QCOMPARE(detail.value("fetchMs").typeId(), int(QMetaType::LongLong));
        QCOMPARE(detail.value("rowCount"), QVariant(3));
        QCOMPARE(detail.value("rowsAffected"), QVariant(0));
        QCOMPARE(detail.value("elapsedMs").toLongLong(), out.elapsedMs);
        QVERIFY(QDateTime::fromString(detail.value("startedAt").toString(), "yyyy-MM-dd HH:mm:ss.zzz").isValid());
    }

    void rowCap_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("available");
        QTest::addColumn<int>("kept");
        QTest::addColumn<bool>("truncated");
        QTest::addColumn<QString>("head");
        QTest::newRow("exactly the limit") << 3 << 3 << 3 << false << "3 rows retrieved";
        // Being truncated means that a further row existed. With limit 3, three available rows are
        // a complete result, while a fourth one is not kept but sets the flag.
        QTest::newRow("one more than the limit") << 3 << 4 << 3 << true << "first 3 rows retrieved";
        QTest::newRow("one row") << 5 << 1 << 1 << false << "1 row retrieved";
        // The singular belongs to a complete result of one row. After "first" the plural stays
        // even for 1.
        QTest::newRow("first 1 keeps the plural") << 1 << 2 << 1 << true << "first 1 rows retrieved";
        QTest::newRow("no rows") << 5 << 0 << 0 << false << "0 rows retrieved";
        // Zero and negative limits both mean no limit of the user's, but 500000 rows still is the
        // end: of 600000 rows the surplus is cut, while exactly 500000 in the next row count as
        // complete.
        QTest::newRow("limit 0: safety ceiling") << 0 << 600000 << 500000 << true << "first 500000 rows retrieved";
        QTest::newRow("negative limit: safety ceiling") << -7 << 500000 << 500000 << false << "500000 rows retrieved";
    }
    void rowCap()
    {
        QFETCH(int, limit);
        QFETCH(int, available);
        QFETCH(int, kept);
        QFETCH(bool, truncated);
        QFETCH(QString, head);
        m_ex->setRowLimit(limit);
        QSignalSpy ready(m_ex, &QueryExecutor::resultsReady);
        // series(0) would still return its first row, as that SELECT has no condition, so an empty
        // result needs another statement.
        const QString sql = available > 0 ? series(available) : QStringLiteral("SELECT * FROM t WHERE 0");
        const RunOutcome out = runToEnd(*m_ex, 1, m_params.name, sql);
        QVERIFY(out.success);
        QCOMPARE(out.rowCount, kept);
        QCOMPARE(m_ex->tabResultModel(1)->totalRowCount(), kept);
        QCOMPARE(m_ex->tabResultModel(1)->truncated(), truncated);
        QCOMPARE(ready.first().at(2).toBool(), truncated);
        // The value equals the position, so the last kept row must hold the number of kept rows:
        // with kept = 3, row index 2 holds "3". This shows that the first rows were kept, in
        // order.
        if (kept > 0)
            QCOMPARE(m_ex->tabResultModel(1)->cellValue(kept - 1, 0), QString::number(kept));
        QVERIFY(lastLogEntry().value("message").toString().startsWith(head + " in "));
    }

    // The byte budget cuts a result whatever the row limit, before the row
    // that would pass it, and says so in the banner state and the log.
    void byteBudget_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<qint64>("budget");
        QTest::addColumn<int>("kept");
        QTest::addColumn<bool>("cut");
        // Each row holds one 100 000-character text (about 200 kB).
        QTest::newRow("no limit, cut") << 0 << qint64(1) << 0 << true;
        // 1024 * 1024 is 1048576 bytes. Five rows of about 200 kB take roughly 1000000 and fit; a
        // sixth would bring them to about 1200000.
        QTest::newRow("no limit, room for 5") << 0 << qint64(1024 * 1024) << 5 << true;
        // Three rows take about 600 kB, so the row limit ends the result before the budget does:
        // truncated, but not cut for memory.
        QTest::newRow("row limit first") << 3 << qint64(1024 * 1024) << 3 << false;
        // All 50 rows take about 10 MB, far below 64 MiB, so neither limit applies.
        QTest::newRow("budget large enough") << 0 << qint64(64) * 1024 * 1024 << 50 << false;
    }
    void byteBudget()
    {
        QFETCH(int, limit);
        QFETCH(qint64, budget);
        QFETCH(int, kept);
        QFETCH(bool, cut);
        m_ex->setRowLimit(limit);
        m_ex->setResultByteBudget(budget);
        QSignalSpy ready(m_ex, &QueryExecutor::resultsReady);
        // In SQLite's printf the precision of %c is a repeat count, which gives 100000 times 'x'
        // per row. The INSERT behind the SELECT is the marker for whether the run goes on.
        const RunOutcome out = runToEnd(*m_ex, 1, m_params.name, QStringLiteral(
            "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 50) "
            "SELECT x, printf('%.*c', 100000, 'x') FROM c; INSERT INTO t VALUES (9, 'after')"));
        QVERIFY2(out.success, qPrintable(out.errors.join('\n')));
        // With a budget of one byte even the first row is too large: the run still succeeds, with
        // no rows.
        QCOMPARE(out.rowCount, kept);
        ResultModel *model = m_ex->tabResultModel(1);
        QCOMPARE(model->totalRowCount(), kept);
        // truncated() covers both reasons for a shortened result, and cutForMemory() tells them
        // apart. In the row with limit 3 only the first is true.
        QCOMPARE(model->truncated(), cut || limit > 0);
        QCOMPARE(model->cutForMemory(), cut);
        QCOMPARE(ready.first().at(1).value<CellStore>().rowCount(), kept);
        if (kept > 0)
            QCOMPARE(model->cellValue(kept - 1, 0), QString::number(kept));
        const QString message = lastLogEntry().value("message").toString();
        // The two causes have different wordings. The row in which nothing is cut accepts any
        // message here, as its text starts neither way.
        QVERIFY2(message.startsWith(cut ? QStringLiteral("result cut at %1 rows (the rest would not fit in memory)")
                                              .arg(kept)
                                        : QStringLiteral("first %1 rows").arg(kept))
                     || (!cut && limit == 0),
                 qPrintable(message));
        // The run goes on after a cut result.
        SecondSession check(m_params);
        QCOMPARE(check.value(QStringLiteral("SELECT v FROM t WHERE id = 9")), QStringLiteral("after"));
    }

    void defaultBudgetIsBounded()
    {
        const qint64 budget = QueryExecutor::defaultResultByteBudget();
        QVERIFY(budget > 0);
        // The upper bound is 2 GiB. The cast comes before the shift because 2 << 30 doesn't fit
        // into a 32-bit int.
        QVERIFY(budget <= qint64(2) << 30);
        QCOMPARE(m_ex->resultByteBudget(), budget);
    }

    void multipleStatements_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("affected");
        QTest::addColumn<QString>("head");
        QTest::newRow("the second result replaces the first")
            << "SELECT id, v FROM t; SELECT 'x' AS only" << QStringList{"only"} << 1 << 0 << "1 row retrieved";
        // A later statement without a result set leaves the earlier result in place. The update of
        // ids 1 and 2 is counted as 2 affected rows, but the summary speaks of the retrieved rows.
        QTest::newRow("select then update")
            << "SELECT id FROM t; UPDATE t SET v = 'u' WHERE id < 3" << QStringList{"id"} << 3 << 2
            << "3 rows retrieved";
        // The counts of all statements are summed: one updated row and the two deleted ids 2 and 3
        // make 3.
        QTest::newRow("counts add up")
            << "UPDATE t SET v = 'u' WHERE id = 1; DELETE FROM t WHERE id > 1" << QStringList{} << 0 << 3
            << "3 rows affected";
        QTest::newRow("one row affected") << "UPDATE t SET v = 'u' WHERE id = 1" << QStringList{} << 0 << 1
                                          << "1 row affected";
        QTest::newRow("no count") << "CREATE TABLE u (i int)" << QStringList{} << 0 << 0 << "completed";
        // No statement is left after splitting, yet this is a regular, successful run and not an
        // ignored call like blank SQL.
        QTest::newRow("separator only") << ";" << QStringList{} << 0 << 0 << "completed";
    }
    void multipleStatements()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, columns);
        QFETCH(int, rows);
        QFETCH(int, affected);
        QFETCH(QString, head);
        QSignalSpy ready(m_ex, &QueryExecutor::resultsReady);
        const RunOutcome out = runToEnd(*m_ex, -1, m_params.name, sql);
        QVERIFY(out.success);
        QCOMPARE(out.rowCount, rows);
        QCOMPARE(out.rowsAffected, affected);
        QCOMPARE(m_ex->tabResultModel(-1)->columnNames(), columns);
        // resultsReady comes once per run, for the last result set, even when two SELECTs ran;
        // without a result set it doesn't come at all.
        QCOMPARE(ready.size(), columns.isEmpty() ? 0 : 1);
        const QString message = lastLogEntry().value("message").toString();
        QVERIFY2(message.startsWith(head + " in "), qPrintable(message));
        // The split into execution and fetching appears only where rows could be fetched.
        QCOMPARE(message.contains("(execution: "), !columns.isEmpty());
        // With nothing executed there is no time to measure, so here the whole message can be
        // compared.
        if (sql == QLatin1String(";"))
            QCOMPARE(message, QStringLiteral("completed in 0 ms"));
    }

    void failedRun()
    {
        m_ex->tabResultModel(2)->setResult(QueryResult{true, {}, {"old"}, {{1}}, 0, 0, 0, 0, false});
        // This call also fills the schema cache, before another session creates the table. Without
        // it the check at the end would read a fresh list and prove nothing about the cache being
        // dropped.
        QVERIFY(!m_connections->manager()->tables(m_params.name).contains("made"));
        SecondSession(m_params).exec("CREATE TABLE made (i int)");
        ExecutorLog log(m_ex);
        // The INSERT has run when the SELECT fails; the rows read before the
        // failure are no result of the run, and its count says none.
        const QString sql = QStringLiteral("INSERT INTO t VALUES (9, 'n'); SELECT id FROM t; SELECT * FROM missing");
        const RunOutcome out = runToEnd(*m_ex, 2, m_params.name, sql);
        QVERIFY(out.finished);
        QVERIFY(!out.success);
        QCOMPARE(out.rowCount, 0);
        QCOMPARE(out.errors.size(), 1);
        QVERIFY2(out.errors.first().contains("no such table: missing"), qPrintable(out.errors.first()));
        QCOMPARE(out.sent, QList<bool>{true});
        // No "results:" entry, although one SELECT had already returned rows. The schema notice
        // comes before the finish, and "finished:0:0:1" still reports the one row that the INSERT
        // affected.
        QCOMPARE(log.log, (QStringList{"started:local 'db':" + sql, "running:1", "error:" + out.errors.first(),
                                       "schema:local 'db'", "finished:0:0:1", "running:0"}));
        // Neither the old result nor the ids read by the second statement may remain in the tab.
        QCOMPARE(m_ex->tabResultModel(2)->columnCount(), 0);
        QCOMPARE(m_ex->tabResultModel(2)->rowCount(), 0);

        const QVariantMap entry = lastLogEntry();
        QCOMPARE(entry.value("level").toString(), QStringLiteral("error"));
        QVERIFY(QRegularExpression("^failed after [0-9 smh]+ms$").match(entry.value("message").toString()).hasMatch());
        const QVariantMap detail = entry.value("detail").toMap();
        // Compared with a successful run, "error" is added and the two row counts are missing.
        QCOMPARE(detail.keys(), (QStringList{"elapsedMs", "error", "execMs", "fetchMs", "sql", "startedAt"}));
        QCOMPARE(detail.value("error").toString(), out.errors.first());
        // The cached schema was dropped: the table made meanwhile shows.
        QVERIFY(m_connections->manager()->tables(m_params.name).contains("made"));

        // Outside an explicit transaction SQLite commits each statement by itself, so the INSERT
        // outlasts the later failure.
        SecondSession check(m_params);
        QCOMPARE(check.value("SELECT v FROM t WHERE id = 9"), QStringLiteral("n"));
    }

    void schemaNotice_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("notice");
        QTest::newRow("read") << "SELECT * FROM t; PRAGMA table_info(t)" << false;
        QTest::newRow("failed read") << "SELECT * FROM missing" << false;
        QTest::newRow("create") << "CREATE TABLE s (i int)" << true;
        // The notice follows from what the statement is, not from its success: a failed DROP still
        // gives one, a failed read doesn't.
        QTest::newRow("failed drop") << "DROP TABLE missing" << true;
        // The comment ends at the line break, so the UPDATE is real text. The apostrophe in "it's"
        // must not be taken for the start of a string, which would swallow the UPDATE and suppress
        // the notice.
        QTest::newRow("write hidden after a comment") << "SELECT 1 -- it's\nUPDATE t SET v = 'q'" << true;
    }
    void schemaNotice()
    {
        QFETCH(QString, sql);
        QFETCH(bool, notice);
        // A table made behind the cache's back shows only once the cache is
        // dropped.
        QVERIFY(!m_connections->manager()->tables(m_params.name).contains("made"));
        SecondSession(m_params).exec("CREATE TABLE made (i int)");
        QSignalSpy changed(m_ex, &QueryExecutor::schemaMayHaveChanged);
        // Only the end of the run is required, as some of the rows are meant to fail.
        QVERIFY(runToEnd(*m_ex, -1, m_params.name, sql).finished);
        QCOMPARE(changed.size(), notice ? 1 : 0);
        QCOMPARE(m_connections->manager()->tables(m_params.name).contains("made"), notice);
        if (notice)
            QCOMPARE(changed.first().at(0).toString(), m_params.name);
    }

    // A run's result goes to the tab it was given, whatever is asked of the
    // executor while it runs: a start for another tab is refused.
    void resultStaysWithTheStartingTab()
    {
        // The 200000 rows are more than the default cap and need long enough for the second start
        // to meet a run in progress.
        m_ex->setRowLimit(0);
        QSignalSpy finished(m_ex, &QueryExecutor::executionFinished);
        m_ex->execute(1, m_params.name, series(200000));
        QVERIFY(m_ex->running());
        m_ex->execute(2, m_params.name, QStringLiteral("SELECT 1"));
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 60000);
        QCOMPARE(m_ex->tabResultModel(1)->totalRowCount(), 200000);
        // Asking for the model of a tab creates it when there is none, so the refused tab shows an
        // empty model and not a null pointer.
        QCOMPARE(m_ex->tabResultModel(2)->totalRowCount(), 0);
    }

    // The tab and the row cap come with each run: the executor holds no tab
    // and no limit that a screen could write for another screen's run. A run
    // that gives no cap takes the program's (the row-limit setting's).
    void capComesWithTheRun_data()
    {
        QTest::addColumn<int>("ownCap");
        QTest::addColumn<QVariantMap>("options");
        QTest::addColumn<int>("kept");
        QTest::newRow("the program's cap") << 2 << QVariantMap() << 2;
        QTest::newRow("the run's cap") << 1000 << QVariantMap{{"rowLimit", 1}} << 1;
        // The run's own value replaces the program's in both directions; it is not the smaller of
        // the two that counts.
        QTest::newRow("the run's cap over the program's") << 1 << QVariantMap{{"rowLimit", 3}} << 3;
        // A given 0 differs from a missing option: it doesn't fall back to the program's cap of 1,
        // so all five rows come.
        QTest::newRow("no cap: the ceiling") << 1 << QVariantMap{{"rowLimit", 0}} << 5;
    }
    void capComesWithTheRun()
    {
        QFETCH(int, ownCap);
        QFETCH(QVariantMap, options);
        QFETCH(int, kept);
        // property() returns an invalid QVariant for a name the object doesn't have, which keeps
        // these two from coming back as shared state.
        QVERIFY(!m_ex->property("activeTabId").isValid());
        QVERIFY(!m_ex->property("rowLimit").isValid());
        QCOMPARE(m_ex->rowLimit(), 1000);
        m_ex->setRowLimit(ownCap);
        QSignalSpy finished(m_ex, &QueryExecutor::executionFinished);
        m_ex->execute(6, m_params.name, series(5), options);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
        QVERIFY(finished.first().at(0).toBool());
        QCOMPARE(finished.first().at(2).toInt(), kept);
        QCOMPARE(m_ex->tabResultModel(6)->totalRowCount(), kept);
        QCOMPARE(m_ex->tabResultModel(-1)->totalRowCount(), 0);
    }

    void tabModels()
    {
        ResultModel *a = m_ex->tabResultModel(-1);
        QVERIFY(a);
        // The executor owns the models as their QObject parent, so callers must not delete them.
        QCOMPARE(a->parent(), m_ex);
        QCOMPARE(m_ex->tabResultModel(-1), a);
        ResultModel *b = m_ex->tabResultModel(12);
        QVERIFY(b != a);

        // A QPointer turns null when its object is destroyed, which makes the deletion observable
        // without touching freed memory.
        QPointer<ResultModel> closed(b);
        m_ex->closeTab(12);
        m_ex->closeTab(99); // no model: nothing happens
        QVERIFY(closed);    // deleted later, not at once
        // Deferred deletions wait for control to return to the event loop; this call carries them
        // out here, within the test function.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!closed);
        // The tab id can be used again after closing. The new pointer is not compared with the old
        // one, as the allocator may hand out the same address.
        ResultModel *c = m_ex->tabResultModel(12);
        QVERIFY(c);
        QCOMPARE(c->rowCount(), 0);
    }

    void closingTheRunsTab()
    {
        m_ex->setRowLimit(0);
        QPointer<ResultModel> model(m_ex->tabResultModel(5));
        ExecutorLog log(m_ex);
        QSignalSpy finished(m_ex, &QueryExecutor::executionFinished);
        m_ex->execute(5, m_params.name, series(300000));
        // Closes the tab right after the start, before the test returns to the event loop, so the
        // model is gone by the time the result is delivered.
        m_ex->closeTab(5);
        QVERIFY(finished.wait(60000));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!model);
        // mid(2) skips the start and "running:1". The run is neither cancelled nor failed by
        // losing its tab: its signals still report all 300000 rows.
        QCOMPARE(log.log.mid(2), (QStringList{"results:300000:0", "finished:1:300000:0", "running:0"}));
        // No model was made for the closed tab: a new one starts empty.
        QCOMPARE(m_ex->tabResultModel(5)->totalRowCount(), 0);
    }

    // A trigger whose body holds statements, named in brackets, is one
    // statement: SQLite creates it, and it fires.
    void triggerBodyRunsWhole()
    {
        // Semicolons stand in the bracketed name, in a string and between the statements of the
        // body, and the END of the CASE comes before the END of the trigger. Splitting at any of
        // these would send SQLite a broken statement.
        const RunOutcome out = runToEnd(*m_ex, -1, m_params.name, QStringLiteral(
            "CREATE TABLE log (id INTEGER, note TEXT);\n"
            "CREATE TRIGGER [keep; log] AFTER INSERT ON t BEGIN INSERT INTO log VALUES (NEW.id, 'a; b'); "
            "UPDATE log SET note = CASE WHEN NEW.v IS NULL THEN 'none' ELSE note END WHERE id = NEW.id; END;\n"
            "INSERT INTO t VALUES (7, NULL); INSERT INTO t VALUES (8, 'x')"));
        QVERIFY2(out.success, qPrintable(out.errors.join('\n')));
        SecondSession check(m_params);
        QCOMPARE(check.value("SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND name = 'keep; log'"),
                 QStringLiteral("1"));
        // Id 7 has a NULL v, so the trigger's UPDATE changes its note to 'none'. Id 8 has a value
        // and keeps 'a; b'.
        QCOMPARE(check.column("SELECT note FROM log ORDER BY id"), (QStringList{"none", "a; b"}));
    }

    void cancel()
    {
        // While idle it has no effect on the next run.
        m_ex->cancel();
        // A cancel request remembered from the idle state would end this run.
        QVERIFY(runToEnd(*m_ex, -1, m_params.name, QStringLiteral("SELECT 1")).success);

        m_ex->setRowLimit(0);
        QSignalSpy finished(m_ex, &QueryExecutor::executionFinished);
        QSignalSpy errors(m_ex, &QueryExecutor::executionError);
        QSignalSpy cancelled(m_ex, &QueryExecutor::executionCancelled);
        // The first statement tells when the run is under way; then 2,000
        // rows come at once and every later one takes a megabyte of random
        // bytes to make, so neither the row cap nor the end can come before
        // the cancel, however fast the machine.
        m_ex->execute(3, m_params.name,
                      QStringLiteral("INSERT INTO t VALUES (49, 'begun'); "
                                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000000) "
                                     "SELECT i, CASE WHEN i > 2000 THEN length(hex(randomblob(1000000))) END FROM n; "
                                     "INSERT INTO t VALUES (50, 'late')"));
        // A session of its own can see row 49 as soon as the first statement is committed, while
        // the executor is still busy with the SELECT.
        SecondSession watch(m_params);
        QTRY_COMPARE_WITH_TIMEOUT(watch.value("SELECT count(*) FROM t WHERE id = 49"), QStringLiteral("1"), 30000);
        m_ex->cancel();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000);
        // Cancelled, which is no error: the rows read so far are dropped.
        QCOMPARE(finished.first().at(0).toBool(), false);
        QCOMPARE(finished.first().at(2).toInt(), 0);
        // A cancelled run has its own signal and the log level "warn"; executionError stays
        // silent, so listeners don't show it as a failure.
        QCOMPARE(cancelled.count(), 1);
        QCOMPARE(errors.count(), 0);
        QCOMPARE(m_ex->tabResultModel(3)->rowCount(), 0);
        QCOMPARE(lastLogEntry().value("level").toString(), QStringLiteral("warn"));
        QVERIFY2(lastLogEntry().value("message").toString().startsWith("cancelled after "),
                 qPrintable(lastLogEntry().value("message").toString()));
        QCOMPARE(lastLogEntry().value("detail").toMap().value("error").toString(), QStringLiteral("Query cancelled."));
        SecondSession check(m_params);
        // Cancelling ends the whole run: the statement after the interrupted one is not started.
        QCOMPARE(check.value("SELECT count(*) FROM t WHERE id = 50"), QStringLiteral("0"));
    }

    // Stop interrupts a statement that would never end by itself: a read
    // that counts without end, an UPDATE whose value is such a count. The
    // INSERT before it says when the run has reached it; it stays done.
    void stopInterruptsTheStatement_data()
    {
        QTest::addColumn<QString>("statement");
        // Without a WHERE the recursion has no end, and count(*) returns its single row only after
        // it. No row ever arrives between which a cancel could be noticed, so the statement itself
        // has to be interrupted.
        const QString endless = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
                                               "SELECT count(*) FROM n");
        QTest::newRow("read") << endless;
        QTest::newRow("update") << QStringLiteral("UPDATE t SET v = (%1) WHERE id = 1").arg(endless);
    }
    void stopInterruptsTheStatement()
    {
        QFETCH(QString, statement);
        SecondSession watch(m_params);
        RunSpies spies(*m_ex);
        // The spies exist before the run is sent, so no signal is missed. The lambda tells the
        // helper that the INSERT is done and the endless statement is next.
        QVERIFY(sendUntilUnderWay(*m_ex, -1, m_params.name, QStringLiteral("INSERT INTO t VALUES (49, 'begun'); ") + statement,
                                  [&] { return watch.value("SELECT count(*) FROM t WHERE id = 49") == QLatin1String("1"); }));
        m_ex->cancel();
        QVERIFY(spies.waitFinished(30000));
        const RunOutcome out = spies.outcome();
        QVERIFY2(out.finished, qPrintable(out.errors.join('\n')));
        QVERIFY(out.cancelled);
        QCOMPARE(out.errors, QStringList());
        QCOMPARE(out.success, false);
        // The INSERT counts although the run was cancelled.
        QCOMPARE(out.rowsAffected, 1);
        // SQLite undoes an interrupted UPDATE, so id 1 still has 'a', while the INSERT committed
        // before it stays. coalesce shows the NULL of id 3 as '-'.
        QCOMPARE(watch.column("SELECT coalesce(v, '-') FROM t ORDER BY id"), (QStringList{"a", "b", "-", "begun"}));
        // Nothing holds the file: a write of another session goes through.
        QVERIFY(watch.exec("UPDATE t SET v = 'free' WHERE id = 2"));
    }

    void cloneThatWillNotOpen()
    {
        // The file's folder goes away under the open adapter.
        QTemporaryDir gone;
        ConnectionParams p = m_params;
        p.name = QStringLiteral("gone");
        p.database = gone.filePath(QStringLiteral("x.db"));
        // The connection must open while the folder still exists. Only the run's own connection,
        // made later from the same parameters, is to fail.
        QVERIFY(m_connections->open(p));
        QVERIFY(gone.remove());
        const RunOutcome out = runToEnd(*m_ex, -1, p.name, QStringLiteral("SELECT 1"));
        QVERIFY(out.finished);
        QVERIFY(!out.success);
        // The prefix tells a failure to connect for the run from an error of the SQL.
        QVERIFY2(out.errors.first().startsWith(QStringLiteral("Worker connection: ")), qPrintable(out.errors.first()));
        QCOMPARE(lastLogEntry().value("message").toString(), QStringLiteral("failed after 0 ms"));
        // The failed attempt must not leave its connection registered.
        QCOMPARE(cloneNames(), QStringList());
    }

    void transactionLeftOpen_data()
    {
        // Comes first because the shared fixture rows use the same columns as the row added below.
        addTransactionRows();
        // The run fails between BEGIN and any COMMIT, so the update is rolled back and the value
        // is 'a' again.
        QTest::newRow("failure inside a transaction")
            << "BEGIN; UPDATE t SET v = 'z' WHERE id = 1; SELECT * FROM missing"
            << "no such table: missing" << "a";
    }
    void transactionLeftOpen()
    {
        QFETCH(QString, sql);
        QFETCH(QString, error);
        QFETCH(QString, value);
        verifyOutcome(runToEnd(*m_ex, -1, m_params.name, sql), error);
        // A failed check inside a helper returns only from the helper, so the test has to stop
        // itself here.
        if (QTest::currentTestFailed())
            return;
        SecondSession check(m_params);
        QCOMPARE(check.value("SELECT v FROM t WHERE id = 1"), value);
        // The file is not left locked by an open transaction.
        QVERIFY(check.exec("UPDATE t SET v = v WHERE id = 2"));
    }

    // Each result column's table column, as the driver reports it.
    void origins_data() { addOriginRows(); }
    void origins()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, origins);
        QCOMPARE(originsOf(*m_ex, m_params.name, sql), origins);
    }

    void edits_data() { addEditRows(); }
    void edits()
    {
        QFETCH(QString, sql);
        QFETCH(QString, error);
        QFETCH(QStringList, values);
        QVERIFY(runToEnd(*m_ex, 8, m_params.name, QStringLiteral("SELECT id, v FROM t")).success);
        ResultModel *model = m_ex->tabResultModel(8);
        // Created after the SELECT has filled the model, so that it counts only resets caused by
        // the edit.
        QSignalSpy reset(model, &QAbstractItemModel::modelReset);
        ExecutorLog log(m_ex);

        // The last argument makes this an edit run, in contrast to the plain run above that filled
        // the tab.
        const RunOutcome out = runToEnd(*m_ex, 8, m_params.name, sql, true);
        QVERIFY(out.finished);
        QCOMPARE(out.success, error.isEmpty());
        QCOMPARE(out.errors, error.isEmpty() ? QStringList() : QStringList{error});
        QCOMPARE(out.rowCount, 0);
        QCOMPARE(out.rowsAffected, error.isEmpty() ? 1 : 0);
        // The tab's result stays as it was.
        QCOMPARE(reset.size(), 0);
        QCOMPARE(model->totalRowCount(), 3);
        QVERIFY(!log.log.join(',').contains("results:"));
        // An edit gives the schema notice whether it succeeds or fails.
        QVERIFY(log.log.contains("schema:local 'db'"));
        QCOMPARE(lastLogEntry().value("level").toString(), error.isEmpty() ? "info" : "error");
        if (error.isEmpty())
            QVERIFY(lastLogEntry().value("message").toString().startsWith("1 row affected in "));

        SecondSession check(m_params);
        QCOMPARE(check.column("SELECT coalesce(v, '-') FROM t ORDER BY id"), values);
    }

    void editNeedsOneStatement()
    {
        ExecutorLog log(m_ex);
        m_ex->executeEdit(m_params.name, QStringLiteral("UPDATE t SET v = 'e' WHERE id = 1; UPDATE t SET v = 'f' WHERE id = 2"));
        m_ex->executeEdit(m_params.name, QStringLiteral(";"));
        // Two statements and none are refused alike, with an error but before any run starts.
        QCOMPARE(log.log, (QStringList{"error:An edit runs one statement.", "error:An edit runs one statement."}));
        QVERIFY(!m_ex->running());
    }

    void executeFromFinishedHandler()
    {
        int calls = 0;
        // The connection ends with this object. It is declared after calls and so destroyed before
        // it, which keeps the lambda from using a dead reference.
        QObject context;
        connect(m_ex, &QueryExecutor::executionFinished, &context, [&] {
            // Starts a new run only for the first finish; otherwise the second finish would start
            // a third run, and so on.
            if (++calls == 1) {
                // The executor is already idle when executionFinished is emitted, even though the
                // signal for the running state follows it. That is what lets a handler start the
                // next run.
                QVERIFY(!m_ex->running());
                m_ex->execute(6, m_params.name, QStringLiteral("SELECT 'second' AS s"));
                QVERIFY(m_ex->running());
            }
        });
        QSignalSpy finished(m_ex, &QueryExecutor::executionFinished);
        ExecutorLog log(m_ex);
        m_ex->execute(6, m_params.name, QStringLiteral("SELECT 'first' AS f"));
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 30000);
        QTRY_VERIFY(!m_ex->running());
        QCOMPARE(m_ex->tabResultModel(6)->columnNames(), QStringList{"s"});
        QCOMPARE(m_ex->tabResultModel(6)->cellValue(0, 0), QStringLiteral("second"));
        QCOMPARE(log.log.last(), QStringLiteral("running:0"));
        // The first run's closing notification comes after the handler has started the second run,
        // so it reports the state as it is then: 1, not 0.
        QCOMPARE(log.log.count("running:1"), 3); // two starts, and the first run's end
    }

    void splitStatementsFollowsTheConnection()
    {
        QCOMPARE(m_ex->splitStatements(QStringLiteral("SELECT 1; SELECT ';'")),
                 (QStringList{"SELECT 1", "SELECT ';'"}));
        // Dollar quoting is not SQLite syntax, so with this connection's name the text is split at
        // the semicolon inside the dollar signs.
        QCOMPARE(m_ex->splitStatements(QStringLiteral("SELECT $$a;b$$"), m_params.name),
                 (QStringList{"SELECT $$a", "b$$"}));
    }

    void formatDuration_data()
    {
        QTest::addColumn<qlonglong>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0LL << "0 ms";
        QTest::newRow("999") << 999LL << "999 ms";
        QTest::newRow("1000") << 1000LL << "1 s 0 ms";
        // 61005 is 60000 + 1000 + 5. Units above the largest needed are left out, those below it
        // are shown even when zero, as the next row does with "0 m".
        QTest::newRow("61005") << 61005LL << "1 m 1 s 5 ms";
        QTest::newRow("3605000") << 3605000LL << "1 h 0 m 5 s 0 ms";
        // Hours are the largest unit and go past 24 instead of turning into days.
        QTest::newRow("90000000") << 90000000LL << "25 h 0 m 0 s 0 ms";
        // Negative durations are shown as zero.
        QTest::newRow("-20") << -20LL << "0 ms";
        QTest::newRow("-1") << -1LL << "0 ms";
    }
    void formatDuration()
    {
        QFETCH(qlonglong, ms);
        QFETCH(QString, text);
        QCOMPARE(m_ex->formatDuration(ms), text);
        QString viaMeta;
        // Calls the method by name through the meta-object, which works only while it is
        // registered there; a plain C++ method would pass the check above and fail here.
        QVERIFY(QMetaObject::invokeMethod(m_ex, "formatDuration", Q_RETURN_ARG(QString, viaMeta),
                                          Q_ARG(qlonglong, ms)));
        QCOMPARE(viaMeta, text);
    }

    void summary_data()
    {
        QTest::addColumn<bool>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("affected");
        QTest::addColumn<bool>("truncated");
        QTest::addColumn<qlonglong>("exec");
        QTest::addColumn<qlonglong>("fetch");
        QTest::addColumn<qlonglong>("elapsed");
        QTest::addColumn<QString>("message");
        QTest::newRow("rows") << true << 2 << 0 << false << 9LL << 5LL << 14LL
                              << "2 rows retrieved in 14 ms (execution: 9 ms, fetching: 5 ms)";
        QTest::newRow("truncated") << true << 1000 << 0 << true << 850LL << 354LL << 1204LL
                                   << "first 1000 rows retrieved in 1 s 204 ms (execution: 850 ms, fetching: 354 ms)";
        QTest::newRow("first 1") << true << 1 << 0 << true << 1LL << 0LL << 1LL
                                 << "first 1 rows retrieved in 1 ms (execution: 1 ms, fetching: 0 ms)";
        QTest::newRow("affected") << false << 0 << 1 << false << 3LL << 0LL << 3LL << "1 row affected in 3 ms";
        QTest::newRow("affected, several") << false << 0 << 7 << false << 3LL << 0LL << 3LL << "7 rows affected in 3 ms";
        QTest::newRow("completed") << false << 0 << 0 << false << 0LL << 0LL << 0LL << "completed in 0 ms";
        // A count of -1 means unknown and reads as "completed", not as a number of rows.
        QTest::newRow("unknown count") << false << 0 << -1 << false << 0LL << 0LL << 2LL << "completed in 2 ms";
    }
    void summary()
    {
        QFETCH(bool, columns);
        QFETCH(int, rows);
        QFETCH(int, affected);
        QFETCH(bool, truncated);
        QFETCH(qlonglong, exec);
        QFETCH(qlonglong, fetch);
        QFETCH(qlonglong, elapsed);
        QFETCH(QString, message);
        QueryResult r;
        r.success = true;
        // The presence of columns, not of rows, decides that the summary speaks of retrieved rows;
        // that is how an empty result differs from a statement without one.
        if (columns)
            r.columns = QStringList{"c"};
        for (int i = 0; i < rows; ++i)
            r.rows << QVariantList{i};
        r.rowsAffected = affected;
        r.truncated = truncated;
        r.execMs = exec;
        r.fetchMs = fetch;
        r.elapsedMs = elapsed;
        // Works on a hand-made result without a run, so exact times can be compared here.
        QCOMPARE(QueryExecutor::executionSummary(r), message);
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file and
// not in a header.
VORLA_TEST_MAIN(TestQueryExecutor)
#include "tst_queryexecutor.moc"
