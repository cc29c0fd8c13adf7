// ctest-labels: qml pg mariadb fb
// The safety profiles on the real servers, through the whole window: every
// form of DELETE, of an UPDATE of every row, of DROP and TRUNCATE that each
// server takes, and SQLite's pragmas that set a value. On a connection whose
// profile only asks, Run shows the question and No sends nothing; on a
// read-only one Run is refused; either way every row is still there. On a
// connection without a profile the same text writes, which shows that the
// form is one the server runs. On MariaDB, whose driver sends the statements
// of a text at once, the texts whose literal a session mode ends early, and
// the comments that MySQL's and MariaDB's own reading rules end elsewhere
// than other servers do; writes inside another statement (a COPY's query, a
// DO or EXECUTE BLOCK body, the text EXECUTE IMMEDIATE or PREPARE runs) and
// statements that drop or delete what they replace. On Firebird the tables
// have names of the fixture's own, written %t and %u in the texts.
#include "apphost.h"
#include "testmain.h"
#include "testservices.h"
#include "../connections/firebirdfixture.h"
#include "../connections/serverfixture.h"

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <map>
#include <memory>

using namespace apphost;

namespace {

const QString kReadOnly = QStringLiteral("This connection is in read-only mode. Write operations are not permitted.");
const QString kDelete = QStringLiteral("You are about to run a DELETE statement. This may permanently remove rows.");
const QString kDrop = QStringLiteral("You are about to DROP a database object. This action cannot be undone.");
const QString kTruncate = QStringLiteral("You are about to TRUNCATE a table. All rows will be permanently deleted.");
const QString kUpdate = QStringLiteral("This UPDATE has no WHERE clause and will affect every row in the table.");
const QString kCopy = QStringLiteral("COPY with STDIN or STDOUT is not supported in a query run.");
// A text the guard cannot read before it runs asks every question.
const QString kAll = kDelete + QLatin1Char('\n') + kDrop + QLatin1Char('\n') + kTruncate + QLatin1Char('\n') + kUpdate;

const QStringList kTables{
    QStringLiteral("CREATE TABLE t (id INT PRIMARY KEY, a INT, note VARCHAR(20))"),
    QStringLiteral("CREATE TABLE u (id INT PRIMARY KEY, b INT)"),
    QStringLiteral("INSERT INTO t VALUES (1, 10, 'one'), (2, 20, 'two'), (3, 30, 'three')"),
    QStringLiteral("INSERT INTO u VALUES (1, 100), (2, 200), (3, 300)"),
};

} // namespace

class TestGuardForms : public QObject
{
    Q_OBJECT

    App m_app;
    QObject *m_ws = nullptr;
    QTemporaryDir m_dir;
    QString m_file;
    std::map<QString, std::unique_ptr<ServerFixture>> m_servers;
    std::unique_ptr<FirebirdFixture> m_firebird;
    QString m_fbT;
    QString m_fbU;

    // The text with the tables' names in place of %t and %u: the Firebird
    // fixture's own, t and u elsewhere.
    QString named(const QString &service, QString sql) const
    {
        const bool fb = service == QLatin1String("firebird");
        return sql.replace(QLatin1String("%t"), fb ? m_fbT : QStringLiteral("t"))
            .replace(QLatin1String("%u"), fb ? m_fbU : QStringLiteral("u"));
    }

    QueryExecutor &executor() { return m_app.services->queryExecutor(); }

    QString addProfile(const QVariantMap &rules)
    {
        auto &pm = m_app.services->profileManager();
        pm.addProfile(rules);
        return pm.profiles().constLast().toMap().value("id").toString();
    }

    // The connections of a service: one that asks, one read-only, one open.
    void connect(const QString &service)
    {
        if (m_app.services->connectionManager().isConnected(service + QStringLiteral("-open")))
            return;
        QVariantMap base;
        if (service == QLatin1String("sqlite")) {
            base = {{"driver", "QSQLITE"}, {"database", m_file}};
        } else if (service == QLatin1String("firebird")) {
            m_firebird = std::make_unique<FirebirdFixture>();
            m_fbT = m_firebird->name("t");
            m_fbU = m_firebird->name("u");
            const ConnectionParams p = m_firebird->params();
            base = {{"driver", p.driver}, {"host", p.host}, {"port", p.port}, {"database", p.database},
                    {"username", p.username}, {"password", p.password}, {"timeout", 10}};
        } else {
            auto fx = std::make_unique<ServerFixture>(service == QLatin1String("pg") ? "pg" : "mariadb");
            QVERIFY2(fx->create(), qPrintable(fx->error()));
            const ConnectionParams p = fx->params(service == QLatin1String("pg") ? QStringLiteral("QPSQL")
                                                                                   : QStringLiteral("QMARIADB"));
            base = {{"driver", p.driver}, {"host", p.host}, {"port", p.port}, {"database", p.database},
                    {"username", p.username}, {"password", p.password}, {"timeout", 10}};
            m_servers[service] = std::move(fx);
        }
        const QString asking = addProfile({{"name", "Careful"}, {"confirmDelete", true}, {"confirmDrop", true},
                                           {"confirmTruncate", true}, {"confirmUpdateWithoutWhere", true}});
        const QString readOnly = addProfile({{"name", "Production"}, {"readOnly", true}});
        for (const auto &[suffix, profile] : {std::pair{"-asks", asking}, {"-guarded", readOnly}, {"-open", QString()}}) {
            QVariantMap params = base;
            params.insert("name", service + QLatin1String(suffix));
            params.insert("profileId", profile);
            QVERIFY(connectInWorkspace(m_app, m_ws, params));
        }
    }

    // Runs statements on the service outside the window.
    bool admin(const QString &service, const QStringList &statements)
    {
        if (service == QLatin1String("firebird")) {
            QStringList named;
            for (const QString &s : statements)
                named << this->named(service, s);
            return m_firebird->run(named);
        }
        if (service != QLatin1String("sqlite"))
            return m_servers.at(service)->run(statements);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("guardforms"));
        db.setDatabaseName(m_file);
        bool ok = db.open();
        {
            QSqlQuery q(db);
            for (const QString &s : statements)
                ok = q.exec(s) && ok;
        }
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("guardforms"));
        return ok;
    }

    QString scalar(const QString &service, const QString &sql)
    {
        if (service == QLatin1String("firebird")) {
            const QStringList values = m_firebird->column(named(service, sql));
            return values.isEmpty() ? QStringLiteral("<none>") : values.constFirst();
        }
        if (service != QLatin1String("sqlite"))
            return m_servers.at(service)->scalar(named(service, sql)).toString();
        QString out = QStringLiteral("<error>");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("guardforms"));
            db.setDatabaseName(m_file);
            if (db.open()) {
                QSqlQuery q(db);
                if (q.exec(named(service, sql)) && q.next())
                    out = q.value(0).toString();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("guardforms"));
        return out;
    }

    // What a write could change: the rows of both tables, and on SQLite the
    // file's settings that a pragma sets.
    QString state(const QString &service)
    {
        QStringList parts;
        for (const char *sql : {"SELECT count(*) FROM %t", "SELECT sum(a) FROM %t", "SELECT count(*) FROM %u",
                                "SELECT min(note) FROM %t"})
            parts << scalar(service, named(service, QLatin1String(sql)));
        if (service == QLatin1String("sqlite")) {
            for (const char *sql : {"PRAGMA user_version", "PRAGMA application_id", "PRAGMA journal_mode"})
                parts << scalar(service, QLatin1String(sql));
        }
        return parts.join(QLatin1Char('|'));
    }

    void reset(const QString &service)
    {
        if (service == QLatin1String("firebird")) {
            QStringList statements;
            for (const QString &table : {QStringLiteral("%t"), QStringLiteral("%u")})
                statements << QStringLiteral("EXECUTE BLOCK AS BEGIN IF (EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE "
                                             "RDB$RELATION_NAME = '%1')) THEN EXECUTE STATEMENT 'DROP TABLE %1'; END")
                                  .arg(named(service, table));
            statements << QStringLiteral("CREATE TABLE %t (id INT PRIMARY KEY, a INT, note VARCHAR(20))")
                       << QStringLiteral("CREATE TABLE %u (id INT PRIMARY KEY, b INT)");
            for (const char *row : {"(1, 10, 'one')", "(2, 20, 'two')", "(3, 30, 'three')"})
                statements << QStringLiteral("INSERT INTO %t VALUES ") + QLatin1String(row);
            for (const char *row : {"(1, 100)", "(2, 200)", "(3, 300)"})
                statements << QStringLiteral("INSERT INTO %u VALUES ") + QLatin1String(row);
            QVERIFY2(admin(service, statements), qPrintable(m_firebird->error()));
            return;
        }
        QStringList statements{QStringLiteral("DROP TABLE IF EXISTS t"), QStringLiteral("DROP TABLE IF EXISTS u")};
        statements << kTables;
        if (service == QLatin1String("sqlite"))
            statements << QStringLiteral("PRAGMA user_version = 0") << QStringLiteral("PRAGMA application_id = 0")
                       << QStringLiteral("PRAGMA journal_mode = DELETE");
        QVERIFY(admin(service, statements));
    }

    void showTab(const QString &connection)
    {
        const QVariantList tabs = m_ws->property("_queryTabs").toList();
        for (int i = 0; i < tabs.size(); ++i) {
            if (tabs.at(i).toMap().value("connectionName").toString() == connection) {
                call(m_ws, "_switchQueryTab", i);
                break;
            }
        }
        QCOMPARE(m_ws->property("activeConnection").toString(), connection);
    }

    QObject *dialog() const { return m_app.find<QObject>(QStringLiteral("confirmDialog")); }

    // Runs `sql` on the open connection and waits for its end.
    void runOpen(const QString &service, const QString &sql)
    {
        showTab(service + QStringLiteral("-open"));
        call(wsPart(m_ws, "workspaceTabs"), "editorSetSql", sql);
        QSignalSpy finished(&executor(), &QueryExecutor::executionFinished);
        m_app.clickNamed(QStringLiteral("runButton"));
        QTRY_VERIFY_WITH_TIMEOUT(finished.size() == 1, 20000);
        QTRY_VERIFY(!executor().running());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("forms.sqlite"));
        QVERIFY(m_app.start());
        m_ws = m_app.workspace();
        QVERIFY(m_ws);
        m_app.clickNamed(QStringLiteral("homeWorkspaceButton"));
        QTRY_COMPARE(m_app.page(), 1);
    }

    void cleanupTestCase() { m_app.stop(); }

    void forms_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("asks"); // the question of the asking profile; empty: it asks nothing
        QTest::addColumn<bool>("writes");  // what the open connection does with it
        const struct
        {
            const char *service;
            const char *sql;
            const QString &asks;
            bool writes;
        } rows[] = {
            {"mariadb", "DELETE FROM t", kDelete, true},
            {"mariadb", "DELETE IGNORE FROM t", kDelete, true},
            {"mariadb", "DELETE QUICK FROM t", kDelete, true},
            {"mariadb", "DELETE LOW_PRIORITY FROM t", kDelete, true},
            {"mariadb", "DELETE t FROM t JOIN u ON t.id = u.id", kDelete, true},
            {"mariadb", "DELETE t.* FROM t", kDelete, true},
            {"mariadb", "DELETE t, u FROM t JOIN u ON t.id = u.id", kDelete, true},
            {"mariadb", "DELETE FROM t, u USING t JOIN u ON t.id = u.id", kDelete, true},
            {"mariadb", "ANALYZE DELETE t FROM t JOIN u ON t.id = u.id", kDelete, true},
            // MySQL runs it; MariaDB refuses EXPLAIN ANALYZE as a whole.
            {"mariadb", "EXPLAIN ANALYZE /*!99999 ( */ DELETE t FROM t JOIN u ON t.id = u.id", kDelete, false},
            {"mariadb", "/*!50000 DELETE */ t FROM t", kDelete, true},
            {"mariadb", "UPDATE t SET a = 1 -- WHERE id = 1", kUpdate, true},
            {"mariadb", "UPDATE t SET note = 'WHERE'", kUpdate, true},
            {"mariadb", "UPDATE t SET a = (SELECT b FROM u WHERE u.id = 1)", kUpdate, true},
            {"mariadb", "UPDATE LOW_PRIORITY IGNORE t SET a = 5", kUpdate, true},
            {"mariadb", "UPDATE t JOIN u ON t.id = u.id SET t.a = u.b", kUpdate, true},
            {"mariadb", "TRUNCATE TABLE t", kTruncate, true},
            {"mariadb", "TRUNCATE t", kTruncate, true},
            {"mariadb", "DROP TABLE IF EXISTS t", kDrop, true},
            {"mariadb", "DROP TABLE t, u", kDrop, true},
            // One statement to the splitter; the session mode ends the
            // literal or the name at the backslash, and the server runs
            // what follows.
            {"mariadb", "SET SESSION sql_mode = 'NO_BACKSLASH_ESCAPES'; SELECT 'x\\'; DELETE FROM t; -- '", kDelete, true},
            {"mariadb", "SET SESSION sql_mode = 'ANSI_QUOTES'; SELECT 1 AS \"x\\\"; DELETE FROM t; -- \"", kDelete, true},
            {"mariadb", "SET SESSION sql_mode = 'NO_BACKSLASH_ESCAPES'; SELECT 'x\\'; DROP TABLE t; -- '", kDrop, true},
            {"mariadb", "SET SESSION sql_mode = 'NO_BACKSLASH_ESCAPES'; SELECT 'x\\'; UPDATE t SET a = 0; -- '", kUpdate, true},
            // Writes inside another statement, and statements that delete
            // or drop what they replace.
            {"mariadb", "EXECUTE IMMEDIATE 'DELETE FROM t'", kDelete, true},
            {"mariadb", "PREPARE s FROM 'DELETE FROM t'; EXECUTE s", kDelete, true},
            {"mariadb", "SET @q = 'DELETE FROM t'; PREPARE s FROM @q; EXECUTE s", kAll, true},
            {"mariadb", "CREATE OR REPLACE TABLE t (id INT)", kDrop, true},
            {"mariadb", "REPLACE INTO t VALUES (1, 11, 'uno')", kDelete, true},
            {"mariadb", "BEGIN NOT ATOMIC DELETE FROM t; END", kDelete, true},
            // MySQL's and MariaDB's reading: "--" before DEL opens a
            // comment, a skipped version holds one comment of its own,
            // MariaDB skips the 5.7 versions and runs its own.
            {"mariadb", "SELECT 1 --\x7f'\n; DELETE FROM t; SELECT '1'", kDelete, true},
            {"mariadb", "SELECT 1 /*!99999 /* */ ' */ ; DELETE FROM t; SELECT '1'", kDelete, true},
            {"mariadb", "/*!50700 SELECT 1 FROM t WHERE 0 AND */ /*!100000 DELETE FROM t WHERE a > ( */ SELECT 0 )", kDelete, true},

            {"pg", "DELETE FROM t USING u WHERE t.id = u.id", kDelete, true},
            {"pg", "DELETE FROM ONLY t", kDelete, true},
            {"pg", "EXPLAIN ANALYZE DELETE FROM t", kDelete, true},
            {"pg", "WITH x AS (SELECT id FROM u) DELETE FROM t WHERE id IN (SELECT id FROM x)", kDelete, true},
            {"pg", "WITH d AS (DELETE FROM t RETURNING *) SELECT count(*) FROM d", kDelete, true},
            {"pg", "MERGE INTO t USING u ON t.id = u.id WHEN MATCHED THEN DELETE", kDelete, true},
            {"pg", "UPDATE t SET a = 1 -- WHERE id = 1", kUpdate, true},
            {"pg", "UPDATE t SET a = (SELECT b FROM u WHERE u.id = 1)", kUpdate, true},
            {"pg", "UPDATE t SET note = 'WHERE'", kUpdate, true},
            {"pg", "WITH x AS (SELECT 1) UPDATE t SET a = 7", kUpdate, true},
            {"pg", "TRUNCATE TABLE ONLY t", kTruncate, true},
            {"pg", "TRUNCATE t, u", kTruncate, true},
            {"pg", "DROP TABLE IF EXISTS t", kDrop, true},
            {"pg", "DROP TABLE t, u", kDrop, true},
            {"pg", "DO $$BEGIN DELETE FROM t; END$$", kDelete, true},
            {"pg", "DO $$BEGIN EXECUTE 'UPDATE t SET a = 0'; END$$", kUpdate, true},
            {"pg", "PREPARE s AS DELETE FROM t; EXECUTE s", kDelete, true},

            {"firebird", "RECREATE TABLE %t (id INT)", kDrop, true},
            {"firebird", "EXECUTE BLOCK AS BEGIN DELETE FROM %t; END", kDelete, true},
            {"firebird", "EXECUTE BLOCK AS BEGIN EXECUTE STATEMENT 'UPDATE %t SET a = 0'; END", kUpdate, true},

            {"sqlite", "DELETE FROM t WHERE id > 0", kDelete, true},
            {"sqlite", "WITH x AS (SELECT id FROM u) DELETE FROM t WHERE id IN (SELECT id FROM x)", kDelete, true},
            {"sqlite", "DELETE FROM t RETURNING id", kDelete, true},
            {"sqlite", "UPDATE t SET a = 1 -- WHERE id = 1", kUpdate, true},
            {"sqlite", "UPDATE OR IGNORE t SET note = 'WHERE'", kUpdate, true},
            {"sqlite", "UPDATE t SET a = (SELECT b FROM u WHERE u.id = 1)", kUpdate, true},
            {"sqlite", "DROP TABLE IF EXISTS t", kDrop, true},
            {"sqlite", "PRAGMA user_version(5)", QString(), true},
            {"sqlite", "PRAGMA journal_mode(WAL)", QString(), true},
            {"sqlite", "PRAGMA main.application_id(7)", QString(), true},
            {"sqlite", "PRAGMA writable_schema(1)", QString(), false},
        };
        for (const auto &r : rows)
            QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(r.service), QString::fromUtf8(r.sql))))
                << QString::fromLatin1(r.service) << QString::fromUtf8(r.sql) << r.asks << r.writes;
    }

    void forms()
    {
        QFETCH(QString, service);
        QFETCH(QString, sql);
        QFETCH(QString, asks);
        QFETCH(bool, writes);

        if (service == QLatin1String("firebird"))
            VORLA_REQUIRE_SERVICE("fb");
        else if (service != QLatin1String("sqlite"))
            VORLA_REQUIRE_SERVICE(service == QLatin1String("pg") ? "pg" : "mariadb");
        connect(service);
        sql = named(service, sql);
        if (QTest::currentTestFailed())
            return;
        reset(service);
        const QString before = state(service);
        QVERIFY2(before.startsWith(QStringLiteral("3|60|3|one")), qPrintable(before));
        // The confirmation dialog, made when it first opens.
        const auto questionOpen = [this] { return dialog() && dialog()->property("isOpen").toBool(); };

        if (!asks.isEmpty()) {
            // The question, answered No: nothing is sent.
            showTab(service + QStringLiteral("-asks"));
            call(wsPart(m_ws, "workspaceTabs"), "editorSetSql", sql);
            QSignalSpy started(&executor(), &QueryExecutor::executionStarted);
            m_app.clickNamed(QStringLiteral("runButton"));
            QTRY_VERIFY(questionOpen());
            QCOMPARE(dialog()->property("dialogMessage").toString(), asks);
            m_app.click(App::findItem(qobject_cast<QQuickItem *>(dialog()), QStringLiteral("_cancelButton")));
            QTRY_VERIFY(!questionOpen());
            QCOMPARE(started.size(), 0);
            QCOMPARE(state(service), before);
        }

        // Refused on the read-only connection.
        showTab(service + QStringLiteral("-guarded"));
        call(wsPart(m_ws, "workspaceTabs"), "editorSetSql", sql);
        QSignalSpy started(&executor(), &QueryExecutor::executionStarted);
        auto *toaster = m_app.find<QObject>(QStringLiteral("workspaceToaster"));
        QVERIFY(toaster);
        const int shown = toaster->property("_nextId").toInt();
        m_app.clickNamed(QStringLiteral("runButton"));
        QTRY_VERIFY(toaster->property("_nextId").toInt() > shown);
        QCOMPARE(toastMessages(m_app, QStringLiteral("workspaceToaster")).constLast(), kReadOnly);
        QVERIFY(!questionOpen());
        QCOMPARE(started.size(), 0);
        QCOMPARE(state(service), before);

        // Without a profile the server runs it.
        runOpen(service, sql);
        if (writes)
            QVERIFY2(state(service) != before, qPrintable(state(service)));
        else
            QCOMPARE(state(service), before);
        if (sql.startsWith(QLatin1String("SET SESSION sql_mode")))
            runOpen(service, QStringLiteral("SET SESSION sql_mode = DEFAULT"));
    }

    // A COPY through the client's STDIN or STDOUT, which a run cannot take
    // part in, is refused before it is sent on every connection, the one
    // without a profile too: the server never deletes the rows of a COPY
    // whose output nobody reads.
    void copyThroughTheClient_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("delete") << QStringLiteral("COPY (DELETE FROM t RETURNING *) TO STDOUT");
        QTest::newRow("update") << QStringLiteral("COPY (UPDATE t SET a = 0 RETURNING *) TO STDOUT");
        QTest::newRow("from stdin") << QStringLiteral("COPY t FROM STDIN");
    }
    void copyThroughTheClient()
    {
        QFETCH(QString, sql);
        VORLA_REQUIRE_SERVICE("pg");
        connect(QStringLiteral("pg"));
        if (QTest::currentTestFailed())
            return;
        reset(QStringLiteral("pg"));
        const QString before = state(QStringLiteral("pg"));
        auto *toaster = m_app.find<QObject>(QStringLiteral("workspaceToaster"));
        QVERIFY(toaster);
        for (const char *suffix : {"-open", "-asks", "-guarded"}) {
            showTab(QStringLiteral("pg") + QLatin1String(suffix));
            call(wsPart(m_ws, "workspaceTabs"), "editorSetSql", sql);
            QSignalSpy started(&executor(), &QueryExecutor::executionStarted);
            const int shown = toaster->property("_nextId").toInt();
            m_app.clickNamed(QStringLiteral("runButton"));
            QTRY_VERIFY(toaster->property("_nextId").toInt() > shown);
            QCOMPARE(toastMessages(m_app, QStringLiteral("workspaceToaster")).constLast(),
                     QLatin1String(suffix) == QLatin1String("-guarded") ? kReadOnly : kCopy);
            QVERIFY(!dialog() || !dialog()->property("isOpen").toBool());
            QCOMPARE(started.size(), 0);
            QCOMPARE(state(QStringLiteral("pg")), before);
        }
    }
};

VORLA_TEST_MAIN(TestGuardForms)
#include "tst_guardforms.moc"
