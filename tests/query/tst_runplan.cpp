// ctest-labels: unit
#include "runplan.h"
#include "testmain.h"

// The run pipeline's reading of a text: which texts take a row-limit clause
// (a LIMIT only counts in code), the clause it writes and takes off again,
// and the statements the guard is handed.
class TestRunPlan : public QObject
{
    Q_OBJECT

private slots:
    void limit_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sent");

        const QString marker = QStringLiteral(" /* vorla:limit */");
        auto capped = [&](const QString &statement) { return statement + QStringLiteral("\nLIMIT 101") + marker; };

        QTest::newRow("plain select") << "" << "SELECT * FROM t" << capped("SELECT * FROM t");
        QTest::newRow("trailing semicolons") << "" << "  SELECT 1;;  " << capped("SELECT 1");
        QTest::newRow("lower case") << "" << "select 1" << capped("select 1");
        QTest::newRow("with … select") << "" << "WITH a AS (SELECT 1) SELECT * FROM a"
                                       << capped("WITH a AS (SELECT 1) SELECT * FROM a");
        QTest::newRow("leading comment") << "" << "-- last week\nSELECT 1" << capped("-- last week\nSELECT 1");
        QTest::newRow("own limit") << "" << "SELECT * FROM t LIMIT 5" << "SELECT * FROM t LIMIT 5";
        QTest::newRow("own limit, named parameter") << "" << "SELECT * FROM t LIMIT :n" << "SELECT * FROM t LIMIT :n";
        QTest::newRow("own limit, positional parameter")
            << "QPSQL" << "SELECT * FROM t LIMIT $1" << "SELECT * FROM t LIMIT $1";
        QTest::newRow("limit inside a subquery counts")
            << "" << "SELECT * FROM (SELECT 1 LIMIT 2) s" << "SELECT * FROM (SELECT 1 LIMIT 2) s";
        // A LIMIT that the server does not read as one leaves the text capped.
        QTest::newRow("limit in a literal") << "" << "SELECT 'LIMIT 5' AS x" << capped("SELECT 'LIMIT 5' AS x");
        QTest::newRow("limit in a line comment")
            << "" << "SELECT 1 -- LIMIT 5\nFROM t" << capped("SELECT 1 -- LIMIT 5\nFROM t");
        QTest::newRow("limit in a block comment") << "" << "SELECT /* LIMIT 5 */ 1" << capped("SELECT /* LIMIT 5 */ 1");
        QTest::newRow("limit in a quoted name") << "" << "SELECT 1 AS \"LIMIT 5\"" << capped("SELECT 1 AS \"LIMIT 5\"");
        QTest::newRow("limit in a dollar body, QPSQL")
            << "QPSQL" << "SELECT $$LIMIT 5$$" << capped("SELECT $$LIMIT 5$$");
        // The same characters are code to a server without dollar quotes.
        QTest::newRow("dollar body is code, QMYSQL") << "QMYSQL" << "SELECT $$LIMIT 5$$" << "SELECT $$LIMIT 5$$";
        QTest::newRow("escaped quote, QMYSQL")
            << "QMYSQL" << "SELECT 'it\\'s LIMIT 5' AS x" << capped("SELECT 'it\\'s LIMIT 5' AS x");
        // Not one read: the executor's cap alone.
        QTest::newRow("two statements") << "" << "SELECT 1; SELECT 2" << "SELECT 1; SELECT 2";
        QTest::newRow("not a select") << "" << "UPDATE t SET a = 1" << "UPDATE t SET a = 1";
        QTest::newRow("with and no select") << "" << "WITH a AS (DELETE FROM t RETURNING *) TABLE a"
                                            << "WITH a AS (DELETE FROM t RETURNING *) TABLE a";
        QTest::newRow("select only in a literal") << "" << "WITH x AS 'SELECT'" << "WITH x AS 'SELECT'";
        QTest::newRow("select only in a comment") << "" << "/* SELECT */ SHOW tables" << "/* SELECT */ SHOW tables";
        // A text sent before keeps one clause, never two.
        QTest::newRow("capped before") << "" << capped("SELECT 1") << capped("SELECT 1");
        QTest::newRow("capped twice before")
            << "" << "SELECT 1\nLIMIT 11 /* vorla:limit */\nLIMIT 11 /* vorla:limit */  " << capped("SELECT 1");
        // A marker comment with no clause before it is the text's own comment.
        QTest::newRow("marker without clause")
            << "" << "SELECT 1 /* vorla:limit */" << capped("SELECT 1 /* vorla:limit */");
        QTest::newRow("marker not at the end")
            << "" << "SELECT 1 LIMIT 3 /* vorla:limit */ FROM t" << "SELECT 1 LIMIT 3 /* vorla:limit */ FROM t";
    }
    void limit()
    {
        QFETCH(QString, driver);
        QFETCH(QString, text);
        QFETCH(QString, sent);
        const RunPlan plan(text, driver);
        QCOMPARE(plan.limitedText(100).text(), sent);
        QCOMPARE(plan.limitable(), sent != plan.text());
        // No limit to apply: the text as it stands, without an old clause.
        QCOMPARE(plan.limitedText(0).text(), plan.text());
        QCOMPARE(plan.limitedText(-1).text(), plan.text());
    }

    // The plan's statements are the splitter's, of the text without an old
    // clause: what the guard judges is what runs.
    void statements_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("statements");
        QTest::newRow("script") << "" << "SELECT 1; DELETE FROM t" << QStringList{"SELECT 1", "DELETE FROM t"};
        QTest::newRow("separator in a literal") << "" << "SELECT ';'; DROP TABLE t"
                                                << QStringList{"SELECT ';'", "DROP TABLE t"};
        QTest::newRow("dollar body, QPSQL") << "QPSQL" << "SELECT $$a;b$$; SELECT 2"
                                            << QStringList{"SELECT $$a;b$$", "SELECT 2"};
        QTest::newRow("dollar body, QMYSQL") << "QMYSQL" << "SELECT $$a;b$$; SELECT 2"
                                             << QStringList{"SELECT $$a", "b$$", "SELECT 2"};
        QTest::newRow("old clause taken off") << "" << "SELECT 1\nLIMIT 6 /* vorla:limit */" << QStringList{"SELECT 1"};
        QTest::newRow("comments only") << "" << "-- nothing\n/* here */" << QStringList{};
        QTest::newRow("empty") << "" << "  ;  " << QStringList{};
    }
    void statements()
    {
        QFETCH(QString, driver);
        QFETCH(QString, text);
        QFETCH(QStringList, statements);
        QCOMPARE(RunPlan(text, driver).statements(), statements);
    }

    // The clause counts one row past the limit, up to the largest limit.
    void clauseNumber()
    {
        QCOMPARE(RunPlan(QStringLiteral("SELECT 1"), QString()).limitedText(2147483646).text(),
                 QStringLiteral("SELECT 1\nLIMIT 2147483647 /* vorla:limit */"));
        QCOMPARE(RunPlan(QStringLiteral("SELECT 1"), QString()).limitedText(2147483647).text(),
                 QStringLiteral("SELECT 1\nLIMIT 2147483648 /* vorla:limit */"));
    }
};

VORLA_TEST_MAIN(TestRunPlan)
#include "tst_runplan.moc"
