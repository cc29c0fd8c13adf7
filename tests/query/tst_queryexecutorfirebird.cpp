// ctest-labels: fb
#include "connectionmanager.h"
#include "databaseinspector.h"
#include "exactnumber.h"
#include "executorfixture.h"
#include "cellstore.h"
#include "resultmodel.h"
#include "testmain.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

// The query executor against the private Firebird 3 server: its types in the
// grid (NUMERIC and DECIMAL exact, text blobs as text), the row cap without a
// LIMIT clause, the server's error text, scripts and PSQL bodies kept whole,
// column origins and in-place edits, and exports that load back; locking
// reads, procedures and blocks with the rows and digits the server sends,
// UTF8 names and OCTETS bytes, times to the server's 100 µs, and Stop.
// Every data effect is checked from a second session.
class TestQueryExecutorFirebird : public ExecutorTestBase
{
    Q_OBJECT

private:
    std::unique_ptr<SecondSession> m_admin;
    // Procedures with one output, several, none, and one that suspends rows.
    QString m_one;
    QString m_several;
    QString m_none;
    QString m_rows;
    // This process's tables, so that other suites on the same database do
    // not meet them; unquoted, so the server keeps them in upper case.
    QString m_types;
    QString m_t;
    QStringList m_dropLater;

    static ConnectionParams fbParams(const QString &name)
    {
        return serverParams("FB", QStringLiteral("QIBASE"), name);
    }

    // A table of this process's own, dropped at the end.
    bool create(const QString &table, const QString &columns)
    {
        m_dropLater.prepend(table);
        return m_admin->exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(table, columns));
    }

    QStringList texts(int tab, int column)
    {
        ResultModel *model = m_ex->tabResultModel(tab);
        QStringList out;
        for (int r = 0; model && r < model->rowCount(); ++r)
            out << model->cellValue(r, column);
        return out;
    }

    // Every row of a result, its cells joined by "|", NULL as "-".
    QStringList rows(int tab)
    {
        ResultModel *model = m_ex->tabResultModel(tab);
        QStringList out;
        for (int r = 0; model && r < model->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < model->columnNames().size(); ++c)
                cells << (model->data(model->index(r, c), ResultModel::IsNullRole).toBool() ? QStringLiteral("-")
                                                                                          : model->cellValue(r, c));
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    QString fileText(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QVariantMap overview(DatabaseInspector &inspector, const QString &connection)
    {
        QVariantMap info;
        QObject context;
        connect(&inspector, &DatabaseInspector::resultReady, &context, [&info](const QVariantMap &m) { info = m; });
        inspector.inspect(connection);
        return info;
    }

private slots:
    void initTestCase()
    {
        VORLA_REQUIRE_SERVICE("fb");
        m_log = std::make_unique<LogManager>();
        m_admin = std::make_unique<SecondSession>(fbParams(QStringLiteral("admin")));
        m_types = uniqueName("types");
        m_t = uniqueName("t");
        QVERIFY(create(m_types, QStringLiteral(
            "id INTEGER PRIMARY KEY, i INTEGER, b BIGINT, n NUMERIC(18,4), d DECIMAL(9,2), s NUMERIC(4,1), "
            "f DOUBLE PRECISION, v VARCHAR(40) CHARACTER SET UTF8, tx BLOB SUB_TYPE TEXT, dt DATE, tm TIME, "
            "ts TIMESTAMP, ok BOOLEAN, c CHAR(3) CHARACTER SET UTF8")));
        QVERIFY(m_admin->exec(QStringLiteral(
            "INSERT INTO %1 VALUES (1, 7, 9007199254740993, 12345678901234.5678, 1234567.89, 12.5, 1.5, "
            "'žluť 漢字 😀', 'a long ž text; with a semicolon', '2024-02-29', '23:59:58', "
            "'2024-02-29 13:14:15.1230', TRUE, 'ž😀')").arg(m_types)));
        QVERIFY(m_admin->exec(QStringLiteral(
            "INSERT INTO %1 VALUES (2, -2147483648, -9223372036854775808, -922337203685477.5808, -0.10, -0.1, "
            "-2.25e-10, '', '', '0001-01-01', '00:00:00', '1900-01-01 00:00:00', FALSE, 'a')").arg(m_types)));
        QVERIFY(m_admin->exec(QStringLiteral("INSERT INTO %1 (id) VALUES (3)").arg(m_types)));
        QVERIFY(create(m_t, QStringLiteral("id INTEGER PRIMARY KEY, v VARCHAR(10)")));
        m_one = uniqueName("p_one");
        m_several = uniqueName("p_several");
        m_none = uniqueName("p_none");
        m_rows = uniqueName("p_rows");
        for (const QString &procedure : {m_one, m_several, m_none, m_rows})
            m_dropLater.prepend(QStringLiteral("PROCEDURE ") + procedure);
        QVERIFY(m_admin->exec(QStringLiteral(
            "CREATE PROCEDURE %1 (n INTEGER) RETURNS (r NUMERIC(18,4)) AS "
            "BEGIN r = 12345678901234.5678 + n; END").arg(m_one)));
        QVERIFY(m_admin->exec(QStringLiteral(
            "CREATE PROCEDURE %1 (n INTEGER) RETURNS (a INTEGER, b VARCHAR(10) CHARACTER SET UTF8, c NUMERIC(18,4), "
            "d BIGINT) AS BEGIN a = n; b = 'drüi'; c = -0.0001; d = 9007199254740993; END")
                                  .arg(m_several)));
        QVERIFY(m_admin->exec(QStringLiteral(
            "CREATE PROCEDURE %1 (n INTEGER) AS BEGIN INSERT INTO %2 VALUES (:n, 'proc'); END").arg(m_none, m_t)));
        QVERIFY(m_admin->exec(QStringLiteral(
            "CREATE PROCEDURE %1 (n INTEGER) RETURNS (k INTEGER, x NUMERIC(18,4)) AS BEGIN k = 0; "
            "WHILE (k < n) DO BEGIN k = k + 1; x = 12345678901234.5678 * k / k; SUSPEND; END END").arg(m_rows)));
    }

    void cleanupTestCase()
    {
        if (!m_admin)
            return;
        for (const QString &object : std::as_const(m_dropLater))
            m_admin->exec(object.startsWith(QLatin1String("PROCEDURE ")) || object.startsWith(QLatin1String("VIEW "))
                              ? QStringLiteral("DROP ") + object
                              : QStringLiteral("DROP TABLE ") + object);
    }

    void init()
    {
        if (!m_admin)
            QSKIP("no Firebird server");
        QVERIFY(m_admin->exec(QStringLiteral("DELETE FROM %1").arg(m_t)));
        QVERIFY(m_admin->exec(QStringLiteral("INSERT INTO %1 VALUES (1, 'a')").arg(m_t)));
        QVERIFY(m_admin->exec(QStringLiteral("INSERT INTO %1 VALUES (2, 'b')").arg(m_t)));
        QVERIFY(m_admin->exec(QStringLiteral("INSERT INTO %1 VALUES (3, NULL)").arg(m_t)));
        m_params = fbParams(QStringLiteral("firebird"));
        startRig();
    }

    void cleanup() { endRig(m_rig); }

    // Each type as the grid shows it, row by row; NUMERIC and DECIMAL keep
    // every digit and their scale, 64-bit integers past 2^53 theirs, a text
    // blob is text.
    void typesReachTheGrid_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("type");
        QTest::newRow("INTEGER") << "i" << QStringList{"7", "-2147483648", ""} << "int";
        QTest::newRow("BIGINT") << "b" << QStringList{"9007199254740993", "-9223372036854775808", ""} << "qlonglong";
        QTest::newRow("NUMERIC(18,4)") << "n" << QStringList{"12345678901234.5678", "-922337203685477.5808", ""}
                                       << "ExactNumber";
        QTest::newRow("DECIMAL(9,2)") << "d" << QStringList{"1234567.89", "-0.10", ""} << "ExactNumber";
        QTest::newRow("NUMERIC(4,1)") << "s" << QStringList{"12.5", "-0.1", ""} << "ExactNumber";
        QTest::newRow("DOUBLE PRECISION") << "f" << QStringList{"1.5", "-2.25e-10", ""} << "double";
        QTest::newRow("VARCHAR UTF8") << "v" << QStringList{"žluť 漢字 😀", "", ""} << "QString";
        QTest::newRow("BLOB SUB_TYPE TEXT") << "tx" << QStringList{"a long ž text; with a semicolon", "", ""}
                                            << "QString";
        QTest::newRow("DATE") << "dt" << QStringList{"2024-02-29", "0001-01-01", ""} << "QDate";
        QTest::newRow("TIME") << "tm" << QStringList{"23:59:58", "00:00:00", ""} << "QTime";
        QTest::newRow("TIMESTAMP") << "ts" << QStringList{"2024-02-29 13:14:15.123", "1900-01-01 00:00:00", ""}
                                   << "QDateTime";
        QTest::newRow("BOOLEAN") << "ok" << QStringList{"true", "false", ""} << "bool";
        // Padded to its three characters, as the server pads it.
        QTest::newRow("CHAR(3) UTF8") << "c" << QStringList{"ž😀 ", "a  ", ""} << "QString";
    }
    void typesReachTheGrid()
    {
        QFETCH(QString, column);
        QFETCH(QStringList, shown);
        QFETCH(QString, type);
        // Under the column's own name, in any letter case, beside others.
        const QString sql = QStringLiteral("SELECT id, %1 AS \"Mixed %1\" FROM %2 ORDER BY id -- trailing comment")
                                .arg(column, m_types);
        // The values as the rows carry them.
        QStringList held;
        QObject context;
        connect(m_ex, &QueryExecutor::resultsReady, &context, [&held](const QStringList &, const CellStore &rows, bool) {
            for (qsizetype r = 0; r < rows.rowCount(); ++r)
                held << (rows.value(r, 1).isNull() ? QStringLiteral("null")
                                                   : QString::fromLatin1(rows.value(r, 1).typeName()));
        });
        const RunOutcome out = runToEnd(*m_ex, 1, m_params.name, sql);
        QVERIFY2(out.success, qPrintable(out.errors.join('\n')));
        ResultModel *model = m_ex->tabResultModel(1);
        QCOMPARE(model->columnNames(), (QStringList{"ID", "Mixed " + column}));
        QCOMPARE(texts(1, 1), shown);
        QCOMPARE(held, (QStringList{type, type, "null"}));
    }

    // The cap holds without a LIMIT: the statement goes as it was written,
    // one row past the limit is read, the result says it was cut.
    void rowCapWithoutLimitClause()
    {
        m_ex->setRowLimit(4);
        QSignalSpy started(m_ex, &QueryExecutor::executionStarted);
        const QString sql = QStringLiteral("SELECT r.RDB$RELATION_ID FROM RDB$RELATIONS r ORDER BY 1");
        const RunOutcome out = runToEnd(*m_ex, 2, m_params.name, sql);
        QVERIFY2(out.success, qPrintable(out.errors.join('\n')));
        QCOMPARE(started.size(), 1);
        QCOMPARE(started.first().at(1).toString(), sql);
        QCOMPARE(m_ex->tabResultModel(2)->rowCount(), 4);
        QVERIFY(m_ex->tabResultModel(2)->truncated());
        QCOMPARE(texts(2, 0), (QStringList{"0", "1", "2", "3"}));
    }

    // The server's own words, for a statement it refuses and for one that
    // fails while it runs.
    void serverErrors_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("unknown table") << "SELECT * FROM no_such_table"
                                       << QStringList{"Table unknown", "NO_SUCH_TABLE"};
        QTest::newRow("syntax") << "SELECT FROM" << QStringList{"Token unknown"};
        QTest::newRow("division at run time") << "SELECT 1 / 0 FROM RDB$DATABASE"
                                              << QStringList{"divide by zero"};
    }
    void serverErrors()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, parts);
        const RunOutcome out = runToEnd(*m_ex, -1, m_params.name, sql);
        QVERIFY(out.finished);
        QVERIFY(!out.success);
        for (const QString &part : parts)
            QVERIFY2(out.errors.value(0).contains(part, Qt::CaseInsensitive), qPrintable(out.errors.value(0)));
    }

    // A script of several statements runs in order; its last result shows.
    void scriptOfSeveralStatements()
    {
        const QString sql = QStringLiteral(
            "INSERT INTO %1 VALUES (4, 'd;1');\n"
            "UPDATE %1 SET v = 'z' WHERE id = 1;\n"
            "DELETE FROM %1 WHERE id = 2;\n"
            "SELECT id, v FROM %1 ORDER BY id").arg(m_t);
        QCOMPARE(m_ex->splitStatements(sql, m_params.name).size(), 4);
        const RunOutcome out = runToEnd(*m_ex, 4, m_params.name, sql);
        QVERIFY2(out.success, qPrintable(out.errors.join('\n')));
        QCOMPARE(texts(4, 1), (QStringList{"z", "", "d;1"}));
        QCOMPARE(m_admin->column(QStringLiteral("SELECT COALESCE(v, '-') FROM %1 ORDER BY id").arg(m_t)),
                 (QStringList{"z", "-", "d;1"}));
    }

    // PSQL bodies need no SET TERM: a procedure with declarations and a loop,
    // and an EXECUTE BLOCK that returns rows, are one statement each, the
    // server creates and runs them.
    void psqlBodiesRunWhole()
    {
        const QString procedure = uniqueName("fill");
        m_dropLater.prepend(QStringLiteral("PROCEDURE ") + procedure);
        const QString sql = QStringLiteral(
            "CREATE PROCEDURE %1 (n INTEGER) RETURNS (k INTEGER) AS\n"
            "  DECLARE VARIABLE i INTEGER = 10;\n"
            "BEGIN\n"
            "  WHILE (i < 10 + n) DO\n"
            "  BEGIN\n"
            "    i = i + 1;\n"
            "    INSERT INTO %2 VALUES (:i, CASE WHEN :i > 11 THEN 'many;' ELSE 'one;;' END);\n"
            "    k = i;\n"
            "    SUSPEND;\n"
            "  END\n"
            "END;\n"
            "EXECUTE BLOCK RETURNS (total INTEGER) AS\n"
            "  DECLARE VARIABLE k INTEGER;\n"
            "BEGIN\n"
            "  total = 0;\n"
            "  FOR SELECT k FROM %1(3) INTO :k DO total = total + k;\n"
            "  SUSPEND;\n"
            "END").arg(procedure, m_t);
        QCOMPARE(m_ex->splitStatements(sql, m_params.name).size(), 2);
        const RunOutcome out = runToEnd(*m_ex, 5, m_params.name, sql);
        QVERIFY2(out.success, qPrintable(out.errors.join('\n')));
        QCOMPARE(texts(5, 0), QStringList{"36"});
        QCOMPARE(m_admin->column(QStringLiteral("SELECT v FROM %1 WHERE id > 10 ORDER BY id").arg(m_t)),
                 (QStringList{"one;;", "many;", "many;"}));
    }

    // Each form of statement gives the rows the server sends, digit for
    // digit: a locking read its rows, an EXECUTE PROCEDURE the one row of its
    // output parameters (none without outputs), a block and a selectable
    // procedure their suspended rows.
    void statementForms_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("FOR UPDATE") << "SELECT id, v FROM %t ORDER BY id FOR UPDATE" << QStringList{"ID", "V"}
                                    << QStringList{"1|a", "2|b", "3|-"};
        QTest::newRow("FOR UPDATE of one row") << "SELECT id FROM %t WHERE id = 2 FOR UPDATE" << QStringList{"ID"}
                                               << QStringList{"2"};
        QTest::newRow("NUMERIC FOR UPDATE") << "SELECT id, n FROM %types WHERE id < 3 ORDER BY id FOR UPDATE"
                                            << QStringList{"ID", "N"}
                                            << QStringList{"1|12345678901234.5678", "2|-922337203685477.5808"};
        QTest::newRow("NUMERIC WITH LOCK") << "SELECT n, d, s FROM %types WHERE id = 1 WITH LOCK"
                                           << QStringList{"N", "D", "S"}
                                           << QStringList{"12345678901234.5678|1234567.89|12.5"};
        QTest::newRow("EXECUTE BLOCK that suspends")
            << "EXECUTE BLOCK RETURNS (N NUMERIC(18,4)) AS BEGIN N = 12345678901234.5678; SUSPEND; "
               "N = -0.0001; SUSPEND; END"
            << QStringList{"N"} << QStringList{"12345678901234.5678", "-0.0001"};
        // As isql shows it: a block is selected, and one that does not
        // suspend has no row.
        QTest::newRow("EXECUTE BLOCK that does not suspend")
            << "EXECUTE BLOCK RETURNS (N NUMERIC(18,4)) AS BEGIN N = 12345678901234.5678; END" << QStringList{"N"}
            << QStringList{};
        QTest::newRow("EXECUTE PROCEDURE, one output") << "EXECUTE PROCEDURE %one(3)" << QStringList{"R"}
                                                       << QStringList{"12345678901237.5678"};
        QTest::newRow("EXECUTE PROCEDURE, several outputs")
            << "EXECUTE PROCEDURE %several(7)" << QStringList{"A", "B", "C", "D"}
            << QStringList{"7|dr\u00fci|-0.0001|9007199254740993"};
        QTest::newRow("selectable procedure") << "SELECT k, x FROM %rows(3)" << QStringList{"K", "X"}
                                              << QStringList{"1|12345678901234.5678", "2|12345678901234.5678",
                                                             "3|12345678901234.5678"};
    }
    void statementForms()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, shown);
        sql.replace(QLatin1String("%types"), m_types)
            .replace(QLatin1String("%t"), m_t)
            .replace(QLatin1String("%one"), m_one)
            .replace(QLatin1String("%several"), m_several)
            .replace(QLatin1String("%rows"), m_rows);
        // Without a limit: a result that repeated itself would run to the
        // safety ceiling.
        m_ex->setRowLimit(0);
        const RunOutcome out = runToEnd(*m_ex, 8, m_params.name, sql);
        QVERIFY2(out.success, qPrintable(out.errors.join('\n')));
        QCOMPARE(m_ex->tabResultModel(8)->columnNames(), columns);
        QCOMPARE(rows(8), shown);
        QVERIFY(!m_ex->tabResultModel(8)->truncated());
    }

    // A procedure without outputs runs once, commits, and gives no rows.
    void procedureWithoutOutputs()
    {
        const RunOutcome out = runToEnd(*m_ex, 9, m_params.name, QStringLiteral("EXECUTE PROCEDURE %1(41)").arg(m_none));
        QVERIFY2(out.success, qPrintable(out.errors.join('\n')));
        QCOMPARE(out.rowCount, 0);
        QCOMPARE(m_admin->column(QStringLiteral("SELECT v FROM %1 WHERE id = 41").arg(m_t)), QStringList{"proc"});
    }

    // Firebird builds an index as the statement commits, and can refuse
    // there: a unique index over duplicates fails the run, and no index is
    // left behind a success.
    void refusedCommitFailsTheRun()
    {
        const QString table = uniqueName("dups").toUpper();
        QVERIFY(create(table, QStringLiteral("a INTEGER")));
        QVERIFY(m_admin->exec(QStringLiteral("INSERT INTO %1 VALUES (1)").arg(table)));
        QVERIFY(m_admin->exec(QStringLiteral("INSERT INTO %1 VALUES (1)").arg(table)));
        const QString index = uniqueName("ux").toUpper();
        const RunOutcome out = runToEnd(*m_ex, 40, m_params.name,
                                        QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (a)").arg(index, table));
        QVERIFY2(!out.success, "a refused index is no success");
        QVERIFY2(out.errors.join('\n').contains(QLatin1String("duplicate")), qPrintable(out.errors.join('\n')));
        QCOMPARE(m_admin->value(QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = '%1'")
                                    .arg(index)),
                 QStringLiteral("0"));

        // The suite's own session meets the refusal as the reader does: the
        // server's words, the change rolled back, and the session goes on.
        // With the driver's transactions the refused one stayed open, out of
        // reach, and held the table against every later change.
        QVERIFY(!m_admin->exec(QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (a)").arg(index, table)));
        QVERIFY2(m_admin->lastError().contains(QLatin1String("duplicate")), qPrintable(m_admin->lastError()));
        QVERIFY2(m_admin->exec(QStringLiteral("DROP TABLE %1").arg(table)), qPrintable(m_admin->lastError()));
        QVERIFY2(m_admin->exec(QStringLiteral("CREATE TABLE %1 (a INTEGER)").arg(table)), qPrintable(m_admin->lastError()));
        QCOMPARE(m_admin->value(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '%1'")
                                    .arg(table)),
                 QStringLiteral("1"));
        QCOMPARE(m_admin->value(QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = '%1'")
                                    .arg(index)),
                 QStringLiteral("0"));
    }

    // Names in UTF8 are read as UTF-8 in the headers and the exports; an
    // OCTETS value that is no UTF-8 goes out as its bytes: in hexadecimal in
    // CSV and JSON, as a binary literal in SQL, which loads back equal.
    void namesAndBytes()
    {
        const QString table = uniqueName("names").toUpper();
        QVERIFY(create(table, QStringLiteral("id INTEGER, \"Spalte_\u00e9\" VARCHAR(10), \"\u540d\u524d\" INTEGER, "
                                             "raw VARCHAR(4) CHARACTER SET OCTETS")));
        QVERIFY(m_admin->exec(QStringLiteral("INSERT INTO %1 VALUES (1, 'x', 2, x'ff00fe41')").arg(table)));
        QVERIFY(m_admin->exec(QStringLiteral("INSERT INTO %1 VALUES (2, 'y', 3, x'4142')").arg(table)));
        const RunOutcome out = runToEnd(*m_ex, 10, m_params.name, QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(table));
        QVERIFY2(out.success, qPrintable(out.errors.join('\n')));
        ResultModel *model = m_ex->tabResultModel(10);
        QCOMPARE(model->columnNames(), (QStringList{"ID", "Spalte_\u00e9", "\u540d\u524d", "RAW"}));
        QTemporaryDir dir;
        const QString csv = dir.filePath(QStringLiteral("names.csv"));
        const QString json = dir.filePath(QStringLiteral("names.json"));
        QVERIFY(model->exportCsv(QUrl::fromLocalFile(csv)));
        QVERIFY(model->exportJson(QUrl::fromLocalFile(json)));
        QCOMPARE(fileText(csv).split(QRegularExpression(QStringLiteral("\r?\n"))).mid(0, 3),
                 (QStringList{"ID,Spalte_\u00e9,\u540d\u524d,RAW", "1,x,2,\\xff00fe41", "2,y,3,AB"}));
        const QJsonArray objects = QJsonDocument::fromJson(fileText(json).toUtf8()).array();
        QCOMPARE(objects.size(), 2);
        QCOMPARE(objects.at(0).toObject().value(QStringLiteral("RAW")).toString(), QStringLiteral("\\xff00fe41"));
        QCOMPARE(objects.at(0).toObject().value(QStringLiteral("\u540d\u524d")).toInt(), 2);

        const QString copy = uniqueName("names_copy").toUpper();
        QVERIFY(create(copy, QStringLiteral("id INTEGER, \"Spalte_\u00e9\" VARCHAR(10), \"\u540d\u524d\" INTEGER, "
                                            "raw VARCHAR(4) CHARACTER SET OCTETS")));
        const RunOutcome loaded = runToEnd(*m_ex, 11, m_params.name, model->toSqlInserts(copy, QStringLiteral("QIBASE")));
        QVERIFY2(loaded.success, qPrintable(loaded.errors.join('\n')));
        const QString columns = QStringLiteral("id || '|' || \"Spalte_\u00e9\" || '|' || \"\u540d\u524d\"");
        QCOMPARE(m_admin->column(QStringLiteral("SELECT %1 FROM %2 ORDER BY id").arg(columns, copy)),
                 m_admin->column(QStringLiteral("SELECT %1 FROM %2 ORDER BY id").arg(columns, table)));
        QCOMPARE(m_admin->value(QStringLiteral("SELECT COUNT(*) FROM %1 a JOIN %2 b ON b.id = a.id AND b.raw = a.raw")
                                    .arg(table, copy)),
                 QStringLiteral("2"));
    }

    // A TIME and a TIMESTAMP keep the server's 100 µs: shown and written to
    // CSV as the server writes them, and a SQL export loads back equal.
    void timesKeepTheirDigits()
    {
        const QString table = uniqueName("times").toUpper();
        QVERIFY(create(table, QStringLiteral("id INTEGER, tm TIME, ts TIMESTAMP")));
        QVERIFY(m_admin->exec(QStringLiteral("INSERT INTO %1 VALUES (1, '13:45:56.7890', '2024-01-01 13:45:10.1234')").arg(table)));
        QVERIFY(m_admin->exec(QStringLiteral("INSERT INTO %1 VALUES (2, '13:45:56', '2024-01-01 13:45:10')").arg(table)));
        QVERIFY(m_admin->exec(QStringLiteral("INSERT INTO %1 VALUES (3, '00:00:00.0010', '2024-01-01 00:00:00.0005')").arg(table)));
        const RunOutcome out = runToEnd(*m_ex, 12, m_params.name, QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(table));
        QVERIFY2(out.success, qPrintable(out.errors.join('\n')));
        const QStringList shown{"1|13:45:56.789|2024-01-01 13:45:10.1234", "2|13:45:56|2024-01-01 13:45:10",
                                "3|00:00:00.001|2024-01-01 00:00:00.0005"};
        QCOMPARE(rows(12), shown);
        ResultModel *model = m_ex->tabResultModel(12);
        QTemporaryDir dir;
        const QString csv = dir.filePath(QStringLiteral("times.csv"));
        QVERIFY(model->exportCsv(QUrl::fromLocalFile(csv)));
        QStringList lines = fileText(csv).split(QRegularExpression(QStringLiteral("\r?\n")));
        QCOMPARE(lines.mid(1, 3).join(QLatin1Char(';')), QString(shown.join(QLatin1Char(';'))).replace('|', ','));
        // The server reads each CSV text back as its value.
        for (int row = 1; row <= 3; ++row) {
            const QStringList fields = lines.value(row).split(QLatin1Char(','));
            QCOMPARE(m_admin->value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id = %2 AND tm = CAST('%3' AS TIME) "
                                                   "AND ts = CAST('%4' AS TIMESTAMP)")
                                        .arg(table, fields.value(0), fields.value(1), fields.value(2))),
                     QStringLiteral("1"));
        }
        const QString copy = uniqueName("times_copy").toUpper();
        QVERIFY(create(copy, QStringLiteral("id INTEGER, tm TIME, ts TIMESTAMP")));
        const RunOutcome loaded = runToEnd(*m_ex, 13, m_params.name, model->toSqlInserts(copy, QStringLiteral("QIBASE")));
        QVERIFY2(loaded.success, qPrintable(loaded.errors.join('\n')));
        const QString columns = QStringLiteral("id || '|' || tm || '|' || ts");
        QCOMPARE(m_admin->column(QStringLiteral("SELECT %1 FROM %2 ORDER BY id").arg(columns, copy)),
                 m_admin->column(QStringLiteral("SELECT %1 FROM %2 ORDER BY id").arg(columns, table)));
    }

    // Stop, and the program's end (the executor going while its run is
    // under way), cancel a long Firebird statement on the server: it is no
    // longer active there within a second, and the executor goes at once.
    void endingARunCancelsOnTheServer_data()
    {
        QTest::addColumn<bool>("quit");
        QTest::newRow("Stop") << false;
        QTest::newRow("the program's end") << true;
    }
    void endingARunCancelsOnTheServer()
    {
        QFETCH(bool, quit);
        const QString marker = uniqueName("STOP").toUpper();
        // Suspends once, after a loop of minutes.
        const QString sql = QStringLiteral(
            "EXECUTE BLOCK RETURNS (%1 BIGINT) AS DECLARE i BIGINT = 0; BEGIN "
            "WHILE (i < 4000000000) DO i = i + 1; %1 = i; SUSPEND; END").arg(marker);
        const QString active = QStringLiteral(
            "SELECT COUNT(*) FROM MON$STATEMENTS s WHERE s.MON$STATE = 1 AND s.MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
            "AND POSITION('%1' IN s.MON$SQL_TEXT) > 0").arg(marker);
        RunSpies spies(*m_ex);
        QVERIFY(sendUntilUnderWay(*m_ex, -1, m_params.name, sql, [&] { return m_admin->value(active) == "1"; }));
        QElapsedTimer stopped;
        stopped.start();
        if (quit) {
            m_rig.reset();
            qInfo("the executor went in %lld ms", stopped.elapsed());
            QCOMPARE(m_admin->value(active), QStringLiteral("0"));
            return;
        }
        m_ex->cancel();
        QTRY_COMPARE_WITH_TIMEOUT(m_admin->value(active), QStringLiteral("0"), 1000);
        qInfo("the server's statement ended within %lld ms of Stop", stopped.elapsed());
        QVERIFY(spies.waitFinished(30000));
        const RunOutcome out = spies.outcome();
        QVERIFY(out.cancelled);
        QVERIFY(!out.success);
        QCOMPARE(out.errors, QStringList());
    }

    // The schema tree lists each column under the type the server declares,
    // NUMERIC and DECIMAL with precision and scale; a table made by another
    // session shows after a refresh.
    void schemaTreeTypes()
    {
        ConnectionManager *manager = m_rig->connections().manager();
        const auto columnsOf = [&](const QString &table) {
            QStringList out;
            for (const QVariant &schema : manager->schemas(m_params.name))
                for (const QVariant &t : schema.toMap().value(QStringLiteral("tables")).toList())
                    if (t.toMap().value(QStringLiteral("name")).toString() == table)
                        for (const QVariant &c : t.toMap().value(QStringLiteral("columns")).toList())
                            out << c.toMap().value(QStringLiteral("name")).toString() + QLatin1Char(' ')
                                    + c.toMap().value(QStringLiteral("type")).toString();
            return out;
        };
        QCOMPARE(columnsOf(m_types.toUpper()),
                 (QStringList{"ID INTEGER", "I INTEGER", "B BIGINT", "N NUMERIC(18,4)", "D DECIMAL(9,2)",
                              "S NUMERIC(4,1)", "F DOUBLE PRECISION", "V VARCHAR(40)", "TX BLOB SUB_TYPE TEXT",
                              "DT DATE", "TM TIME", "TS TIMESTAMP", "OK BOOLEAN", "C CHAR(3)"}));
        const QString later = uniqueName("later").toUpper();
        QVERIFY(create(later, QStringLiteral("k SMALLINT, \"Spalte_\u00e9\" VARCHAR(4) CHARACTER SET OCTETS")));
        manager->refreshSchema(m_params.name);
        QCOMPARE(columnsOf(later), (QStringList{"K SMALLINT", "Spalte_\u00e9 VARCHAR(4) CHARACTER SET OCTETS"}));
    }

    // The database window's overview: the engine's version, the file and its
    // size from the monitoring tables, the counts of the user's objects from
    // the system tables, each beside what a second session reads there.
    void overviewReadsTheServer()
    {
        const ConnectionParams &p = m_params;
        SecondSession &admin = *m_admin;
        const QString table = uniqueName("overview").toUpper();
        const QString view = uniqueName("overview_v").toUpper();
        QVERIFY(create(table, QStringLiteral("id INTEGER PRIMARY KEY, v INTEGER")));
        QVERIFY(admin.exec(QStringLiteral("CREATE INDEX %1_V ON %1 (v)").arg(table)));
        m_dropLater.prepend(QStringLiteral("VIEW ") + view);
        QVERIFY(admin.exec(QStringLiteral("CREATE VIEW %1 AS SELECT id FROM %2").arg(view, table)));
        DatabaseInspector inspector(m_rig->connections().manager());
        // Other suites on the server may add tables meanwhile: the count lies
        // between the second session's before and after.
        const QString tables = QStringLiteral(
            "SELECT COUNT(*) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL");
        const int before = admin.value(tables).toInt();
        const QVariantMap info = overview(inspector, p.name);
        const int after = admin.value(tables).toInt();
        QCOMPARE(info.value("driver").toString(), QStringLiteral("firebird"));
        QVERIFY2(info.value("version").toString().startsWith(QLatin1String("Firebird 3.")),
                 qPrintable(info.value("version").toString()));
        QCOMPARE(info.value("filePath").toString(), p.database);
        QCOMPARE(info.value("databaseName").toString(), QFileInfo(p.database).fileName());
        const qint64 bytes = admin.value(QStringLiteral("SELECT MON$PAGES * MON$PAGE_SIZE FROM MON$DATABASE")).toLongLong();
        QVERIFY(bytes > 0);
        QCOMPARE(info.value("size").toString(), DatabaseInspector::formatBytes(bytes));
        QVERIFY(info.value("tableCount").toInt() >= qMax(before, 1));
        QVERIFY(info.value("tableCount").toInt() <= after);
        QVERIFY(info.value("viewCount").toInt() >= 1);
        QVERIFY(info.value("indexCount").toInt() >= 1);
        QVERIFY(info.contains("triggerCount"));
        QVERIFY(info.contains("functionCount"));
        // This test's session and the window's own at least.
        QVERIFY(info.value("activeConnections").toInt() >= 2);
        QCOMPARE(info.value("encoding").toString(),
                 admin.value(QStringLiteral("SELECT TRIM(RDB$CHARACTER_SET_NAME) FROM RDB$DATABASE")));

        // A table made by another session counts at the next look.
        const QString later = uniqueName("overview_later").toUpper();
        QVERIFY(create(later, QStringLiteral("id INTEGER")));
        QVERIFY(overview(inspector, p.name).value("tableCount").toInt() > info.value("tableCount").toInt());
    }

    // Each result column's table column as the server describes it (names
    // in the server's upper case); a view's columns are not its table's.
    void origins_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("origins");
        QTest::newRow("own columns") << "SELECT * FROM %1" << QStringList{"%1.ID", "%1.V"};
        QTest::newRow("aliases of own columns") << "SELECT id AS k, v AS w FROM %1" << QStringList{"%1.ID", "%1.V"};
        QTest::newRow("names swapped") << "SELECT v AS id, id AS v FROM %1" << QStringList{"%1.V", "%1.ID"};
        QTest::newRow("an expression under the key's name") << "SELECT id + 1 AS id, v FROM %1"
                                                            << QStringList{"", "%1.V"};
        QTest::newRow("an aggregate") << "SELECT COUNT(*) AS n FROM %1" << QStringList{""};
        QTest::newRow("a scalar subquery") << "SELECT id, (SELECT MAX(v) FROM %1) AS top FROM %1"
                                           << QStringList{"%1.ID", ""};
        QTest::newRow("a constant") << "SELECT 1 AS id FROM RDB$DATABASE" << QStringList{""};
        QTest::newRow("beside an exact number")
            << "SELECT t.id, CAST(2.50 AS NUMERIC(9,2)) AS amount, t.v FROM %1 t" << QStringList{"%1.ID", "", "%1.V"};
    }
    void origins()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, origins);
        for (QString &o : origins)
            o.replace(QStringLiteral("%1"), m_t.toUpper());
        QCOMPARE(originsOf(*m_ex, m_params.name, sql.replace(QStringLiteral("%1"), m_t)), origins);
    }
    void viewColumnsHaveNoOrigin()
    {
        const QString view = uniqueName("v");
        m_dropLater.prepend(QStringLiteral("VIEW ") + view);
        QVERIFY(m_admin->exec(QStringLiteral("CREATE VIEW %1 AS SELECT id, v FROM %2").arg(view, m_t)));
        QCOMPARE(originsOf(*m_ex, m_params.name, QStringLiteral("SELECT * FROM %1").arg(view)),
                 (QStringList{"", ""}));
    }

    void edits_data()
    {
        addEditRows();
        QTest::newRow("failing statement") << "UPDATE t SET id = 1 WHERE id = 2"
                                           << "violation of PRIMARY or UNIQUE KEY" << QStringList{"a", "b", "-"};
    }
    void edits()
    {
        QFETCH(QString, sql);
        QFETCH(QString, error);
        QFETCH(QStringList, values);
        sql.replace(QStringLiteral("UPDATE t "), QStringLiteral("UPDATE %1 ").arg(m_t));
        verifyEditOfShownRows(*m_ex, m_params.name, QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(m_t), sql, error);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(m_admin->column(QStringLiteral("SELECT COALESCE(v, '-') FROM %1 ORDER BY id").arg(m_t)), values);
    }

    // The SQL export of a result of every type loads back into Firebird equal
    // to its source, and the CSV export holds the grid's texts.
    void exportsLoadBack()
    {
        const QString sql = QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(m_types);
        QVERIFY(runToEnd(*m_ex, 6, m_params.name, sql).success);
        ResultModel *model = m_ex->tabResultModel(6);
        // As the server keeps an unquoted name.
        const QString copy = uniqueName("copy").toUpper();
        QVERIFY(create(copy, QStringLiteral(
            "id INTEGER PRIMARY KEY, i INTEGER, b BIGINT, n NUMERIC(18,4), d DECIMAL(9,2), s NUMERIC(4,1), "
            "f DOUBLE PRECISION, v VARCHAR(40) CHARACTER SET UTF8, tx BLOB SUB_TYPE TEXT, dt DATE, tm TIME, "
            "ts TIMESTAMP, ok BOOLEAN, c CHAR(3) CHARACTER SET UTF8")));
        const QString inserts = model->toSqlInserts(copy, QStringLiteral("QIBASE"));
        QTemporaryDir dir;
        const QString csv = dir.filePath(QStringLiteral("types.csv"));
        QVERIFY(model->exportCsv(QUrl::fromLocalFile(csv)));
        const RunOutcome loaded = runToEnd(*m_ex, 7, m_params.name, inserts);
        QVERIFY2(loaded.success, qPrintable(loaded.errors.join('\n') + QLatin1Char('\n') + inserts));
        const QString columns = QStringLiteral(
            "id || '|' || COALESCE(i, '-') || '|' || COALESCE(b, '-') || '|' || COALESCE(n, '-') || '|' || "
            "COALESCE(d, '-') || '|' || COALESCE(s, '-') || '|' || COALESCE(f, '-') || '|' || COALESCE(v, '-') || '|' "
            "|| COALESCE(CAST(tx AS VARCHAR(100)), '-') || '|' || COALESCE(dt, '-') || '|' || COALESCE(tm, '-') || '|' "
            "|| COALESCE(ts, '-') || '|' || COALESCE(ok, '-') || '|' || COALESCE(c, '-')");
        const QStringList source = m_admin->column(QStringLiteral("SELECT %1 FROM %2 ORDER BY id").arg(columns, m_types));
        QCOMPARE(source.size(), 3);
        QCOMPARE(m_admin->column(QStringLiteral("SELECT %1 FROM %2 ORDER BY id").arg(columns, copy)), source);

        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")));
        QCOMPARE(lines.value(0), QStringLiteral("ID,I,B,N,D,S,F,V,TX,DT,TM,TS,OK,C"));
        QCOMPARE(lines.mid(1, 3), (QStringList{
            "1,7,9007199254740993,12345678901234.5678,1234567.89,12.5,1.5,žluť 漢字 😀,"
            "a long ž text; with a semicolon,2024-02-29,23:59:58,2024-02-29 13:14:15.123,true,ž😀 ",
            "2,-2147483648,-9223372036854775808,-922337203685477.5808,-0.10,-0.1,-2.25e-10,,,0001-01-01,00:00:00,"
            "1900-01-01 00:00:00,false,a  ",
            "3,,,,,,,,,,,,,"}));
    }
};

VORLA_TEST_MAIN(TestQueryExecutorFirebird)
#include "tst_queryexecutorfirebird.moc"
