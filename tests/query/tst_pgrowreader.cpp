// ctest-labels: pg
#include "cellstore.h"
#include "exactnumber.h"
#include "pgrowreader.h"
#include "rowreaderfixture.h"
#include "statementguard.h"
#include "testmain.h"

#include <QDateTime>

// PostgreSQL rows as the query worker reads them on libpq, held against what
// Qt's PostgreSQL driver gives for the same text in the same process: every
// value of a table of types and edge values, type for type and value for
// value, and the text the grid shows; errors word for word; cancels, the
// byte budget, results of no rows or no columns and a result that replaces
// an earlier one, on both paths.
class TestPgRowReader : public RowReaderTestBase
{
    Q_OBJECT

private:
    std::unique_ptr<SecondSession> m_admin;

private slots:
    void initTestCase()
    {
        VORLA_REQUIRE_SERVICE("pg");
        // A zone with summer time, so that the local date-times pass a
        // change of offset, a gap and a repeated hour.
        qputenv("TZ", "Europe/Berlin");
        m_log = std::make_unique<LogManager>();
        m_admin = std::make_unique<SecondSession>(pgParams(QStringLiteral("admin")));
    }

    void init()
    {
        m_params = pgParams(QStringLiteral("pg reader"));
        startRig();
    }

    void cleanup()
    {
        endRig(m_rig);
        qputenv("TZ", "Europe/Berlin");
    }

    void valuesMatchQtSql_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("NULL of every type")
            << "SELECT NULL::bool AS b, NULL::int2 AS s, NULL::int4 AS i, NULL::int8 AS l, NULL::numeric AS n, "
               "NULL::float4 AS f, NULL::float8 AS d, NULL::date AS dt, NULL::time AS tm, NULL::timetz AS tz, "
               "NULL::timestamp AS ts, NULL::timestamptz AS tstz, NULL::interval AS iv, NULL::bytea AS by, "
               "NULL::json AS j, NULL::jsonb AS jb, NULL::int[] AS a, NULL::uuid AS u, NULL::text AS t, "
               "NULL::oid AS o, NULL AS unknown";
        QTest::newRow("bool") << "SELECT * FROM (VALUES (true), (false)) v(b)";
        QTest::newRow("int2, int4, oid, xid, cid, regproc")
            << "SELECT * FROM (VALUES ((-32768)::int2, (-2147483648)::int4, 0::oid, '7'::xid, '3'::cid, "
               "'boolin'::regproc), (32767::int2, 2147483647::int4, 4294967295::oid, '4294967295'::xid, "
               "'0'::cid, '-'::regproc), (0::int2, 0::int4, 26::oid, NULL, NULL, NULL)) v(s, i, o, x, c, rp)";
        QTest::newRow("int8") << "SELECT * FROM unnest(ARRAY[-9223372036854775808, 9223372036854775807, 0, -1, "
                                 "9007199254740993, 9007199254740992]::int8[]) l";
        QTest::newRow("numeric as exact text")
            << "SELECT * FROM unnest(ARRAY['12.50', '0.000001', '-0', 'NaN', 'Infinity', '-Infinity', "
               "'12345678901234567890.123456789', '1e-20', '100']::numeric[]) n";
        QTest::newRow("float4") << "SELECT * FROM unnest(ARRAY['0.1', '3.4028235e38', '1.1754944e-38', 'NaN', "
                                   "'Infinity', '-Infinity', '-0', '1e-45', '123456.7']::float4[]) f";
        QTest::newRow("float8") << "SELECT * FROM unnest(ARRAY['0.1', '1e308', '1.7976931348623157e308', "
                                   "'2.2250738585072014e-308', '4.9e-324', 'NaN', 'Infinity', '-Infinity', '-0', "
                                   "'0.30000000000000004']::float8[]) d";
        QTest::newRow("date") << "SELECT * FROM unnest(ARRAY['2024-02-29', '0001-01-01', '9999-12-31', 'infinity', "
                                 "'-infinity', '0044-03-15 BC', '10000-01-01', '1970-01-01']::date[]) dt";
        QTest::newRow("time") << "SELECT * FROM unnest(ARRAY['00:00:00', '23:59:59.999999', '12:34:56.5', "
                                 "'12:34:56.1235', '12:34:56.123456', '24:00:00', '13:45:01.9996', "
                                 "'13:45:01.05', '12:34:56.12345', '12:34:56.0005', '12:34:56.99949', "
                                 "'12:34:56.99951', '23:59:59.9996']::time[]) tm";
        QTest::newRow("timetz") << "SELECT * FROM unnest(ARRAY['13:45:30+02', '13:45:30.5+02', '00:00:00-05:30', "
                                   "'23:59:59.999999+00']::timetz[]) tz";
        QTest::newRow("timestamp")
            << "SELECT * FROM unnest(ARRAY['2024-01-01 00:00:00', '2024-03-31 02:30:00', '2024-10-27 02:30:00', "
               "'2024-07-01 12:00:00.123456', '1900-01-01 00:00:00', '1970-01-01 00:00:00.5', "
               "'2024-06-30 23:59:59.9995', '2024-06-30 12:00:00.99949', '2024-02-28 12:00:00.0005', "
               "'infinity', '-infinity', '0044-03-15 12:00:00 BC', '10000-01-01 00:00:00', "
               "'2038-01-19 03:14:08']::timestamp[]) ts";
        // Fractions that end in a half of a millisecond, which a double of
        // the share rounds down now and then (15:15:15.5115 once read .511).
        QTest::newRow("times half a millisecond apart")
            << "SELECT ('15:15:15.' || lpad((n * 1000 + 500)::text, 6, '0'))::time AS t, "
               "('2024-05-05 15:15:15.' || lpad((n * 1000 + 500)::text, 6, '0'))::timestamp AS ts, "
               "('15:15:15.' || lpad((n * 10 + 5)::text, 4, '0'))::time AS t4 FROM generate_series(0, 998) n";
        // Every ten minutes across a change to summer time and back, and
        // across a year's end, each hour's values after its first.
        QTest::newRow("timestamps through changes of offset")
            << "SELECT t, t + interval '1.5 seconds' AS u FROM (SELECT timestamp '2024-03-30 22:00' + n * interval "
               "'10 minutes' AS t FROM generate_series(0, 50) n UNION ALL SELECT timestamp '2024-10-26 22:00' + n * "
               "interval '10 minutes' FROM generate_series(0, 50) n UNION ALL SELECT timestamp '2024-12-31 22:00' + "
               "n * interval '7 minutes' FROM generate_series(0, 50) n) s";
        const QString instants = QStringLiteral(
            "SELECT * FROM unnest(ARRAY['2024-01-01 00:00:00+00', '2024-03-31 01:30:00+00', "
            "'2024-10-27 00:30:00+00', '2024-10-27 01:30:00+00', '2024-07-01 12:00:00.123456+00', "
            "'1850-06-01 00:00:00+00', 'infinity', '-infinity', '2000-02-29 23:59:59.999+00']::timestamptz[]) tstz");
        QTest::newRow("timestamptz in UTC") << "SET TIME ZONE 'UTC'; " + instants;
        QTest::newRow("timestamptz in Berlin") << "SET TIME ZONE 'Europe/Berlin'; " + instants;
        QTest::newRow("timestamptz at +05:30") << "SET TIME ZONE 'Asia/Kolkata'; " + instants;
        QTest::newRow("timestamptz at -03:30") << "SET TIME ZONE 'America/St_Johns'; " + instants;
        QTest::newRow("interval") << "SELECT * FROM unnest(ARRAY['1 year 2 mons 3 days 04:05:06.789', '-1 day', "
                                     "'0', '-178000000 years']::interval[]) iv";
        QTest::newRow("bytea") << "SELECT * FROM unnest(ARRAY['\\x00ff10'::bytea, ''::bytea, 'abc\\000d'::bytea, "
                                  "decode(repeat('5c27', 50), 'hex')]) by";
        QTest::newRow("json and jsonb") << "SELECT '{\"a\": [1, 2.50, \"x\"]}'::json AS j, "
                                           "'{\"b\": 1, \"a\": null, \"c\": \"ü\"}'::jsonb AS jb";
        QTest::newRow("arrays") << "SELECT ARRAY[1, 2, NULL] AS a, ARRAY['a b', 'c\"d', NULL] AS t, "
                                   "'{{1,2},{3,4}}'::int[] AS m, ARRAY[1.50, 2]::numeric[] AS n, "
                                   "ARRAY[true, false] AS b, ARRAY['2024-01-01']::date[] AS d";
        QTest::newRow("uuid") << "SELECT 'a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11'::uuid AS u";
        QTest::newRow("texts") << "SELECT * FROM unnest(ARRAY['Grüße', '日本語', '😀 emoji', '', E'tab\\there\\nline', "
                                  "'e\u0301', repeat('long ', 2000)]) t";
        QTest::newRow("other types as text")
            << "SELECT 'ab'::char(4) AS c, 'x'::varchar(3) AS v, 'nm'::name AS n, '10.0.0.1/8'::inet AS i, "
               "'12.34'::money AS m, point(1, 2) AS p, 'boolin'::regproc AS rp, 'pg_class'::regclass AS rc, "
               "'a & b'::tsquery AS q, int4range(1, 5) AS r, '\\x01'::bytea::text AS bt";
        QTest::newRow("column names") << "SELECT 1 AS \"Größe\", 2 AS \"a b\", 3 AS \"Größe\", 4";
        QTest::newRow("many rows of mixed types")
            << "SELECT n, n::int8 * 1000003 AS big, n * 0.5::float8 AS d, 'name-' || lpad(n::text, 7, '0') AS t, "
               "timestamp '2024-01-01' + n * interval '1 second' AS ts, n::numeric / 7 AS q, "
               "CASE WHEN n % 3 = 0 THEN NULL ELSE n % 2 = 0 END AS b FROM generate_series(1, 3000) n";
    }
    void valuesMatchQtSql()
    {
        QFETCH(QString, sql);
        verifyValuesMatch(sql);
    }

    // The program's own zone, every change of offset in it from 1890 to
    // 2045: local times every quarter of an hour from noon before the local
    // day of each change to midnight two days after (the gap and the
    // repeated hour included, whichever side of UTC the zone lies), each
    // also 1.5 seconds later, and the instant of each as a timestamptz from
    // a session in the same zone. The zones change by an hour, by half and
    // quarter hours, at midnight, backwards in winter (Dublin), skip a day
    // (Apia), leave summer time for a month (Casablanca), and had offsets of
    // odd seconds before standard time.
    void localTimesMatchQtSqlInEveryZone_data()
    {
        QTest::addColumn<QByteArray>("zone");
        for (const char *zone : {"Europe/Berlin", "America/St_Johns", "Australia/Lord_Howe", "Pacific/Chatham",
                                 "America/Sao_Paulo", "Europe/Dublin", "Pacific/Apia", "Africa/Casablanca",
                                 "Asia/Kathmandu", "America/Santiago", "Asia/Tehran"})
            QTest::newRow(zone) << QByteArray(zone);
    }
    void localTimesMatchQtSqlInEveryZone()
    {
        QFETCH(QByteArray, zone);
        // No run is under way: the worker reads the zone only in one.
        qputenv("TZ", zone);
        const QString sql = QStringLiteral(
            "SET TIME ZONE '%1'; SELECT ts, ts + interval '1.5 seconds' AS later, ts AT TIME ZONE '%1' AS instant "
            "FROM (SELECT DISTINCT (d AT TIME ZONE '%1')::date - interval '12 hours' + n * interval '15 minutes' "
            "AS ts FROM generate_series(timestamptz '1890-01-01 00:00+00', timestamptz '2045-01-01 00:00+00', "
            "interval '1 day') d, generate_series(0, 239) n "
            "WHERE extract(timezone FROM d) <> extract(timezone FROM d + interval '1 day')) s ORDER BY ts")
                                .arg(QString::fromLatin1(zone));
        verifyValuesMatch(sql);
    }

    // Texts no server sends but the reader must take as Qt's parser does
    // (the driver hands each such text to QDateTime, QDate or QTime
    // fromString): a date that is no day, a fraction past the millisecond.
    void textsAsQtParsesThem_data()
    {
        QTest::addColumn<unsigned>("type");
        QTest::addColumn<QByteArray>("text");
        const unsigned date = 1082, time = 1083, timestamp = 1114, timestamptz = 1184;
        QTest::newRow("timestamp on no day") << timestamp << QByteArray("2026-02-30 10:00:00");
        QTest::newRow("timestamptz on no day") << timestamptz << QByteArray("2026-02-30 10:00:00+00");
        QTest::newRow("date that is no day") << date << QByteArray("2026-02-30");
        QTest::newRow("thirteenth month") << timestamp << QByteArray("2026-13-01 10:00:00");
        QTest::newRow("four-digit fraction") << time << QByteArray("15:15:15.5115");
        QTest::newRow("nine-digit fraction") << time << QByteArray("15:15:15.511500000");
        QTest::newRow("fraction in a timestamp") << timestamp << QByteArray("2026-02-28 15:15:15.5115");
    }
    void textsAsQtParsesThem()
    {
        QFETCH(unsigned, type);
        QFETCH(QByteArray, text);
        const QString s = QString::fromLatin1(text);
        QVariant qt;
        if (type == 1082)
            qt = QDate::fromString(s, Qt::ISODate);
        else if (type == 1083)
            qt = QTime::fromString(s, Qt::ISODate);
        else
            qt = QDateTime::fromString(s, Qt::ISODate).toTimeSpec(Qt::LocalTime);
        for (bool cached : {false, true}) {
            PgRowReader::LocalHour hour;
            CellStore cells(1);
            PgRowReader::appendValue(cells, type, text.constData(), int(text.size()), true, cached ? &hour : nullptr);
            cells.endRow();
            const QVariant ours = cells.value(0, 0);
            const QString why = difference(ours, qt);
            QVERIFY2(why.isEmpty(), qPrintable(why));
        }
    }

    // Values whose exact form the program relies on, whichever path read them.
    void valuesKeepTheirKind_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("int8 past 2^53") << "SELECT 9007199254740993::int8"
                                       << QVariant(qulonglong(9007199254740993ULL));
        QTest::newRow("negative int8") << "SELECT (-9007199254740993)::int8" << QVariant(qlonglong(-9007199254740993LL));
        QTest::newRow("numeric digit for digit") << "SELECT 12345678901234.123456000::numeric"
                                                 << ExactNumber::variant(QStringLiteral("12345678901234.123456000"));
        QTest::newRow("timestamp as local time")
            << "SELECT timestamp '2024-07-01 12:00:00.25'"
            << QVariant(QDateTime(QDate(2024, 7, 1), QTime(12, 0, 0, 250), Qt::LocalTime));
        QTest::newRow("timestamptz as the same instant")
            << "SET TIME ZONE 'Asia/Kolkata'; SELECT timestamptz '2024-01-01 05:30:00+05:30'"
            << QVariant(QDateTime(QDate(2024, 1, 1), QTime(1, 0), Qt::LocalTime));
        QTest::newRow("bytea") << "SELECT '\\x00ff'::bytea" << QVariant(QByteArray("\x00\xff", 2));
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
        QTest::newRow("in the 50th row") << "SELECT n, 1 / (50 - n) AS q FROM generate_series(1, 100) n" << false
                                         << "division by zero";
        QTest::newRow("missing table") << "SELECT * FROM missing_here" << false << "does not exist";
        QTest::newRow("syntax") << "SELEC 1" << false << "syntax error";
        QTest::newRow("bad cast") << "SELECT 'x'::int" << false << "invalid input syntax";
        QTest::newRow("after a good statement") << "SELECT 1; SELECT 1 / 0" << false << "division by zero";
        QTest::newRow("write in a read-only run") << "CREATE TEMP TABLE t_ro (i int); INSERT INTO t_ro VALUES (1)"
                                                  << true << StatementGuard::readOnlyMessage();
    }
    void errorsMatchQtSql()
    {
        // The session is usable afterwards: the next run on the same
        // connection reads as ever.
        verifyFailureRow(QStringLiteral("SELECT 7"), 7);
    }

    void copyThroughTheClientFails_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("to the client") << "COPY (SELECT 1) TO STDOUT";
        QTest::newRow("from the client") << "CREATE TEMP TABLE ci (i int); COPY ci FROM STDIN";
        QTest::newRow("inside a transaction") << "BEGIN; COPY (SELECT 1) TO STDOUT; COMMIT";
    }
    void copyThroughTheClientFails()
    {
        // Qt's driver never ends such a COPY (its clean-up waits for the
        // session for ever), so this holds for the reader alone: the run
        // fails with a plain sentence and the session takes the next run.
        QFETCH(QString, sql);
        const Read ours = read(sql, false);
        QVERIFY(ours.outcome.finished);
        QVERIFY(!ours.outcome.success);
        QVERIFY2(ours.outcome.errors.value(0).contains(QStringLiteral("COPY with STDIN or STDOUT is not supported")),
                 qPrintable(ours.outcome.errors.join('\n')));
        verifyNextRun(QStringLiteral("SELECT 8"), 8);
    }

    void shapesMatchQtSql_data()
    {
        addShapeColumns();
        QTest::newRow("no rows") << "SELECT 1 AS a, 'x'::text AS b WHERE false" << 2 << 0 << 0;
        QTest::newRow("no columns") << "SELECT FROM generate_series(1, 3)" << 0 << 0 << 0;
        QTest::newRow("a second result replaces the first")
            << "SELECT 'first' AS f, 1 AS n UNION ALL SELECT 'first', 2; SELECT 'second' AS s" << 1 << 1 << 0;
        QTest::newRow("commands count their rows")
            << "CREATE TEMP TABLE c (i int); INSERT INTO c SELECT generate_series(1, 4); "
               "UPDATE c SET i = i + 1 WHERE i > 2" << 0 << 0 << 6;
        QTest::newRow("rows, then a command") << "SELECT 1 AS one; CREATE TEMP TABLE d (i int)" << 1 << 1 << 0;
        QTest::newRow("returning rows")
            << "CREATE TEMP TABLE r (i int); INSERT INTO r VALUES (1), (2) RETURNING i * 10 AS ten" << 1 << 2 << 0;
    }
    void shapesMatchQtSql() { verifyShapeRow(); }

    void byteBudgetMatchesQtSql_data()
    {
        addCutRows();
    }
    void byteBudgetMatchesQtSql()
    {
        verifyCutRow(QStringLiteral("SELECT n, repeat('x', 1000) AS t FROM generate_series(1, 100000) n"));
    }

    void serverEndsTheSession_data()
    {
        QTest::addColumn<bool>("qtSql");
        QTest::newRow("reader") << false;
        QTest::newRow("Qt SQL") << true;
    }
    void serverEndsTheSession()
    {
        // The server ends the run's session while its rows stream: the run
        // fails in the server's words, and the connection is taken down.
        QFETCH(bool, qtSql);
        m_ex->setRowLimit(0);
        m_ex->setQtSqlRows(qtSql);
        const QString marker = uniqueName("pgr_end");
        QSignalSpy finished(m_ex, &QueryExecutor::executionFinished);
        QSignalSpy errors(m_ex, &QueryExecutor::executionError);
        m_ex->execute(-1, m_params.name, QStringLiteral(
            "SELECT n AS %1 FROM (SELECT generate_series(1, 30000000) AS n) s "
            "WHERE n <= 2000 OR (SELECT true FROM pg_sleep(0.001 + 0 * n))").arg(marker));
        QVERIFY(QTest::qWaitFor([&] {
            return m_admin->value(QStringLiteral("SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity "
                                                 "WHERE pid <> pg_backend_pid() AND wait_event = 'PgSleep' "
                                                 "AND position('%1' IN query) > 0").arg(marker)) == QLatin1String("1");
        }, 30000));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000);
        QCOMPARE(finished.first().at(0).toBool(), false);
        QCOMPARE(errors.value(0).value(0).toString(),
                 QStringLiteral("The server ended the session while the statement ran: "
                                "terminating connection due to administrator command"));
        QVERIFY(!m_connections->manager()->isConnected(m_params.name));
    }

    void cancels_data()
    {
        QTest::addColumn<bool>("qtSql");
        QTest::addColumn<bool>("whileRowsStream");
        QTest::newRow("rows streaming, reader") << false << true;
        QTest::newRow("rows streaming, Qt SQL") << true << true;
        QTest::newRow("statement running, reader") << false << false;
        QTest::newRow("statement running, Qt SQL") << true << false;
    }
    void cancels()
    {
        // Streaming: the first 2,000 rows at once, then one a millisecond, so
        // that the cancel lands mid-fetch however fast the machine. Running:
        // a sleep before the first row, then a write that must not happen.
        QFETCH(bool, qtSql);
        QFETCH(bool, whileRowsStream);
        m_ex->setRowLimit(0);
        m_ex->setQtSqlRows(qtSql);
        const QString marker = uniqueName("pgr_cancel");
        QVERIFY(m_admin->exec(QStringLiteral("CREATE TABLE %1 (i int)").arg(marker)));
        QSignalSpy finished(m_ex, &QueryExecutor::executionFinished);
        QSignalSpy errors(m_ex, &QueryExecutor::executionError);
        QSignalSpy cancelled(m_ex, &QueryExecutor::executionCancelled);
        if (whileRowsStream)
            m_ex->execute(-1, m_params.name, QStringLiteral(
                "SELECT n AS %1 FROM (SELECT generate_series(1, 30000000) AS n) s "
                "WHERE n <= 2000 OR (SELECT true FROM pg_sleep(0.001 + 0 * n))").arg(marker));
        else
            m_ex->execute(-1, m_params.name, QStringLiteral("SELECT pg_sleep(1) AS %1; INSERT INTO %1 VALUES (1)").arg(marker));
        QVERIFY(QTest::qWaitFor([&] {
            return m_admin->value(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid <> pg_backend_pid() "
                                                 "AND wait_event = 'PgSleep' AND position('%1' IN query) > 0")
                                      .arg(marker)) != QLatin1String("0");
        }, 30000));
        m_ex->cancel();
        verifyStopped(finished, cancelled, errors, 60000);
        if (QTest::currentTestFailed())
            return;
        // No session still runs the statement, nothing was written, and the
        // connection takes the next run.
        QTRY_COMPARE_WITH_TIMEOUT(m_admin->value(QStringLiteral(
            "SELECT count(*) FROM pg_stat_activity WHERE pid <> pg_backend_pid() AND position('%1' IN query) > 0 "
            "AND state = 'active'").arg(marker)), QStringLiteral("0"), 10000);
        QCOMPARE(m_admin->value(QStringLiteral("SELECT count(*) FROM %1").arg(marker)), QStringLiteral("0"));
        m_admin->exec(QStringLiteral("DROP TABLE %1").arg(marker));
        verifyNextRun(QStringLiteral("SELECT 'after'"), QStringLiteral("after"), qtSql);
    }
};

VORLA_TEST_MAIN(TestPgRowReader)
#include "tst_pgrowreader.moc"
