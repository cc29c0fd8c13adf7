// ctest-labels: unit
#include "rowreaderfixture.h"
#include "statementguard.h"
#include "testmain.h"

#include <QTemporaryDir>

// SQLite rows as the query worker reads them on its own statement, held
// against what Qt's SQLite driver gives for the same text on the same file:
// every storage class under every declared type, the edge values of each,
// texts that are not ASCII or not even UTF-8, column names; errors word for
// word, in the first row and part-way; the row cap, the byte budget, cancels,
// results of no rows or no columns and a result that replaces an earlier one.
class TestSqliteRowReader : public RowReaderTestBase
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_log = std::make_unique<LogManager>();
    }

    void init()
    {
        m_params = ConnectionParams();
        m_params.name = QStringLiteral("sqlite reader");
        m_params.driver = QStringLiteral("QSQLITE");
        m_params.database = m_dir.filePath(uniqueName("rows") + QStringLiteral(".db"));
        {
            SecondSession seed(m_params);
            QVERIFY(seed.exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT)")));
            QVERIFY(seed.exec(QStringLiteral("INSERT INTO t VALUES (1, 'a'), (2, 'b'), (3, NULL)")));
            // Every declared type the driver could be tempted to read by,
            // each given values of every storage class.
            QVERIFY(seed.exec(QStringLiteral(
                "CREATE TABLE typed (i INTEGER, b BOOLEAN, d DATE, dt DATETIME, ts TIMESTAMP, n NUMERIC, "
                "dec DECIMAL(10,2), r REAL, f FLOAT, t TEXT, v VARCHAR(10), bl BLOB, j JSON, u UNKNOWNTYPE, x)")));
            QVERIFY(seed.exec(QStringLiteral(
                "INSERT INTO typed VALUES "
                "(1, 1, '2024-02-29', '2024-02-29 12:34:56', '2024-02-29T12:34:56.789', 12.50, 12.5, 0.1, 1e300, "
                "'text', 'short', x'00ff', '{\"a\": 1}', 'what', 7), "
                "('one', 'true', 20240229, 1709210096, 1709210096.5, '12.50', '12.50', '0.1', 'abc', 42, 4.5, "
                "'as text', '[1, 2.50]', 3.25, x''), "
                "(NULL, 0, NULL, NULL, NULL, 'abc', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
                "(9223372036854775807, -1, 'not a date', '2024-13-45 99:99:99', '', "
                "123456789012345678901234567890, '-0', -0.0, 9e999, '', x'c328', 12, 'null', x'01', -9e999)")));
        }
        startRig();
    }

    void cleanup() { endRig(m_rig); }

    void valuesMatchQtSql_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("storage classes")
            << "SELECT 1 AS i, -9223372036854775808 AS lo, 9223372036854775807 AS hi, 0.5 AS d, 1e308 AS big, "
               "-0.0 AS nz, 4.9e-324 AS tiny, 9e999 AS inf, -9e999 AS ninf, 'text' AS t, x'00ff10' AS b, NULL AS n";
        QTest::newRow("declared types") << "SELECT * FROM typed";
        QTest::newRow("declared types through expressions")
            << "SELECT i + 0 AS i0, typeof(n) AS tn, n * 1 AS n1, CAST(dec AS TEXT) AS dt, CAST(r AS INTEGER) AS ri, "
               "bl || '' AS bt, length(bl) AS bn FROM typed";
        QTest::newRow("texts")
            << "SELECT * FROM (SELECT 'Grüße' AS t UNION ALL SELECT '日本語' UNION ALL SELECT '😀 emoji' "
               "UNION ALL SELECT '' UNION ALL SELECT 'tab' || char(9) || 'here' || char(10) || 'line' "
               "UNION ALL SELECT char(65279) || 'after a BOM' UNION ALL SELECT 'e' || char(769) "
               "UNION ALL SELECT 'a' || char(0) || 'b' UNION ALL SELECT CAST(x'c328' AS TEXT) "
               "UNION ALL SELECT CAST(x'ff41' AS TEXT) UNION ALL SELECT CAST(x'eda080' AS TEXT) "
               "UNION ALL SELECT printf('%.*c', 5000, 'x') UNION ALL SELECT printf('%.*c', 3000, 'ü'))";
        QTest::newRow("blobs") << "SELECT x'' AS e, zeroblob(3) AS z, x'00' AS n, CAST('text' AS BLOB) AS t, "
                                  "CAST('' AS BLOB) AS et";
        QTest::newRow("one column of every class")
            << "SELECT 1 AS c UNION ALL SELECT 'two' UNION ALL SELECT 3.5 UNION ALL SELECT NULL UNION ALL "
               "SELECT x'04' UNION ALL SELECT 6";
        QTest::newRow("a column that starts with NULL and a blob")
            << "SELECT NULL AS c UNION ALL SELECT x'01' UNION ALL SELECT 2 UNION ALL SELECT 'three' UNION ALL "
               "SELECT 4.5 UNION ALL SELECT NULL";
        QTest::newRow("column names") << "SELECT 1 AS \"a\"\"b\", 2 AS \"Größe\", 3 AS \"x.y\", t.id, t.v AS \"\", "
                                         "1 + 1, 5 AS Größe FROM t";
        QTest::newRow("pragma") << "PRAGMA table_info(typed)";
        // Past a block of the cell store, with NULLs in every column.
        QTest::newRow("many rows of mixed types")
            << "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 70000) "
               "SELECT i, i * 1000003 AS big, i * 0.5 AS d, printf('name-%07d', i) AS t, "
               "datetime(1704067200 + i, 'unixepoch') AS ts, CASE WHEN i % 3 = 0 THEN NULL ELSE i % 2 = 0 END AS b, "
               "CASE i % 5 WHEN 0 THEN 'ü' || i WHEN 1 THEN x'ab' WHEN 2 THEN NULL ELSE i END AS mixed FROM n";
    }
    void valuesMatchQtSql()
    {
        QFETCH(QString, sql);
        verifyValuesMatch(sql);
    }

    // Values whose exact form the program relies on, whichever path read them.
    void valuesKeepTheirKind_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("integer past 2^53") << "SELECT 9007199254740993" << QVariant(qlonglong(9007199254740993LL));
        QTest::newRow("smallest integer") << "SELECT -9223372036854775808"
                                          << QVariant(qlonglong(std::numeric_limits<qint64>::min()));
        QTest::newRow("numeric affinity") << "SELECT n FROM typed WHERE rowid = 2" << QVariant(12.5);
        QTest::newRow("a date is its text") << "SELECT d FROM typed WHERE rowid = 1"
                                            << QVariant(QStringLiteral("2024-02-29"));
        QTest::newRow("NULL as a null text") << "SELECT NULL" << QVariant(QMetaType::fromType<QString>());
        QTest::newRow("blob") << "SELECT x'00ff'" << QVariant(QByteArray("\x00\xff", 2));
        QTest::newRow("text beyond ASCII") << "SELECT 'Grüße 😀'" << QVariant(QStringLiteral("Grüße 😀"));
    }
    void valuesKeepTheirKind()
    {
        QFETCH(QString, sql);
        QFETCH(QVariant, expected);
        verifyFirstValue(sql, expected);
    }

    void errorsMatchQtSql_data()
    {
        addFailureColumns();
        QTest::newRow("in the 50th row")
            << "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100) "
               "SELECT i, abs(CASE WHEN i = 50 THEN -9223372036854775808 ELSE i END) AS a FROM n"
            << false << "integer overflow";
        QTest::newRow("in the first row") << "SELECT json('not json')" << false << "malformed JSON";
        QTest::newRow("missing table") << "SELECT * FROM missing_here" << false << "no such table: missing_here";
        QTest::newRow("syntax") << "SELEC 1" << false << "syntax error";
        QTest::newRow("after a good statement") << "SELECT 1; SELECT * FROM missing_here" << false << "no such table";
        QTest::newRow("constraint") << "INSERT INTO t VALUES (1, 'again')" << false << "UNIQUE constraint failed";
        QTest::newRow("a value to bind") << "SELECT ?" << false << "Parameter count mismatch";
        QTest::newRow("write in a read-only run") << "INSERT INTO t VALUES (9, 'x')" << true
                                                  << StatementGuard::readOnlyMessage();
    }
    void errorsMatchQtSql()
    {
        // The connection is usable afterwards, and nothing was written.
        verifyFailureRow(QStringLiteral("SELECT count(*) FROM t"), qlonglong(3));
    }

    void shapesMatchQtSql_data()
    {
        addShapeColumns();
        // What Qt's driver counts: it repeats the count of the last
        // statement that changed rows for every command after it.
        QTest::addColumn<int>("qtAffected");
        QTest::newRow("no rows") << "SELECT 1 AS a, 'x' AS b WHERE 0" << 2 << 0 << 0 << 0;
        QTest::newRow("a second result replaces the first")
            << "SELECT 'first' AS f, 1 AS n UNION ALL SELECT 'first', 2; SELECT 'second' AS s" << 1 << 1 << 0 << 0;
        QTest::newRow("commands count their rows")
            << "CREATE TEMP TABLE c (i); INSERT INTO c VALUES (1), (2), (3), (4); UPDATE c SET i = i + 1 WHERE i > 2"
            << 0 << 0 << 6 << 6;
        QTest::newRow("rows, then a command") << "SELECT 1 AS one; CREATE TEMP TABLE d (i)" << 1 << 1 << 0 << 0;
        QTest::newRow("returning rows")
            << "CREATE TEMP TABLE r (i); INSERT INTO r VALUES (1), (2) RETURNING i * 10 AS ten" << 1 << 2 << 0 << 0;
        QTest::newRow("a finished transaction")
            << "BEGIN; UPDATE t SET v = 'z' WHERE id = 1; COMMIT; SELECT v FROM t" << 1 << 3 << 1 << 2;
        QTest::newRow("a command after a change")
            << "DELETE FROM t WHERE id = 3; CREATE TEMP TABLE e (i); UPDATE t SET v = v WHERE id = 42" << 0 << 0
            << 1 << 2;
    }
    void shapesMatchQtSql()
    {
        QFETCH(QString, sql);
        QFETCH(int, affected);
        QFETCH(int, qtAffected);
        // Each path on a file of its own, so that the writes of one do not
        // meet the other.
        const Read ours = readShapeRow();
        if (QTest::currentTestFailed())
            return;
        cleanup();
        init();
        Read qt = read(sql, true);
        QCOMPARE(qt.outcome.rowsAffected, qtAffected);
        qt.outcome.rowsAffected = affected;
        compareReads(ours, qt);
    }

    void capAndBudgetMatchQtSql_data()
    {
        addCutRows();
    }
    void capAndBudgetMatchQtSql()
    {
        verifyCutRow(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                                    "SELECT i, printf('%.*c', 1000, 'x') AS t FROM n"));
    }

    void cancels_data()
    {
        QTest::addColumn<bool>("qtSql");
        QTest::newRow("reader") << false;
        QTest::newRow("Qt SQL") << true;
    }
    void cancels()
    {
        // A first statement that a second session sees, then rows that come
        // one in a million steps, for far longer than any test runs, then a
        // write that must not happen.
        QFETCH(bool, qtSql);
        m_ex->setRowLimit(0);
        m_ex->setQtSqlRows(qtSql);
        QSignalSpy finished(m_ex, &QueryExecutor::executionFinished);
        QSignalSpy errors(m_ex, &QueryExecutor::executionError);
        QSignalSpy cancelled(m_ex, &QueryExecutor::executionCancelled);
        m_ex->execute(-1, m_params.name, QStringLiteral(
            "INSERT INTO t VALUES (50, 'started'); "
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000000000) "
            "SELECT i FROM n WHERE i % 1000000 = 0; INSERT INTO t VALUES (99, 'never')"));
        SecondSession watch(m_params);
        QVERIFY(QTest::qWaitFor([&] {
            return watch.value(QStringLiteral("SELECT count(*) FROM t WHERE id = 50")) == QLatin1String("1");
        }, 30000));
        m_ex->cancel();
        // Stopped, which is no error.
        verifyStopped(finished, cancelled, errors, 60000);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(watch.value(QStringLiteral("SELECT count(*) FROM t WHERE id = 99")), QStringLiteral("0"));
        verifyNextRun(QStringLiteral("SELECT count(*) FROM t"), qlonglong(4), qtSql);
    }
};

VORLA_TEST_MAIN(TestSqliteRowReader)
#include "tst_sqliterowreader.moc"
