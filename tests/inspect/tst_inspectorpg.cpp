// ctest-labels: pg
#include "../connections/managerfixture.h"
#include "../connections/serverfixture.h"
#include "databaseadapter.h"
#include "databaseinspector.h"
#include "planrecords.h"
#include "testmain.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QTemporaryDir>

// The inspector on the loopback PostgreSQL 15 server, reached through the
// connection manager as the program reaches it: the overview, the session's
// context, foreign keys as a role that may only read, and query plans with
// and without analysis, hostile names included.
using PlanRecords::link;

namespace {
// Mixes characters that end or escape something in SQL, JSON or HTML, plus one outside the BMP
// that takes two UTF-16 units. At 23 UTF-8 bytes it stays below PostgreSQL's default limit of 63,
// so the server does not shorten it.
const QString kWeird = QStringLiteral("we\"ird'\\<img src=x>\U0001F600");
const QString kWeirdColumn = QStringLiteral("col\"'\\\U0001F600");
const QString kWeirdSchema = QStringLiteral("sch\"'\\\U0001F600");

// Quotes through the adapter's own function, so names with embedded double quotes can be spliced
// into the SQL built below.
QString q(const QString &name)
{
    return DatabaseAdapter::quoteIdentifier(QStringLiteral("QPSQL"), name);
}

// Keeps the order of the node's list, which the comparisons below depend on. A node without
// metrics gives an empty list.
QStringList metricKeys(const QVariantMap &node)
{
    QStringList keys;
    for (const QVariant &m : node.value(QStringLiteral("metrics")).toList())
        keys << m.toMap().value(QStringLiteral("key")).toString();
    return keys;
}
} // namespace

// Qt Test runs the slots in the order they are declared, between initTestCase and cleanupTestCase.
// They share one set of tables and the connections "owner", "reader" and "weird schema", so a test
// that changed a table for good would upset the exact counts and lists in the others.
class TestInspectorPg : public QObject
{
    Q_OBJECT

    ServerFixture m_pg{"pg"};
    // Gives the ODBC test a scratch path for its connection string. The directory goes away with
    // this object.
    QTemporaryDir m_dir;
    // Held by pointer because it must be built after the first wipe in initTestCase and gone
    // before the second in cleanupTestCase.
    std::unique_ptr<ManagerFixture> m_fx;
    // Created with this object as parent, so nothing deletes it by hand. It works on the manager
    // inside m_fx and must not be used once that is reset.
    DatabaseInspector *m_inspector = nullptr;

    // Valid from initTestCase until cleanupTestCase, since it dereferences m_fx unchecked.
    ConnectionManager &manager() { return *m_fx->manager; }

    // An empty user or password falls back to the fixture's own, so map("owner", m_pg) logs in as
    // the fixture's user. The schema is passed on as given, even when empty.
    QVariantMap map(const QString &name, const ServerFixture &fx, const QString &user = QString(),
                    const QString &password = QString(), const QString &schema = QString()) const
    {
        const ConnectionParams p = fx.params();
        return {{"name", name},
                {"driver", p.driver},
                {"host", p.host},
                {"port", p.port},
                {"database", p.database},
                {"username", user.isEmpty() ? p.username : user},
                {"password", password.isEmpty() ? p.password : password},
                {"schema", schema}};
    }

    // Hides QObject::connect inside this class. Adding a connection does not make it usable at
    // once, so the wait keeps the event loop turning for up to ten seconds and gives false if the
    // connection is still not open by then.
    bool connect(const QVariantMap &params)
    {
        const QString name = params.value("name").toString();
        manager().addConnection(params);
        return QTest::qWaitFor([&] { return manager().isConnected(name); }, 10000);
    }

    // The server's state of the adapter's own session.
    QString sessionState(const QString &connection)
    {
        // The pid has to come from the adapter's session, while the state is asked for through the
        // fixture. A session that queries its own row in pg_stat_activity would see itself as
        // "active".
        const QVariant pid =
            manager().adapter(connection)->execute(QStringLiteral("SELECT pg_backend_pid()")).rows.value(0).value(0);
        return m_pg.scalar(QStringLiteral("SELECT state FROM pg_stat_activity WHERE pid = %1").arg(pid.toInt()))
            .toString();
    }

private slots:
    void initTestCase()
    {
        VORLA_REQUIRE_SERVICE("pg");
        // The expected numbers in overview() come from here: seven tables with remote, six primary
        // key indexes (the table with the hostile name has none), one view, one trigger and two
        // functions. child refers to parent as (b, a), the reverse of the primary key's order, so
        // that pairing columns by their order in the table would show.
        QVERIFY2(m_pg.run({"CREATE TABLE users (id int PRIMARY KEY, name text)",
                           "CREATE TABLE orders (id int PRIMARY KEY, user_id int REFERENCES users(id))",
                           "CREATE TABLE parent (a int, b text, PRIMARY KEY (a, b))",
                           "CREATE TABLE child (id int PRIMARY KEY, pb text, pa int,"
                           " FOREIGN KEY (pb, pa) REFERENCES parent(b, a))",
                           "CREATE TABLE audit (id int PRIMARY KEY, user_id int REFERENCES users(id),"
                           " order_id int REFERENCES orders(id))",
                           "CREATE TABLE " + q(kWeird) + " (" + q(kWeirdColumn) + " int REFERENCES users(id))",
                           "CREATE SCHEMA " + q(kWeirdSchema),
                           "CREATE TABLE " + q(kWeirdSchema) + ".remote (id int PRIMARY KEY,"
                           " user_id int REFERENCES public.users(id))",
                           "CREATE VIEW user_names AS SELECT name FROM users",
                           "CREATE FUNCTION touch() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RETURN NEW; END $$",
                           "CREATE TRIGGER orders_touch BEFORE INSERT ON orders FOR EACH ROW EXECUTE FUNCTION touch()",
                           "CREATE FUNCTION add_one(i int) RETURNS int LANGUAGE sql AS 'SELECT i + 1'",
                           "INSERT INTO users VALUES (1, 'a'), (2, 'b'), (3, 'c')"}),
                 qPrintable(m_pg.error()));
        const QString reader = m_pg.readOnlyUser();
        QVERIFY2(!reader.isEmpty(), qPrintable(m_pg.error()));
        // Has to follow the CREATE statements, because GRANT ON ALL TABLES covers the tables that
        // exist when it runs. The extra schema also needs USAGE, without which its tables could
        // not be reached by name.
        QVERIFY2(m_pg.run({"GRANT USAGE ON SCHEMA " + q(kWeirdSchema) + " TO " + q(reader),
                           "GRANT SELECT ON ALL TABLES IN SCHEMA public, " + q(kWeirdSchema) + " TO " + q(reader)}),
                 qPrintable(m_pg.error()));

        ManagerFixture::wipe();
        m_fx = std::make_unique<ManagerFixture>();
        m_fx->start();
        m_inspector = new DatabaseInspector(m_fx->manager.get(), this);
        // These connections stay open for the whole run, and the tests refer to them by name. The
        // third differs from the first in its default schema alone.
        QVERIFY(connect(map("owner", m_pg)));
        QVERIFY(connect(map("reader", m_pg, reader, m_pg.readOnlyPassword())));
        QVERIFY(connect(map("weird schema", m_pg, QString(), QString(), kWeirdSchema)));
    }

    void cleanupTestCase()
    {
        // The fixture goes first, so the manager is gone before the wipe.
        m_fx.reset();
        ManagerFixture::wipe();
    }

    // The spies are read straight after inspect() without waiting, so the result has to be emitted
    // before the call returns.
    void overview()
    {
        QSignalSpy ready(m_inspector, &DatabaseInspector::resultReady);
        QSignalSpy errors(m_inspector, &DatabaseInspector::errorOccurred);
        m_inspector->inspect(QStringLiteral("owner"));
        QCOMPARE(errors.size(), 0);
        QCOMPARE(ready.size(), 1);
        QVariantMap info = ready.first().first().toMap();

        // Depends on how many sessions are open at the moment, so it is taken out and checked for
        // a lower bound. What remains can then be compared as a whole map, which also fails on an
        // unexpected key.
        const QVariant connections = info.take(QStringLiteral("activeConnections"));
        QVERIFY(connections.toLongLong() >= 1);
        const QString current = QStringLiteral(" FROM pg_database WHERE datname = current_database()");
        // The counts span both schemas: six tables in public and one in the hostile schema make 7.
        // The trigger function touch() counts as a function next to add_one(), which makes 2.
        QCOMPARE(info,
                 (QVariantMap{{"driver", "postgres"},
                              {"version", m_pg.scalar("SELECT version()")},
                              {"databaseName", m_pg.databaseName()},
                              // The server's own text, not formatBytes.
                              {"size", m_pg.scalar("SELECT pg_size_pretty(pg_database_size(current_database()))")},
                              {"tableCount", 7},
                              {"viewCount", 1},
                              {"indexCount", 6},
                              {"triggerCount", 1},
                              {"functionCount", 2},
                              {"encoding", m_pg.scalar("SELECT pg_encoding_to_char(encoding)" + current)},
                              {"collation", m_pg.scalar("SELECT datcollate" + current)}}));
        // The comparison above takes its expected text from the same server, so these checks pin
        // down the form of the values independently.
        QVERIFY(info.value("version").toString().startsWith(QStringLiteral("PostgreSQL 15")));
        QVERIFY(info.value("size").toString().endsWith(QStringLiteral(" kB"))
                || info.value("size").toString().endsWith(QStringLiteral(" MB")));
    }

    void context()
    {
        // This connection was added with an empty schema, so the answer is the server's default.
        QCOMPARE(m_inspector->currentContext(QStringLiteral("owner")),
                 (QVariantMap{{"database", m_pg.databaseName()}, {"schema", "public"}}));
        // The session's own default schema, even one with a hostile name.
        QCOMPARE(m_inspector->currentContext(QStringLiteral("weird schema")),
                 (QVariantMap{{"database", m_pg.databaseName()}, {"schema", kWeirdSchema}}));
    }

    // The catalogue is read from pg_constraint: a role that may only read
    // sees every key (information_schema would show it none).
    void foreignKeys_data()
    {
        // Both rows are held to one expected list, so the reader has to see exactly what the owner
        // sees.
        QTest::addColumn<QString>("connection");
        QTest::newRow("owner") << "owner";
        QTest::newRow("select-only role") << "reader";
    }
    void foreignKeys()
    {
        QFETCH(QString, connection);
        const QString pub = QStringLiteral("public");
        // The order is part of the check: public before the hostile schema, then by table. In
        // audit the link of order_id precedes that of user_id although the table declares user_id
        // first.
        const QVariantList expected{link(pub, "audit", "order_id", pub, "orders", "id"),
                                    link(pub, "audit", "user_id", pub, "users", "id"),
                                    // Paired by key position, not by column order.
                                    link(pub, "child", "pb", pub, "parent", "b"),
                                    link(pub, "child", "pa", pub, "parent", "a"),
                                    link(pub, "orders", "user_id", pub, "users", "id"),
                                    link(pub, kWeird, kWeirdColumn, pub, "users", "id"),
                                    link(kWeirdSchema, "remote", "user_id", pub, "users", "id")};
        QCOMPARE(m_inspector->foreignKeys(connection), expected);
    }

    // More links than a capped answer holds all come back.
    void foreignKeysBeyondAThousand()
    {
        // A second fixture with a database of its own, so its links do not mix with those of m_pg.
        // The columns c00 to c29 and the keys k00 to k99 are zero-padded, which makes their order
        // as text the same as their order as numbers.
        ServerFixture bulk("pg");
        // 100 keys over the same 30 columns: 3000 column links.
        QVERIFY2(bulk.run({R"(
DO $$
DECLARE cols text := (SELECT string_agg(format('c%s', lpad(i::text, 2, '0')), ', ') FROM generate_series(0, 29) i);
BEGIN
  EXECUTE format('CREATE TABLE bp (%s, PRIMARY KEY (%s))', replace(cols, ',', ' int,') || ' int', cols);
  EXECUTE format('CREATE TABLE b (%s)', replace(cols, ',', ' int,') || ' int');
  FOR k IN 0..99 LOOP
    EXECUTE format('ALTER TABLE b ADD CONSTRAINT %I FOREIGN KEY (%s) REFERENCES bp (%s)', 'k' || lpad(k::text, 2, '0'), cols, cols);
  END LOOP;
END $$)"}),
                 qPrintable(bulk.error()));
        QVERIFY(connect(map("bulk", bulk)));
        const QVariantList links = m_inspector->foreignKeys(QStringLiteral("bulk"));
        QCOMPARE(links.size(), 3000);
        QCOMPARE(links.first().toMap(), link("public", "b", "c00", "public", "bp", "c00"));
        // With 30 links to a key, index 31 is 1 * 30 + 1, the second column of the second key. The
        // last index, 2999, is 99 * 30 + 29, which is c29 of k99.
        QCOMPARE(links.at(31).toMap(), link("public", "b", "c01", "public", "bp", "c01"));
        QCOMPARE(links.last().toMap(), link("public", "b", "c29", "public", "bp", "c29"));
        // The bulk fixture ends with this function, so the manager lets go of its connection
        // first.
        manager().removeConnection(QStringLiteral("bulk"));
    }

    // The closing semicolon is deliberate: it must not make the text count as two statements.
    void explainEstimated()
    {
        const QVariantMap result =
            m_inspector->explain(QStringLiteral("reader"), QStringLiteral("SELECT * FROM users WHERE id = 2;"));
        QVERIFY2(result.value("success").toBool(), qPrintable(result.value("error").toString()));
        QCOMPARE(result.value("driver").toString(), QStringLiteral("postgres"));
        QCOMPARE(result.value("analyzed").toBool(), false);
        const QVariantMap root = result.value("root").toMap();
        // The planner may pick one scan or another for so small a table, so the label is only
        // required to be present here and is compared with the server's own JSON further down.
        QVERIFY(!root.value("label").toString().isEmpty());
        QCOMPARE(metricKeys(root), (QStringList{"cost", "rows"}));
        // A value of -1 marks rows that were not measured. Zero would not do, because it is a real
        // result, as explainAnalysed() shows with an empty table.
        QCOMPARE(root.value("actRows").toDouble(), -1.0);
        QVERIFY(root.value("_totalCost").toDouble() > 0);
        // The text is the server's JSON itself.
        const QJsonDocument doc = QJsonDocument::fromJson(result.value("text").toString().toUtf8());
        QVERIFY(doc.isArray());
        QCOMPARE(doc.array().first().toObject().value("Plan").toObject().value("Node Type").toString(),
                 root.value("label").toString());
    }

    void explainAnalysed()
    {
        // This table has no index and no rows, which leaves the planner a sequential scan and
        // makes the measured row count exactly 0.
        const QVariantMap result = m_inspector->explain(
            QStringLiteral("reader"), QStringLiteral("SELECT * FROM ") + q(kWeird), true);
        QVERIFY2(result.value("success").toBool(), qPrintable(result.value("error").toString()));
        QCOMPARE(result.value("analyzed").toBool(), true);
        const QVariantMap root = result.value("root").toMap();
        QCOMPARE(root.value("label").toString(), QStringLiteral("Seq Scan"));
        QCOMPARE(root.value("detail").toString(), QStringLiteral("on ") + kWeird);
        QCOMPARE(metricKeys(root), (QStringList{"cost", "rows", "actual", "rows\u00B7act"}));
        QCOMPARE(root.value("actRows").toDouble(), 0.0);
        // Measured time varies from run to run and may come out as zero on an empty table, so the
        // flag is checked against the node's own time instead of a fixed value.
        QCOMPARE(root.value("hot").toBool(), root.value("self").toDouble() > 0);
        QVERIFY(result.value("warnings").toStringList().contains(
            QStringLiteral("Sequential scan on ") + kWeird + QStringLiteral(" \u2014 an index may help.")));
        // The server reports an execution time when it has really run the statement, so its
        // presence shows that the analysis took place.
        QVERIFY(QJsonDocument::fromJson(result.value("text").toString().toUtf8())
                    .array()
                    .first()
                    .toObject()
                    .contains(QStringLiteral("Execution Time")));
        // An open transaction would show as "idle in transaction".
        QCOMPARE(sessionState(QStringLiteral("reader")), QStringLiteral("idle"));
    }

    // A second statement is never sent; what analysis runs is rolled back,
    // also when it fails, and the session is left idle.
    void explainCannotWrite()
    {
        // The refusal must not depend on analysis, so both modes have to give the same answer.
        for (bool analyze : {false, true}) {
            QCOMPARE(m_inspector->explain(QStringLiteral("owner"), QStringLiteral("SELECT 1; CREATE TABLE x(i int)"),
                                          analyze),
                     (QVariantMap{{"success", false}, {"error", "Explain takes one statement."}}));
        }
        // to_regclass gives NULL for a name that does not exist, so true means that the second
        // statement had no effect.
        QCOMPARE(m_pg.scalar(QStringLiteral("SELECT to_regclass('public.x') IS NULL")).toBool(), true);

        // Starts with WITH and ends in a SELECT, yet deletes rows when it is run, so looking at
        // the first word would not reveal the write.
        const QVariantMap deleting = m_inspector->explain(
            QStringLiteral("owner"), QStringLiteral("WITH d AS (DELETE FROM users RETURNING *) SELECT * FROM d"), true);
        QVERIFY2(deleting.value("success").toBool(), qPrintable(deleting.value("error").toString()));
        // The three rows show that the delete was really executed. The count of 3 that follows,
        // read through the fixture, shows that it was undone.
        QCOMPARE(deleting.value("root").toMap().value("actRows").toDouble(), 3.0);
        QCOMPARE(m_pg.scalar(QStringLiteral("SELECT count(*) FROM users")).toInt(), 3);
        QCOMPARE(sessionState(QStringLiteral("owner")), QStringLiteral("idle"));

        // Running the statement directly yields the reference text. The options must match those
        // the inspector sends, because the server's message can quote the line that failed.
        const QString expected = manager()
                                     .adapter(QStringLiteral("owner"))
                                     ->execute(QStringLiteral("EXPLAIN (ANALYZE, BUFFERS, FORMAT JSON) SELECT * FROM nope"))
                                     .error;
        QVERIFY2(expected.contains(QStringLiteral("\"nope\" does not exist")), qPrintable(expected));
        QCOMPARE(m_inspector->explain(QStringLiteral("owner"), QStringLiteral("SELECT * FROM nope"), true),
                 (QVariantMap{{"success", false}, {"error", expected}}));
        // A failed statement leaves an open transaction in the aborted state until it is rolled
        // back, and the session would then not be plain "idle".
        QCOMPARE(sessionState(QStringLiteral("owner")), QStringLiteral("idle"));
        // The session still works.
        QVERIFY(m_inspector->explain(QStringLiteral("owner"), QStringLiteral("SELECT 1")).value("success").toBool());
    }

    // An ODBC source is outside the families, whatever server it reaches.
    void odbcIsOutsideTheFamilies()
    {
        // The driver library lies at this path on Debian-style x86-64 systems. Without it or Qt's
        // ODBC plugin the test is skipped, not failed.
        const QString odbcDriver = QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so");
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")) || !QFile::exists(odbcDriver))
            QSKIP("no ODBC driver for PostgreSQL on this machine");
        // Host, user and password are absent because for QODBC the database field carries a whole
        // connection string.
        QVERIFY(connect({{"name", "odbc"},
                         {"driver", "QODBC"},
                         {"database", m_pg.odbcConnectionString(m_dir.filePath(QStringLiteral("odbc")))}}));
        QSignalSpy ready(m_inspector, &DatabaseInspector::resultReady);
        m_inspector->inspect(QStringLiteral("odbc"));
        QCOMPARE(ready.size(), 1);
        // Qt's driver name comes back unchanged and alone, where a supported connection reports a
        // family name such as "postgres" with its figures.
        QCOMPARE(ready.first().first().toMap(), (QVariantMap{{"driver", "QODBC"}}));
        QCOMPARE(m_inspector->currentContext(QStringLiteral("odbc")), QVariantMap());
        QCOMPARE(m_inspector->foreignKeys(QStringLiteral("odbc")), QVariantList());
        QCOMPARE(m_inspector->explain(QStringLiteral("odbc"), QStringLiteral("SELECT 1")),
                 (QVariantMap{{"success", false}, {"error", "EXPLAIN isn't supported for this driver yet."}}));
    }
};

// The class has Q_OBJECT and lives in a .cpp file, so the moc output has to be included after it.
VORLA_TEST_MAIN(TestInspectorPg)
#include "tst_inspectorpg.moc"
