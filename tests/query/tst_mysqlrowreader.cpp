// ctest-labels: mariadb
#include "rowreaderfixture.h"
#include "statementguard.h"
#include "testmain.h"

// MariaDB rows as the query worker streams them on Connector/C, held against
// what Qt's driver gives for the same text in the same process: every column
// type with its edge values (signed and unsigned integers of every width,
// DECIMAL digit for digit, FLOAT and DOUBLE, BIT, dates and times with the
// zero date, binary and text strings in several character sets, NULLs),
// type for type and value for value, and the text the grid shows; errors
// word for word; the row cap, the byte budget, cancels, texts of several
// statements, and the connection left fit for the driver's next query.
class TestMysqlRowReader : public RowReaderTestBase
{
    Q_OBJECT

private:
    std::unique_ptr<SecondSession> m_admin;
    QString m_database;

    QString table(const QString &name) const { return m_database + QLatin1Char('.') + name; }

private slots:
    void initTestCase()
    {
        VORLA_REQUIRE_SERVICE("mariadb");
        qputenv("TZ", "Europe/Berlin");
        m_log = std::make_unique<LogManager>();
        m_database = uniqueName("mrr");
        m_admin = std::make_unique<SecondSession>(mariadbParams(QStringLiteral("admin")));
        QVERIFY(m_admin->exec(QStringLiteral("CREATE DATABASE ") + m_database));
        QVERIFY(m_admin->exec(QStringLiteral(
            "CREATE TABLE %1 (ti TINYINT, tu TINYINT UNSIGNED, si SMALLINT, su SMALLINT UNSIGNED, mi MEDIUMINT, "
            "mu MEDIUMINT UNSIGNED, i INT, iu INT UNSIGNED, bi BIGINT, bu BIGINT UNSIGNED, z INT(5) ZEROFILL, "
            "y YEAR, dec1 DECIMAL(30,10), dec2 DECIMAL(5,0), f FLOAT, d DOUBLE, b1 BIT(1), b9 BIT(9), b64 BIT(64), "
            "dt DATE, tm TIME(3), dtm DATETIME(6), ts TIMESTAMP NULL, c CHAR(4), vc VARCHAR(20), "
            "vb VARCHAR(20) COLLATE utf8mb4_bin, l1 VARCHAR(20) CHARACTER SET latin1, bn BINARY(3), vbn VARBINARY(8), "
            "tx TEXT, bl BLOB, e ENUM('a','b'), st SET('x','y'), j JSON) ENGINE=InnoDB").arg(table("typed"))));
        QVERIFY(m_admin->exec(QStringLiteral(
            "INSERT INTO %1 VALUES "
            "(-128, 0, -32768, 0, -8388608, 0, -2147483648, 0, -9223372036854775808, 0, 5, 1901, "
            "'-12345678901234567890.1234567890', -99999, -3.40282e38, -1.7976931348623157e308, b'0', b'0', b'0', "
            "'1000-01-01', '-838:59:59', '1000-01-01 00:00:00', '1970-01-01 01:00:01', '', '', '', '', x'00', x'', "
            "'', x'', 'a', '', '{}'), "
            "(127, 255, 32767, 65535, 8388607, 16777215, 2147483647, 4294967295, 9223372036854775807, "
            "18446744073709551615, 99999, 2155, '12345678901234567890.1234567890', 99999, 3.40282e38, "
            "1.7976931348623157e308, b'1', b'111111111', b'1111111111111111111111111111111111111111111111111111111111111111', "
            "'9999-12-31', '838:59:59.999', '9999-12-31 23:59:59.999999', '2038-01-19 03:14:07', 'abcd', 'Grüße 😀', "
            "'Bin', 'Ä latin', x'ff00ff', x'00ff10', 'long text', x'c328', 'b', 'x,y', '{\"a\": [1, 2.50, \"ü\"]}'), "
            "(0, 1, 0, 1, 0, 1, 0, 1, 0, 9007199254740993, 0, 0, '0.0000000001', 0, 0.1, 0.1, NULL, b'101', "
            "b'1000000000000000000000000000000000000000000000000000000000000000', '2024-02-29', '12:34:56.5', "
            "'2024-03-31 02:30:00', '2024-10-27 02:30:00', 'x', 'e\\xcc\\x81', 'é', 'ß', 'abc', 'a\\0b', "
            "REPEAT('x', 5000), REPEAT(x'00ff', 100), NULL, 'y', 'null'), "
            "(NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
            "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)")
                                  .arg(table("typed"))));
        // The zero date and times past a day, as a lenient session stores them.
        QVERIFY(m_admin->exec(QStringLiteral("CREATE TABLE %1 (d DATE, dt DATETIME, t TIME) ENGINE=InnoDB")
                                  .arg(table("zero"))));
        QVERIFY(m_admin->exec(QStringLiteral("SET SESSION sql_mode = ''")));
        QVERIFY(m_admin->exec(QStringLiteral("INSERT INTO %1 VALUES ('0000-00-00', '0000-00-00 00:00:00', "
                                             "'00:00:00'), ('2024-00-00', '2024-02-00 10:00:00', '-00:00:01'), "
                                             "('2024-02-30', '2024-01-01 24:00:00', '25:00:00')")
                                  .arg(table("zero"))));
    }

    void cleanupTestCase()
    {
        if (m_admin)
            m_admin->exec(QStringLiteral("DROP DATABASE IF EXISTS ") + m_database);
    }

    void init()
    {
        m_params = mariadbParams(QStringLiteral("maria reader"));
        m_params.database = m_database;
        QVERIFY(m_admin->exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(table("t"))));
        QVERIFY(m_admin->exec(QStringLiteral("CREATE TABLE %1 (id int PRIMARY KEY, v text) ENGINE=InnoDB").arg(table("t"))));
        QVERIFY(m_admin->exec(QStringLiteral("INSERT INTO %1 VALUES (1, 'a'), (2, 'b'), (3, NULL)").arg(table("t"))));
        startRig();
    }

    void cleanup() { endRig(m_rig); }

    void valuesMatchQtSql_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("every column type") << "SELECT * FROM typed";
        QTest::newRow("zero dates") << "SELECT * FROM zero";
        QTest::newRow("expressions")
            << "SELECT 1 AS one, -1 AS neg, 18446744073709551615 AS umax, 1.50 AS exact, 1e300 AS dbl, "
               "CAST(1.5 AS FLOAT) AS flt, 'text' AS t, _latin1 x'e4' AS l1, _binary 'bin' AS b, NULL AS n, "
               "NOW() - NOW() AS zero, CAST('2024-02-29' AS DATE) AS d, CAST('12:00' AS TIME) AS tm, "
               "CAST('2024-02-29 12:00:00.5' AS DATETIME(1)) AS dtm, b'101' + 0 AS bits, CONVERT('x', BINARY) AS cb, "
               "JSON_OBJECT('a', 1) AS j, UUID() IS NOT NULL AS u, 12345678901234567890123456789012345.678 AS wide";
        QTest::newRow("column names") << "SELECT 1 AS `Größe`, 2 AS `a b`, 3 AS `Größe`, 4, t.id, t.v AS `` FROM t";
        QTest::newRow("no rows") << "SELECT 1 AS a, 'x' AS b FROM t WHERE false";
        QTest::newRow("many rows of mixed types")
            << "SELECT seq AS i, seq * 1000003 AS big, seq * 0.5e0 AS d, CONCAT('name-', LPAD(seq, 7, '0')) AS t, "
               "TIMESTAMP'2024-03-30 22:00:00' + INTERVAL seq * 97 SECOND AS ts, seq / 7 AS q, "
               "IF(seq % 3 = 0, NULL, seq % 2 = 0) AS b, IF(seq % 5 = 0, CONCAT('ü', seq), NULL) AS u "
               "FROM seq_1_to_70000";
    }
    void valuesMatchQtSql()
    {
        // One row of the table is a result of no rows.
        QFETCH(QString, sql);
        verifyValuesMatch(sql, false);
    }

    // Values whose exact form the program relies on, whichever path read them.
    void valuesKeepTheirKind_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("unsigned 64-bit") << "SELECT bu FROM typed WHERE ti = 127"
                                         << QVariant(qulonglong(18446744073709551615ULL));
        QTest::newRow("past 2^53") << "SELECT bu FROM typed WHERE ti = 0" << QVariant(qulonglong(9007199254740993ULL));
        QTest::newRow("DECIMAL digit for digit") << "SELECT dec1 FROM typed WHERE ti = 127"
                                                 << ExactNumber::variant(QStringLiteral("12345678901234567890.1234567890"));
        QTest::newRow("binary string") << "SELECT vbn FROM typed WHERE ti = 127"
                                       << QVariant(QByteArray("\x00\xff\x10", 3));
        QTest::newRow("text") << "SELECT vc FROM typed WHERE ti = 127" << QVariant(QStringLiteral("Grüße 😀"));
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
        QTest::newRow("missing table") << "SELECT * FROM missing_here" << false << "doesn't exist";
        QTest::newRow("syntax") << "SELEC 1" << false << "You have an error in your SQL syntax";
        QTest::newRow("after a good statement") << "SELECT 1; SELECT * FROM missing_here" << false << "doesn't exist";
        QTest::newRow("duplicate key") << "INSERT INTO t VALUES (1, 'again')" << false << "Duplicate entry";
        QTest::newRow("write in a read-only run") << "INSERT INTO t VALUES (9, 'x')" << true
                                                  << StatementGuard::readOnlyMessage();
    }
    void errorsMatchQtSql()
    {
        // The connection is usable afterwards, and nothing was written.
        verifyFailureRow(QStringLiteral("SELECT COUNT(*) FROM t"), qlonglong(3));
    }

    // A failure the server only finds while it sends the rows: the driver
    // says so before the first row, the reader after the rows before it;
    // the words are the same.
    void errorPartWay()
    {
        const QString sql = QStringLiteral(
            "SELECT seq, (SELECT 1 UNION SELECT 2 FROM DUAL WHERE seq = 50) AS q FROM seq_1_to_100");
        const Read qt = read(sql, true);
        const Read ours = read(sql, false);
        QVERIFY(!qt.outcome.success);
        QVERIFY(!ours.outcome.success);
        QCOMPARE(ours.outcome.errors, qt.outcome.errors);
        QVERIFY2(ours.outcome.errors.value(0).contains(QStringLiteral("Subquery returns more than 1 row")),
                 qPrintable(ours.outcome.errors.join('\n')));
        verifyNextRun(QStringLiteral("SELECT 7"), 7);
    }

    void shapesMatchQtSql_data()
    {
        addShapeColumns();
        QTest::newRow("a second result replaces the first")
            << "SELECT 'first' AS f, 1 AS n UNION ALL SELECT 'first', 2; SELECT 'second' AS s" << 1 << 1 << 0;
        QTest::newRow("commands count their rows")
            << "CREATE TEMPORARY TABLE c (i int); INSERT INTO c VALUES (1), (2), (3), (4); "
               "UPDATE c SET i = i + 1 WHERE i > 2" << 0 << 0 << 6;
        QTest::newRow("rows, then a command") << "SELECT 1 AS one; CREATE TEMPORARY TABLE d (i int)" << 1 << 1 << 0;
        QTest::newRow("returning rows")
            << "CREATE TEMPORARY TABLE r (i int); INSERT INTO r VALUES (1), (2) RETURNING i * 10 AS ten" << 1 << 2 << 0;
        // A block the splitter keeps whole: the server sends a result for
        // each of its SELECTs, the first one is shown and the rest read.
        QTest::newRow("results of one block")
            << "BEGIN NOT ATOMIC SELECT 1 AS a; SELECT 2 AS b, 3 AS c; END; SELECT 'after' AS x" << 1 << 1 << 0;
        QTest::newRow("show") << "SHOW COLUMNS FROM t" << 6 << 2 << 0;
    }
    void shapesMatchQtSql() { verifyShapeRow(); }

    void capAndBudgetMatchQtSql_data()
    {
        addCutRows();
    }
    void capAndBudgetMatchQtSql()
    {
        QFETCH(int, rows);
        // Then a statement on the same session: the rest of the cut result
        // is read before it.
        const QString sql = QStringLiteral("SELECT seq, REPEAT('x', 1000) AS t FROM seq_1_to_100000; "
                                           "INSERT INTO t VALUES (%1, 'after')").arg(rows + 100);
        const Read ours = readCut(sql);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(m_admin->value(QStringLiteral("SELECT v FROM %1 WHERE id = %2").arg(table("t")).arg(rows + 100)),
                 QStringLiteral("after"));
        QVERIFY(m_admin->exec(QStringLiteral("DELETE FROM %1 WHERE id > 3").arg(table("t"))));
        compareReads(ours, read(sql, true));
    }

    void cancelWhileRowsStream()
    {
        // A first write that a second session sees, rows that come slowly
        // for far longer than any test runs, then a write that must not
        // happen. (Qt's driver would wait for the whole result before the
        // first row, so this holds for the reader alone.)
        m_ex->setRowLimit(0);
        QSignalSpy finished(m_ex, &QueryExecutor::executionFinished);
        QSignalSpy errors(m_ex, &QueryExecutor::executionError);
        QSignalSpy cancelled(m_ex, &QueryExecutor::executionCancelled);
        m_ex->execute(-1, m_params.name, QStringLiteral(
            "INSERT INTO t VALUES (50, 'started'); SELECT seq, SLEEP(0.01) FROM seq_1_to_100000000 WHERE seq < 20 "
            "OR SLEEP(0.01) = 0; INSERT INTO t VALUES (99, 'never')"));
        QVERIFY(QTest::qWaitFor([&] {
            return m_admin->value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id = 50").arg(table("t")))
                == QLatin1String("1");
        }, 30000));
        m_ex->cancel();
        // Stopped, which is no error.
        verifyStopped(finished, cancelled, errors, 120000);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(m_admin->value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id = 99").arg(table("t"))),
                 QStringLiteral("0"));
        verifyNextRun(QStringLiteral("SELECT 'after'"), QStringLiteral("after"));
    }
};

VORLA_TEST_MAIN(TestMysqlRowReader)
#include "tst_mysqlrowreader.moc"
