// ctest-labels: qml pg mariadb
// The statement guard fed as the workspace feeds it: the statements are what
// the back end's splitter makes of a text in the connection's dialect, so a
// write hidden behind a semicolon, a literal or a comment of that dialect is
// judged where the server will run it.
#include "../query/executorfixture.h"
#include "statementguard.h"
#include "sqlstatements.h"
#include "testmain.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>

#include <memory>

namespace {
const QByteArray kHost =
    "import QtQml\n"
    "import \"qrc:/qt/qml/Vorla/src/qml/common/guard.js\" as Guard\n"
    "QtObject {\n"
    "    function check(statements, profile) {\n"
    "        var v = Guard.check(statements, profile)\n"
    "        return v === null ? \"go\" : (v.blocked ? \"blocked\" : \"confirm:\" + v.message)\n"
    "    }\n"
    "    function readOnlyMessage() { return Guard.MESSAGE_READ_ONLY }\n"
    "}\n";

const QString kDelete = QStringLiteral("You are about to run a DELETE statement. This may permanently remove rows.");
const QString kTruncate = QStringLiteral("You are about to TRUNCATE a table. All rows will be permanently deleted.");
const QString kUpdate = QStringLiteral("This UPDATE has no WHERE clause and will affect every row in the table.");
}

class TestGuardSplitter : public QObject
{
    Q_OBJECT

    QQmlEngine m_engine;
    std::unique_ptr<QObject> m_host;
    QTemporaryDir m_dir;

    QString verdictOf(const QStringList &statements, const QVariantMap &profile)
    {
        QVariant result;
        if (!QMetaObject::invokeMethod(m_host.get(), "check", Q_RETURN_ARG(QVariant, result),
                                       Q_ARG(QVariant, statements), Q_ARG(QVariant, profile)))
            return QStringLiteral("<call failed>");
        return result.toString();
    }

private slots:
    void initTestCase()
    {
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&m_engine);
        component.setData(kHost, QUrl(QStringLiteral("qrc:/tst/GuardHost.qml")));
        m_host.reset(component.create());
        QVERIFY2(m_host, qPrintable(component.errorString()));
    }

    // The guard and the back end refuse a write on a read-only connection
    // in the same words.
    void readOnlyWording()
    {
        QVariant message;
        QVERIFY(QMetaObject::invokeMethod(m_host.get(), "readOnlyMessage", Q_RETURN_ARG(QVariant, message)));
        QCOMPARE(message.toString(), StatementGuard::readOnlyMessage());
    }

    void check_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("profile"); // "ro" read-only, "confirm" every confirmation
        QTest::addColumn<QString>("verdict");

        auto add = [](const char *tag, const char *driver, const char *text, const char *profile, QString verdict) {
            QTest::newRow(tag) << QString::fromLatin1(driver) << QString::fromUtf8(text) << QString::fromLatin1(profile)
                               << verdict;
        };
        const QString go = QStringLiteral("go");
        const QString blocked = QStringLiteral("blocked");
        const QString del = QStringLiteral("confirm:") + kDelete;

        for (const char *driver : {"QPSQL", "QMYSQL", "QSQLITE"}) {
            const QByteArray d(driver);
            add((d + " write after a read").constData(), driver, "SELECT 1; DROP TABLE t", "ro", blocked);
            add((d + " semicolon in a literal").constData(), driver, "SELECT ';DROP TABLE t;'; SELECT 2", "ro", go);
            add((d + " semicolon in a comment").constData(), driver, "SELECT 1 /* ; DROP TABLE x */", "ro", go);
            add((d + " delete behind a comment").constData(), driver, "/* a; */ DELETE FROM t", "confirm", del);
            add((d + " empty statements").constData(), driver, "SELECT 1;;; ;", "ro", go);
            add((d + " update in a transaction").constData(), driver, "BEGIN; UPDATE t SET x = 1; COMMIT", "confirm",
                QStringLiteral("confirm:") + kUpdate);
            add((d + " trailing comment statement").constData(), driver, "SELECT '--'; DELETE FROM t; -- done",
                "confirm", del);
        }
        // A backslash before a quote ends a standard literal; on MySQL it
        // keeps the literal open, so the same text is one statement there,
        // yet a session under NO_BACKSLASH_ESCAPES ends the literal at the
        // backslash and runs the DROP: refused all the same. So is the
        // escape string, which MySQL reads as a name before a literal.
        add("PostgreSQL standard string", "QPSQL", "SELECT '\\'; DROP TABLE t; --'", "ro", blocked);
        add("SQLite standard string", "QSQLITE", "SELECT '\\'; DROP TABLE t; --'", "ro", blocked);
        add("MySQL escaped quote", "QMYSQL", "SELECT '\\'; DROP TABLE t; --'", "ro", blocked);
        add("MySQL escaped quote before a read", "QMYSQL", "SELECT '\\'; SELECT 2; --'", "ro", go);
        add("PostgreSQL escape string", "QPSQL", "SELECT E'\\'; DROP TABLE t; --'", "ro", blocked);
        add("PostgreSQL escape string before a read", "QPSQL", "SELECT E'\\'; SHOW x; --'", "ro", go);
        add("PostgreSQL dollar body", "QPSQL", "SELECT $$;DROP TABLE t;$$", "ro", go);
        add("PostgreSQL with deleting", "QPSQL", "WITH d AS (DELETE FROM t RETURNING *) SELECT * FROM d; SELECT 1",
            "ro", blocked);
        add("PostgreSQL explain analyze", "QPSQL", "EXPLAIN (ANALYZE, BUFFERS) DELETE FROM t; SELECT 1", "confirm", del);
        add("MySQL hash comment hides a semicolon", "QMYSQL", "SELECT 1 # ; DROP TABLE t\n; SELECT 2", "ro", go);
        add("MySQL hash comment before a delete", "QMYSQL", "SELECT 1; # note\nDELETE FROM t", "confirm", del);
        add("MySQL executable comment", "QMYSQL", "SELECT 1; /*!DROP TABLE t*/", "ro", blocked);
        add("MySQL backticks", "QMYSQL", "SELECT `a;b` FROM t; TRUNCATE t", "confirm",
            QStringLiteral("confirm:") + kTruncate);
        add("MySQL global variable", "QMYSQL", "SELECT 1; SET GLOBAL max_connections = 5", "ro", blocked);
        add("MySQL select into", "QMYSQL", "SELECT * FROM t INTO OUTFILE '/tmp/x'", "ro", blocked);
        add("SQLite pragma assignment", "QSQLITE", "SELECT 1; PRAGMA journal_mode = WAL", "ro", blocked);
        add("SQLite pragma call", "QSQLITE", "PRAGMA table_info(t); SELECT 1", "ro", go);
        // A plain EXPLAIN runs nothing.
        add("SQLite explain query plan", "QSQLITE", "EXPLAIN QUERY PLAN SELECT 1; EXPLAIN QUERY PLAN DELETE FROM t",
            "ro", go);
    }

    void check()
    {
        QFETCH(QString, driver);
        QFETCH(QString, text);
        QFETCH(QString, profile);
        QFETCH(QString, verdict);

        const QStringList statements = splitSqlStatements(text, driver);
        QVariantMap p{{QStringLiteral("id"), QStringLiteral("p1")}};
        if (profile == QLatin1String("ro")) {
            p.insert(QStringLiteral("readOnly"), true);
        } else {
            for (const char *flag : {"confirmDelete", "confirmDrop", "confirmTruncate", "confirmUpdateWithoutWhere"})
                p.insert(QString::fromLatin1(flag), true);
        }
        const QString result = verdictOf(statements, p);
        QVERIFY2(result == verdict, qPrintable(QStringLiteral("%1 -> %2\nstatements: %3")
                                                   .arg(result, verdict, statements.join(QStringLiteral(" | ")))));
    }

    // The two answers to "does this write?" agree: the guard's refusal under
    // read-only, which the workspace applies before a run, and the back
    // end's isWriteStatement, which decides the schema refresh after a run
    // and refuses a full export (a rerun) of a write. A write either one
    // misses is run again or leaves the schema panel stale.
    void writesAgree_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("writes");
        const struct
        {
            const char *tag;
            const char *driver;
            const char *text;
            bool writes;
        } rows[] = {
            {"plain select", "", "SELECT id, name FROM t WHERE x = 1", false},
            {"insert in a literal", "", "SELECT 'INSERT INTO t VALUES (1)' AS s", false},
            {"drop in a line comment", "", "SELECT 1 -- DROP TABLE t", false},
            {"delete in a block comment", "", "/* DELETE FROM t */ SELECT 1", false},
            {"reading cte", "", "WITH a AS (SELECT 1 AS x) SELECT x FROM a", false},
            {"cte that deletes", "QPSQL", "WITH d AS (DELETE FROM t RETURNING *) SELECT * FROM d", true},
            {"cte that inserts", "QPSQL", "WITH n AS (INSERT INTO t VALUES (1) RETURNING id) SELECT id FROM n", true},
            {"explain", "", "EXPLAIN SELECT * FROM t", false},
            {"explain analyze of a delete", "QPSQL", "EXPLAIN ANALYZE DELETE FROM t", true},
            {"explain options before an update", "QPSQL", "EXPLAIN (ANALYZE, BUFFERS) UPDATE t SET x = 1", true},
            {"copy from a file", "QPSQL", "COPY t FROM '/tmp/t.csv'", true},
            {"pragma call", "QSQLITE", "PRAGMA table_info(t)", false},
            {"pragma assignment", "QSQLITE", "PRAGMA user_version = 3", true},
            {"pragma literal with an equals sign", "QSQLITE", "PRAGMA table_info('a=b')", false},
            {"select into a new table", "QPSQL", "SELECT * INTO t2 FROM t", true},
            {"cte selected into a table", "QPSQL", "WITH a AS (SELECT 1 AS x) SELECT x INTO t2 FROM a", true},
            {"into only in a literal", "", "SELECT 'INTO' FROM t", false},
            {"select into outfile", "QMYSQL", "SELECT * FROM t INTO OUTFILE '/tmp/x'", true},
            {"show", "QMYSQL", "SHOW TABLES", false},
            {"values", "", "VALUES (1, 'delete')", false},
            {"create table", "", "CREATE TABLE t (id INT)", true},
            {"do block", "QPSQL", "DO $$ BEGIN PERFORM 1; END $$", true},
            {"second statement writes", "", "SELECT 1; TRUNCATE t", true},
        };
        for (const auto &r : rows)
            QTest::newRow(r.tag) << QString::fromLatin1(r.driver) << QString::fromLatin1(r.text) << r.writes;
    }

    void writesAgree()
    {
        QFETCH(QString, driver);
        QFETCH(QString, text);
        QFETCH(bool, writes);
        const QString guard = verdictOf(splitSqlStatements(text, driver),
                                        {{QStringLiteral("id"), QStringLiteral("p1")}, {QStringLiteral("readOnly"), true}});
        QCOMPARE(guard, writes ? QStringLiteral("blocked") : QStringLiteral("go"));
        QCOMPARE(isWriteStatement(text, driver), writes);
    }

    // A body that holds a DELETE is one statement to the server, which
    // creates the object and deletes nothing yet: the guard judges that one
    // statement (a write, refused when read-only) and asks for no DELETE
    // confirmation, whose fragment no longer exists.
    void bodyIsOneStatement_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("body");
        QTest::newRow("SQLite trigger") << "QSQLITE"
                                        << "CREATE TRIGGER tr AFTER INSERT ON t BEGIN SELECT 1; DELETE FROM u; END";
        QTest::newRow("PostgreSQL rule") << "QPSQL" << "CREATE RULE r AS ON INSERT TO t DO ALSO (SELECT 1; DELETE FROM u)";
        QTest::newRow("PostgreSQL function")
            << "QPSQL" << "CREATE FUNCTION f() RETURNS void LANGUAGE sql BEGIN ATOMIC SELECT 1; DELETE FROM u; END";
        QTest::newRow("MariaDB procedure") << "QMARIADB" << "CREATE PROCEDURE p() BEGIN SELECT 1; DELETE FROM u; END";
    }
    void bodyIsOneStatement()
    {
        QFETCH(QString, driver);
        QFETCH(QString, body);
        const QStringList statements = splitSqlStatements(body + QStringLiteral(";\nSELECT 2;"), driver);
        QCOMPARE(statements, (QStringList{body, QStringLiteral("SELECT 2")}));
        QCOMPARE(verdictOf(statements, {{QStringLiteral("id"), QStringLiteral("p1")},
                                        {QStringLiteral("readOnly"), true}}),
                 QStringLiteral("blocked"));
        QCOMPARE(verdictOf(statements, {{QStringLiteral("id"), QStringLiteral("p1")},
                                        {QStringLiteral("confirmDelete"), true}}),
                 QStringLiteral("go"));
        // Cut at every ";", as before, the DELETE stood alone and asked.
        const QStringList fragments = splitSqlStatements(body, QStringLiteral("QODBC"));
        QVERIFY(fragments.size() > 1);
        QCOMPARE(verdictOf(fragments, {{QStringLiteral("id"), QStringLiteral("p1")},
                                       {QStringLiteral("confirmDelete"), true}}),
                 QStringLiteral("confirm:") + kDelete);
    }

    // Writes hidden behind an EXPLAIN or an ANALYZE whose options hold a
    // parenthesis in a comment, a literal or an executable comment: the
    // server really deletes (the text runs on a scratch table), and the
    // guard refuses the text under read-only and asks under confirm-DELETE.
    void hiddenWritesRunOnTheServer_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("text"); // %1: the table
        QTest::newRow("pg: parenthesis in a comment") << "pg" << "EXPLAIN (ANALYZE /* ( */) DELETE FROM %1";
        QTest::newRow("pg: option list") << "pg" << "EXPLAIN (ANALYZE, FORMAT JSON) DELETE FROM %1";
        QTest::newRow("pg: parenthesis in a line comment") << "pg" << "EXPLAIN (ANALYZE -- (\n) DELETE FROM %1";
        QTest::newRow("pg: nested comment") << "pg" << "EXPLAIN (ANALYZE /* a /* ( */ ) */) DELETE FROM %1";
        QTest::newRow("pg: dollar quote in an option")
            << "pg" << "EXPLAIN (ANALYZE, FORMAT $f$json$f$ /* ( */) DELETE FROM %1";
        QTest::newRow("mariadb: analyze behind a version")
            << "mariadb" << "ANALYZE /*!999999 ( */ DELETE FROM %1";
        QTest::newRow("mariadb: analyze behind a MariaDB version")
            << "mariadb" << "ANALYZE FORMAT=JSON /*M!999999 ( */ DELETE /* ( */ FROM %1";
        QTest::newRow("mariadb: hash comment") << "mariadb" << "ANALYZE # (\nDELETE FROM %1";
    }
    void hiddenWritesRunOnTheServer()
    {
        QFETCH(QString, target);
        QFETCH(QString, text);
        const bool pg = target == QLatin1String("pg");
        if (pg)
            VORLA_REQUIRE_SERVICE("pg");
        else
            VORLA_REQUIRE_SERVICE("mariadb");
        const ConnectionParams params = pg ? pgParams(QStringLiteral("pg")) : mariadbParams(QStringLiteral("maria"));
        SecondSession server(params);
        const QString table = uniqueName("hidden");
        QVERIFY(server.exec(QStringLiteral("CREATE TABLE %1 (i int)").arg(table)));
        QVERIFY(server.exec(QStringLiteral("INSERT INTO %1 VALUES (1), (2), (3)").arg(table)));
        const QString sql = text.arg(table);
        const bool ran = server.exec(sql);
        const QString left = server.value(QStringLiteral("SELECT count(*) FROM %1").arg(table));
        server.exec(QStringLiteral("DROP TABLE %1").arg(table));
        QVERIFY2(ran, qPrintable(sql));
        QCOMPARE(left, QStringLiteral("0"));

        const QStringList statements = splitSqlStatements(sql, params.driver);
        QCOMPARE(verdictOf(statements, {{QStringLiteral("id"), QStringLiteral("p1")},
                                        {QStringLiteral("readOnly"), true}}),
                 QStringLiteral("blocked"));
        QCOMPARE(verdictOf(statements, {{QStringLiteral("id"), QStringLiteral("p1")},
                                        {QStringLiteral("confirmDelete"), true}}),
                 QStringLiteral("confirm:") + kDelete);
    }

    // The same through the executor, which splits in the dialect of the
    // connection's open adapter, as the run pipeline asks it to.
    void throughTheExecutor_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("verdict");
        const char *hidden = "SELECT '\\'; DROP TABLE t; --'";
        QTest::newRow("sqlite: standard string") << "sqlite" << hidden << "blocked";
        QTest::newRow("pg: standard string") << "pg" << hidden << "blocked";
        // One statement to these splitters, which a MySQL session without
        // backslash escapes cuts before the DROP.
        QTest::newRow("mariadb: escaped quote") << "mariadb" << hidden << "blocked";
        QTest::newRow("pg: escape string") << "pg" << "SELECT E'\\'; DROP TABLE t; --'" << "blocked";
        QTest::newRow("pg: escape string before a read") << "pg" << "SELECT E'\\'; SHOW x; --'" << "go";
        QTest::newRow("pg: dollar body") << "pg" << "SELECT $$;DROP TABLE t;$$" << "go";
        QTest::newRow("mariadb: hash comment") << "mariadb" << "SELECT 1 # ; DROP TABLE t\n; SELECT 2" << "go";
        QTest::newRow("sqlite: hash is no comment") << "sqlite" << "SELECT 1 # ; DROP TABLE t\n; SELECT 2" << "blocked";
        QTest::newRow("sqlite: bracket name") << "sqlite" << "SELECT [a;DELETE FROM t] FROM t" << "go";
        QTest::newRow("pg: parentheses") << "pg" << "SELECT (SELECT 1; DROP TABLE t)" << "go";
    }

    void throughTheExecutor()
    {
        QFETCH(QString, target);
        QFETCH(QString, text);
        QFETCH(QString, verdict);
        ConnectionParams params;
        if (target == QLatin1String("sqlite")) {
            QVERIFY(m_dir.isValid());
            params.name = QStringLiteral("local");
            params.driver = QStringLiteral("QSQLITE");
            params.database = m_dir.filePath(uniqueName("guard") + QStringLiteral(".db"));
        } else if (target == QLatin1String("pg")) {
            VORLA_REQUIRE_SERVICE("pg");
            params = pgParams(QStringLiteral("pg"));
        } else {
            VORLA_REQUIRE_SERVICE("mariadb");
            params = mariadbParams(QStringLiteral("maria"));
        }
        LogManager log;
        auto rig = std::make_unique<ExecutorRig>(&log);
        QVERIFY(rig->connections().open(params));
        const QStringList statements = rig->executor().splitStatements(text, params.name);
        const QString result = verdictOf(statements, {{QStringLiteral("id"), QStringLiteral("p1")},
                                                      {QStringLiteral("readOnly"), true}});
        QVERIFY2(result == verdict, qPrintable(QStringLiteral("%1 -> %2\nstatements: %3")
                                                   .arg(result, verdict, statements.join(QStringLiteral(" | ")))));
        endRig(rig);
    }
};

VORLA_TEST_MAIN(TestGuardSplitter)
#include "tst_guardsplitter.moc"
