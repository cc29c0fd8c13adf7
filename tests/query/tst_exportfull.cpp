// ctest-labels: unit pg mariadb
#include "executorfixture.h"
#include "testmain.h"
#include "workpool.h"

#include <QDir>
#include <QTemporaryDir>
#include <QThreadPool>

// The full-result export of the query executor: the tab's kept text rerun
// without the row limit on real SQLite, PostgreSQL and MariaDB, through the
// program's connection manager, up to the safety ceiling; what it refuses,
// and what it leaves alone.
class TestExportFull : public ExecutorTestBase
{
    Q_OBJECT

private:
    // Takes the database and the exported files; it lives as long as the test object, so file
    // names must differ wherever a leftover would matter.
    QTemporaryDir m_dir;
    // The one SQLite file behind the tests. What a test creates in it stays for the tests after
    // it.
    QString m_db;

    QUrl url(const QString &name) const { return QUrl::fromLocalFile(m_dir.filePath(name)); }

    // A file that cannot be opened gives "<missing>", so a comparison tells it apart from a file
    // that is there but empty.
    static QByteArray readAll(const QUrl &u)
    {
        QFile f(u.toLocalFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // What one export call came to. A refused call leaves everything but `accepted` at its
    // default, so empty `errors` alone do not prove success.
    struct Outcome
    {
        bool accepted = false;
        bool finished = false;
        QList<QVariant> done; // exportFinished's arguments
        QStringList errors;
    };

    // exportFull, then its one signal.
    Outcome exportAndWait(int tab, const QString &format, const QUrl &u, const QString &table = QString(),
                          const QString &driver = QString())
    {
        Outcome out;
        // The spies stand before the call, so a signal sent from within exportFull() is counted
        // too.
        QSignalSpy done(m_ex, &QueryExecutor::exportFinished);
        QSignalSpy errors(m_ex, &QueryExecutor::exportError);
        out.accepted = m_ex->exportFull(tab, format, u, table, driver);
        if (!out.accepted)
            return out;
        // Up to three minutes, with events handled in between, since the signals need the event
        // loop. Only the finished and error signals end the wait; a cancelled export would sit
        // here until the deadline.
        QDeadlineTimer deadline(180000);
        while (done.count() + errors.count() == 0 && !deadline.hasExpired())
            QTest::qWait(5);
        out.finished = done.count() + errors.count() > 0;
        if (!done.isEmpty())
            out.done = done.first();
        for (const auto &e : std::as_const(errors))
            out.errors << e.at(0).toString();
        return out;
    }

    // Runs a text that must succeed and leaves it on the tab, where a later exportFull() with the
    // same tab number finds it.
    void runOk(int tab, const QString &sql)
    {
        const RunOutcome out = runToEnd(*m_ex, tab, m_params.name, sql);
        QVERIFY2(out.success, qPrintable(out.errors.join('\n')));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_log = std::make_unique<LogManager>();
        m_db = m_dir.filePath(QStringLiteral("full.db"));
        ConnectionParams lite;
        lite.driver = QStringLiteral("QSQLITE");
        lite.database = m_db;
        SecondSession setup(lite);
        QVERIFY(setup.exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT, r REAL)")));
        // Each v holds a comma, a line break and double quotes: row 1 is v,1 then "q" on a second
        // line, with r = 0.25. That forces quoting in CSV. The 1500 rows exceed the 1000 the grid
        // keeps, so an export taken from the grid would come out short.
        QVERIFY(setup.exec(QStringLiteral(
            "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 1500) "
            "INSERT INTO t SELECT x, 'v,' || x || char(10) || '\"q\"', x / 4.0 FROM c")));
    }

    // Qt Test calls this before each test function and each data row, so a row limit or a kept
    // text set in one does not reach the next through the rig.
    void init()
    {
        m_params = ConnectionParams();
        m_params.name = QStringLiteral("lite");
        m_params.driver = QStringLiteral("QSQLITE");
        m_params.database = m_db;
        startRig();
    }

    void cleanup() { endRig(m_rig); }

    // 600,000 rows give the ceiling's 500,000 and `truncated`.
    void ceiling()
    {
        runOk(1, QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 600000) "
                                "SELECT x, 'row ' || x AS label FROM c"));
        // No limit was set here, so the grid stops at 1000 rows; the export below must therefore
        // come from a rerun.
        QCOMPARE(m_ex->tabResultModel(1)->count(), 1000);
        const Outcome out = exportAndWait(1, QStringLiteral("csv"), url("big.csv"));
        QVERIFY(out.accepted);
        QCOMPARE(out.errors, QStringList());
        // After the leading true come the path, the rows written and the truncated flag.
        QCOMPARE(out.done, (QList<QVariant>{true, m_dir.filePath("big.csv"), 500000, true}));
        const QByteArray bytes = readAll(url("big.csv"));
        // One header line and 500,000 rows, each ended by a line break; the labels hold none of
        // their own.
        QCOMPARE(bytes.count('\n'), 500001);
        // The last line is row 500000, so the ceiling keeps the first rows in order and the cut
        // leaves no half-written line.
        QVERIFY(bytes.endsWith("\n500000,row 500000\n"));
        // The grid's model is left as the run filled it.
        QCOMPARE(m_ex->tabResultModel(1)->count(), 1000);
    }

    // Below the ceiling the file is byte-equal to the grid's own export.
    void sameAsGrid_data()
    {
        QTest::addColumn<QString>("format");
        for (const char *f : {"csv", "tsv", "json", "xlsx", "sql"})
            QTest::newRow(f) << QString::fromLatin1(f);
    }
    void sameAsGrid()
    {
        QFETCH(QString, format);
        // A limit of 0 means no limit: the grid then holds the full 1500 rows, and its own export
        // can serve as the reference file.
        m_ex->setRowLimit(0);
        runOk(2, QStringLiteral("SELECT * FROM t ORDER BY id"));
        ResultModel *grid = m_ex->tabResultModel(2);
        QCOMPARE(grid->count(), 1500);
        const QUrl ours = url("grid." + format);
        bool written = false;
        if (format == QLatin1String("csv"))
            written = grid->exportCsv(ours);
        else if (format == QLatin1String("tsv"))
            written = grid->exportTsv(ours);
        else if (format == QLatin1String("json"))
            written = grid->exportJson(ours);
        else if (format == QLatin1String("xlsx"))
            written = grid->exportXlsx(ours);
        else
            written = grid->exportSql(ours, QStringLiteral("copy"), QStringLiteral("QSQLITE"));
        QVERIFY(written);
        // Table name and driver are the ones given to the grid's exportSql() above; with other
        // values the two SQL files would differ for that reason alone.
        const Outcome out = exportAndWait(2, format, url("full." + format), QStringLiteral("copy"), QStringLiteral("QSQLITE"));
        QCOMPARE(out.errors, QStringList());
        QCOMPARE(out.done.value(2).toInt(), 1500);
        QCOMPARE(out.done.value(3).toBool(), false);
        // The comparison is on raw bytes for xlsx as well, so a writer that put the current time
        // or a random name into the file would fail here.
        QCOMPARE(readAll(url("full." + format)), readAll(ours));
    }

    void marker_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("rows");
        // The marker at the end tells the program's own limit from the user's. The export drops
        // the marked LIMIT 1001 and gets the whole table, 1500 rows.
        QTest::newRow("marker") << "SELECT * FROM t\nLIMIT 1001 /* vorla:limit */" << 1500;
        QTest::newRow("lower case, blanks after") << "SELECT * FROM t limit 1001 /*vorla:limit*/  " << 1500;
        QTest::newRow("blanks in the comment") << "SELECT * FROM t LIMIT 7 /*  VORLA:LIMIT  */" << 1500;
        // No marker, so the limit is part of the user's query and the export keeps to its 10 rows.
        QTest::newRow("user's limit") << "SELECT * FROM t LIMIT 10" << 10;
        // The marked limit is inside a subquery and the text goes on after it. It is kept, and the
        // export has 3 rows.
        QTest::newRow("marker not at the end")
            << "SELECT * FROM (SELECT * FROM t LIMIT 3 /* vorla:limit */) s" << 3;
    }
    void marker()
    {
        QFETCH(QString, sql);
        QFETCH(int, rows);
        runOk(3, sql);
        const Outcome out = exportAndWait(3, QStringLiteral("csv"), url("marker.csv"));
        QCOMPARE(out.errors, QStringList());
        QCOMPARE(out.done.value(2).toInt(), rows);
        // Counts the tail of the v field as CSV writes it, which occurs once per row. Counting
        // line breaks would not do, as each row has one inside v as well as the one that ends it.
        QCOMPARE(readAll(url("marker.csv")).count("\n\"\"q\"\"\","), rows);
    }

    void refusals()
    {
        // Both spies cover the whole test. A refusal shows only in the return value, so at the end
        // there is one finished signal, from the single accepted export, and no error.
        QSignalSpy done(m_ex, &QueryExecutor::exportFinished);
        QSignalSpy errors(m_ex, &QueryExecutor::exportError);
        // No run with columns on the tab.
        QVERIFY(!m_ex->exportFull(4, QStringLiteral("csv"), url("r.csv"), QString(), QString()));
        // This run succeeds but has no result columns, so there is still nothing on the tab to
        // export.
        runOk(4, QStringLiteral("CREATE TABLE IF NOT EXISTS other (i int)"));
        QVERIFY(!m_ex->exportFull(4, QStringLiteral("csv"), url("r.csv"), QString(), QString()));
        // One export at a time.
        runOk(4, QStringLiteral("SELECT * FROM t"));
        QVERIFY(m_ex->exportFull(4, QStringLiteral("csv"), url("r.csv"), QString(), QString()));
        QVERIFY(!m_ex->exportFull(4, QStringLiteral("tsv"), url("r.tsv"), QString(), QString()));
        // Still one at a time once the worker has returned but its rows are
        // not yet written: no event is handled while the pool drains.
        QVERIFY(WorkPool::instance()->waitForDone(60000));
        // The pool is empty by now, so this refusal cannot rest on a busy worker. The export
        // counts as running until its result has been taken up in the event loop.
        QVERIFY(!m_ex->exportFull(4, QStringLiteral("tsv"), url("r.tsv"), QString(), QString()));
        // Only here are events handled again, which lets the accepted export write its file and
        // finish.
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 60000);
        // A closed tab forgets its text.
        m_ex->closeTab(4);
        QVERIFY(!m_ex->exportFull(4, QStringLiteral("csv"), url("r.csv"), QString(), QString()));
        // A connection that is no longer open.
        runOk(5, QStringLiteral("SELECT * FROM t"));
        // Tab 5 still has its text; what is gone is the connection it ran on.
        m_connections->closeAll();
        QVERIFY(!m_ex->exportFull(5, QStringLiteral("csv"), url("r.csv"), QString(), QString()));
        QCOMPARE(done.count(), 1);
        QCOMPARE(errors.count(), 0);
        // Both calls for r.tsv were refused, and a refused call must not create its target.
        QVERIFY(!QFile::exists(m_dir.filePath("r.tsv")));
    }

    void failures()
    {
        // The kept text is the last good run with columns: a failed run later
        // does not replace it.
        runOk(6, QStringLiteral("SELECT id FROM t WHERE id <= 5"));
        const RunOutcome failed = runToEnd(*m_ex, -1, m_params.name, QStringLiteral("SELECT * FROM missing"));
        QVERIFY(failed.finished && !failed.success);
        Outcome out = exportAndWait(6, QStringLiteral("csv"), url("kept.csv"));
        QCOMPARE(out.done.value(2).toInt(), 5);
        QCOMPARE(readAll(url("kept.csv")), QByteArray("id\n1\n2\n3\n4\n5\n"));

        // The unknown format is reported through the error signal, not by a false return:
        // exportAndWait() collects no errors from a call that was refused.
        out = exportAndWait(6, QStringLiteral("pdf"), url("x.pdf"));
        QCOMPARE(out.errors, QStringList{"Could not write file."});
        // The message names the file and the reason.
        out = exportAndWait(6, QStringLiteral("csv"), url("no/such/dir/x.csv"));
        QCOMPARE(out.errors, QStringList{"Could not write " + m_dir.filePath("no/such/dir/x.csv")
                                         + ": no such file or directory."});

        // The rerun itself fails: the driver's text.
        SecondSession other(m_params);
        // The table is made and later dropped over a second session, so the executor's tab keeps a
        // text that was good when it ran and fails only when run again.
        QVERIFY(other.exec(QStringLiteral("CREATE TABLE gone (i int)")));
        runOk(7, QStringLiteral("SELECT * FROM gone"));
        QVERIFY(other.exec(QStringLiteral("DROP TABLE gone")));
        out = exportAndWait(7, QStringLiteral("csv"), url("gone.csv"));
        QCOMPARE(out.errors.size(), 1);
        QVERIFY2(out.errors.first().contains(QLatin1String("no such table")), qPrintable(out.errors.first()));
        QVERIFY(out.done.isEmpty());
    }

    // A text that writes is not run again: accepted, then refused.
    void writingText()
    {
        SecondSession other(m_params);
        QVERIFY(other.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS w (i int)")));
        // The text ends in a SELECT, so the run has columns and the tab keeps it. Running it again
        // would insert a second row.
        runOk(8, QStringLiteral("INSERT INTO w VALUES (1); SELECT * FROM w"));
        // Taken after the run, so its own insert is already counted and a difference at the end
        // could come only from an export.
        const QString before = other.value(QStringLiteral("SELECT count(*) FROM w"));
        const int entries = int(m_log->entries().size());
        // Twice, to show that a refused export does not leave the executor busy: the second call
        // is accepted and refused in the same way.
        for (int i = 0; i < 2; ++i) {
            const Outcome out = exportAndWait(8, QStringLiteral("csv"), url("w.csv"));
            QVERIFY(out.accepted);
            QCOMPARE(out.errors, QStringList{"Full export is only available for read-only queries."});
        }
        QCOMPARE(other.value(QStringLiteral("SELECT count(*) FROM w")), before);
        QVERIFY(!QFile::exists(m_dir.filePath("w.csv")));
        // The refused exports leave the activity log as it was.
        QCOMPARE(int(m_log->entries().size()), entries);
    }

    // A read that only names a writing word (a function replace(), a column
    // "drop") is run again: the statement guard, which let it run, decides.
    void readNamingAWrite()
    {
        runOk(9, QStringLiteral("SELECT replace(v, char(10), ' ') AS \"drop\" FROM t WHERE id <= 3 ORDER BY id"));
        const Outcome out = exportAndWait(9, QStringLiteral("csv"), url("named.csv"));
        QVERIFY(out.accepted);
        QCOMPARE(out.errors, QStringList());
        QCOMPARE(out.done.value(2).toInt(), 3);
        // The header is the column's alias, which shows that the rerun kept the text as the user
        // wrote it.
        QVERIFY(readAll(url("named.csv")).startsWith("drop\n"));
    }

    // An export writes no log entry and runs beside a query.
    void besideAQuery()
    {
        runOk(9, QStringLiteral("SELECT * FROM t"));
        const int entries = int(m_log->entries().size());
        QSignalSpy done(m_ex, &QueryExecutor::exportFinished);
        QSignalSpy finished(m_ex, &QueryExecutor::executionFinished);
        // A count over 300,000 generated rows on another tab, to keep the executor occupied while
        // the export of tab 9 is started.
        m_ex->execute(10, m_params.name, QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c "
                                                    "WHERE x < 300000) SELECT count(*) FROM c"));
        // Checked just before the export is asked for, without handling events in between, so the
        // two really overlap.
        QVERIFY(m_ex->running());
        QVERIFY(m_ex->exportFull(9, QStringLiteral("json"), url("beside.json"), QString(), QString()));
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 60000);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
        QCOMPARE(int(m_log->entries().size()), entries + 1); // the query's own entry only
        // The export of tab 9 reads more rows than the grid shows, yet the grid keeps its 1000.
        QCOMPARE(m_ex->tabResultModel(9)->count(), 1000);
    }

    // A cancel, during the rerun or while the file is written, writes no
    // file and leaves an old one whole; the next export runs.
    void cancel_data()
    {
        QTest::addColumn<bool>("whileWriting");
        QTest::newRow("during the run") << false;
        QTest::newRow("while writing") << true;
    }
    void cancel()
    {
        QFETCH(bool, whileWriting);
        // Enough rows to make both the rerun and the writing long enough to be caught by a cancel.
        runOk(11, QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 600000) "
                                 "SELECT x, 'row ' || x AS label FROM c"));
        // The target already exists with known contents, so the test can tell an untouched file
        // from one that was emptied or partly replaced.
        const QUrl old = url("cancelled.json");
        {
            QFile f(old.toLocalFile());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[]\n");
        }
        QSignalSpy done(m_ex, &QueryExecutor::exportFinished);
        QSignalSpy errors(m_ex, &QueryExecutor::exportError);
        QSignalSpy cancelled(m_ex, &QueryExecutor::exportCancelled);
        QVERIFY(m_ex->exportFull(11, QStringLiteral("json"), old, QString(), QString()));
        // The task runs during the writing phase, so waiting for it moves the cancel there.
        // Without the wait the cancel follows the accepted call at once, during the rerun.
        if (whileWriting)
            QTRY_VERIFY_WITH_TIMEOUT(m_ex->fullExportTask()->running(), 60000);
        m_ex->cancelExportFull();
        QTRY_COMPARE_WITH_TIMEOUT(cancelled.count(), 1, 60000);
        // A cancelled export ends with its own signal alone, neither finished nor error.
        QCOMPARE(done.count() + errors.count(), 0);
        QCOMPARE(readAll(old), QByteArray("[]\n"));
        // The pattern would also match a partial file left next to the target under a longer name.
        QCOMPARE(QDir(m_dir.path()).entryList({"cancelled*"}, QDir::Files), QStringList{"cancelled.json"});

        // The tab's text outlives the cancel and the executor is free again; the export runs up to
        // the ceiling of 500,000.
        const Outcome out = exportAndWait(11, QStringLiteral("csv"), url("after-cancel.csv"));
        QCOMPARE(out.errors, QStringList());
        QCOMPARE(out.done.value(2).toInt(), 500000);
    }

    void servers_data()
    {
        QTest::addColumn<QString>("service");
        QTest::newRow("pg") << "pg";
        QTest::newRow("mariadb") << "mariadb";
    }
    void servers()
    {
        QFETCH(QString, service);
        const bool pg = service == QLatin1String("pg");
        if (pg)
            VORLA_REQUIRE_SERVICE("pg");
        else
            VORLA_REQUIRE_SERVICE("mariadb");
        const ConnectionParams p = pg ? pgParams(QStringLiteral("server")) : mariadbParams(QStringLiteral("server"));
        // Opened next to the SQLite connection from init(); the runs below choose it by its name.
        QVERIFY(m_connections->open(p));
        // One whole number, one text, one decimal quotient and one NULL per row, since drivers
        // differ in how they hand these over. seq_1_to_3000 is a virtual table of MariaDB's
        // sequence engine.
        const QString sql = pg ? QStringLiteral("SELECT x, 'v' || x AS v, x / 4.0 AS q, NULL::int AS n "
                                                "FROM generate_series(1, 3000) x")
                               : QStringLiteral("SELECT seq AS x, CONCAT('v', seq) AS v, seq / 4.0 AS q, "
                                                "CAST(NULL AS SIGNED) AS n FROM seq_1_to_3000");
        m_ex->setRowLimit(0);
        // The marker is added by hand. With the executor's limit off, the run gives the 1001 rows
        // of the text, while the export drops the marked limit and gives 3000.
        const RunOutcome run = runToEnd(*m_ex, 11, p.name, sql + QStringLiteral(" LIMIT 1001 /* vorla:limit */"));
        QVERIFY2(run.success, qPrintable(run.errors.join('\n')));
        QCOMPARE(run.rowCount, 1001);
        const Outcome out = exportAndWait(11, QStringLiteral("csv"), url(service + ".csv"));
        QCOMPARE(out.errors, QStringList());
        QCOMPARE(out.done.value(2).toInt(), 3000);
        // The same query without a limit fills a second tab, whose grid export is the reference
        // for the bytes compared below.
        const RunOutcome all = runToEnd(*m_ex, 12, p.name, sql);
        QVERIFY(all.success);
        QVERIFY(m_ex->tabResultModel(12)->exportCsv(url(service + "-grid.csv")));
        QCOMPARE(readAll(url(service + ".csv")), readAll(url(service + "-grid.csv")));
    }
};

VORLA_TEST_MAIN(TestExportFull)
#include "tst_exportfull.moc"
