// ctest-labels: mariadb
#include "../connections/managerfixture.h"
#include "../connections/serverfixture.h"
#include "databaseadapter.h"
#include "databaseinspector.h"
#include "planrecords.h"
#include "testmain.h"

#include <QSignalSpy>

// The inspector on the loopback MariaDB server, through both keys of the
// MySQL plug-in (QMYSQL and QMARIADB) and the connection manager: overview,
// context, foreign keys as the owner and as a user that may only read, and
// query plans. MariaDB identifiers hold no characters beyond the BMP, so the
// hostile table name carries the dialect's own quote instead.
using PlanRecords::chips;
using PlanRecords::link;

namespace {
// The backquote would end a quoted identifier unless doubled, the other quotes and the backslash
// matter inside string literals, and the tag would show up as markup where a label is not escaped.
const QString kWeird = QStringLiteral("we`ird\"'\\<img src=x>\u00E9");
const QString kWeirdColumn = QStringLiteral("col`\"'\\");

// For the SQL that the tests build themselves; expected results use the raw names. One driver key
// is enough, as both keys speak the same dialect.
QString q(const QString &name)
{
    return DatabaseAdapter::quoteIdentifier(QStringLiteral("QMYSQL"), name);
}

// The plan's rows hang below a root node labelled "Query plan", so the first row of EXPLAIN is
// child 0 of it.
QVariantMap firstRow(const QVariantMap &result)
{
    return PlanRecords::child(result.value(QStringLiteral("root")).toMap(), 0);
}

// Shared by the tests whose rows differ in nothing but the plug-in key.
void driverRows()
{
    QTest::addColumn<QString>("driver");
    QTest::newRow("QMYSQL") << "QMYSQL";
    QTest::newRow("QMARIADB") << "QMARIADB";
}
} // namespace

// The tests share the databases and connections made once in initTestCase(), so a test must leave
// both as it found them. A connection's name is its role followed by the driver key, such as
// "reader QMARIADB"; the roles are owner, reader, counts and none, the last one having no current
// database.
class TestInspectorMariaDb : public QObject
{
    Q_OBJECT

    // Declared first so that it is dropped last: a table of m_db refers to it.
    ServerFixture m_other{"mariadb"};
    ServerFixture m_db{"mariadb"};
    // A database apart from m_db, so that a table added there for another test does not upset the
    // exact counts in overview().
    ServerFixture m_counts{"mariadb"};
    std::unique_ptr<ManagerFixture> m_fx;
    // Owned by the test object as its parent, but it works on the manager inside m_fx, so it is of
    // use only between initTestCase() and cleanupTestCase().
    DatabaseInspector *m_inspector = nullptr;

    ConnectionManager &manager() { return *m_fx->manager; }

    // An empty user or password stands for the fixture's own, which is how the owner connections
    // are made; a login with a really empty password cannot be expressed here.
    QVariantMap map(const QString &name, const QString &driver, const ServerFixture &fx,
                    const QString &user = QString(), const QString &password = QString()) const
    {
        const ConnectionParams p = fx.params(driver);
        return {{"name", name},
                {"driver", driver},
                {"host", p.host},
                {"port", p.port},
                {"database", p.database},
                {"username", user.isEmpty() ? p.username : user},
                {"password", password.isEmpty() ? p.password : password}};
    }

    // Adding a connection does not mean that it is open yet, so this waits up to ten seconds and
    // returns false when time runs out. Inside this class the name hides QObject::connect.
    bool connect(const QVariantMap &params)
    {
        const QString name = params.value("name").toString();
        manager().addConnection(params);
        return QTest::qWaitFor([&] { return manager().isConnected(name); }, 10000);
    }

private slots:
    void initTestCase()
    {
        VORLA_REQUIRE_SERVICE("mariadb");
        // This table must exist before m_db's xref, whose foreign key points into this database.
        QVERIFY2(m_other.run({"CREATE TABLE ext (id int PRIMARY KEY)"}), qPrintable(m_other.error()));
        // Referenced tables come before those that refer to them. The key ba (b, a) is there for
        // child_parent: InnoDB wants an index on the referenced columns in the order of the
        // foreign key, and the primary key has them as (a, b). The three users are the rows=3 of
        // the plans and the count checked in explainCannotWrite().
        QVERIFY2(m_db.run({"CREATE TABLE users (id int PRIMARY KEY, name varchar(20))",
                           "CREATE TABLE orders (id int PRIMARY KEY, user_id int,"
                           " CONSTRAINT orders_user FOREIGN KEY (user_id) REFERENCES users(id))",
                           "CREATE TABLE parent (a int, b varchar(10), PRIMARY KEY (a, b), KEY ba (b, a))",
                           "CREATE TABLE child (id int PRIMARY KEY, pb varchar(10), pa int,"
                           " CONSTRAINT child_parent FOREIGN KEY (pb, pa) REFERENCES parent(b, a))",
                           "CREATE TABLE audit (id int PRIMARY KEY, user_id int, order_id int,"
                           " CONSTRAINT audit_user FOREIGN KEY (user_id) REFERENCES users(id),"
                           " CONSTRAINT audit_order FOREIGN KEY (order_id) REFERENCES orders(id))",
                           "CREATE TABLE " + q(kWeird) + " (" + q(kWeirdColumn) + " int,"
                           " FOREIGN KEY (" + q(kWeirdColumn) + ") REFERENCES users(id))",
                           "CREATE TABLE xref (id int PRIMARY KEY, ext_id int,"
                           " FOREIGN KEY (ext_id) REFERENCES " + q(m_other.databaseName()) + ".ext(id))",
                           "INSERT INTO users VALUES (1, 'a'), (2, 'b'), (3, 'c')"}),
                 qPrintable(m_db.error()));
        const QString reader = m_db.readOnlyUser();
        QVERIFY2(!reader.isEmpty(), qPrintable(m_db.error()));
        // Exact counts: two tables, one index over two columns and one over
        // one, a view, a trigger and a function.
        QVERIFY2(m_counts.run({"CREATE TABLE a (id int PRIMARY KEY, x int, y int, KEY two (x, y))",
                               "CREATE TABLE b (id int PRIMARY KEY, z int, KEY one (z))",
                               "CREATE VIEW v AS SELECT id FROM a",
                               "CREATE TRIGGER a_touch BEFORE INSERT ON a FOR EACH ROW SET NEW.x = NEW.x",
                               "CREATE FUNCTION add_one(i int) RETURNS int DETERMINISTIC RETURN i + 1"}),
                 qPrintable(m_counts.error()));

        ManagerFixture::wipe();
        m_fx = std::make_unique<ManagerFixture>();
        m_fx->start();
        m_inspector = new DatabaseInspector(m_fx->manager.get(), this);
        // Four connections for each of the two keys, eight in all, stay open for the whole run.
        for (const QString driver : {"QMYSQL", "QMARIADB"}) {
            QVERIFY(connect(map("owner " + driver, driver, m_db)));
            QVERIFY(connect(map("reader " + driver, driver, m_db, reader, m_db.readOnlyPassword())));
            QVERIFY(connect(map("counts " + driver, driver, m_counts)));
            // The login is the owner's; just the default database is taken away.
            QVariantMap none = map("none " + driver, driver, m_db);
            none.insert("database", QString());
            QVERIFY(connect(none));
        }
    }

    void cleanupTestCase()
    {
        // The manager is destroyed first, so that the wipe does not run under a live one.
        m_fx.reset();
        ManagerFixture::wipe();
    }

    void overview_data() { driverRows(); }
    void overview()
    {
        QFETCH(QString, driver);
        QSignalSpy ready(m_inspector, &DatabaseInspector::resultReady);
        m_inspector->inspect("counts " + driver);
        // The result must have arrived, exactly once, by the time inspect() returns; nothing waits
        // for it.
        QCOMPARE(ready.size(), 1);
        QVariantMap info = ready.first().first().toMap();
        // Views have null lengths in information_schema, which SUM passes over, so the total is
        // that of the two tables and their indexes.
        const qint64 bytes = m_counts
                                 .scalar("SELECT SUM(DATA_LENGTH + INDEX_LENGTH) FROM information_schema.TABLES"
                                         " WHERE TABLE_SCHEMA = DATABASE()")
                                 .toLongLong();
        QVERIFY(bytes > 0);
        QCOMPARE(info.value("size").toString(), DatabaseInspector::formatBytes(bytes));
        QCOMPARE(info.value("version"), m_counts.scalar("SELECT VERSION()"));
        QVERIFY(info.value("version").toString().contains(QStringLiteral("MariaDB")));
        QCOMPARE(info.value("databaseName").toString(), m_counts.databaseName());
        QCOMPARE(info.value("encoding"), m_counts.scalar("SELECT @@character_set_database"));
        QCOMPARE(info.value("collation"), m_counts.scalar("SELECT @@collation_database"));
        QCOMPARE(info.value("tableCount").toInt(), 2);
        QCOMPARE(info.value("viewCount").toInt(), 1);
        // Indexes, not their columns: the one over two columns counts once.
        QCOMPARE(info.value("indexCount").toInt(), 2);
        QCOMPARE(info.value("triggerCount").toInt(), 1);
        QCOMPARE(info.value("functionCount").toInt(), 1);
        // The general driver name is reported whichever plug-in key opened the connection.
        QCOMPARE(info.value("driver").toString(), QStringLiteral("mysql"));
        // The full list of keys is compared, so an added entry fails as well. Unlike the Firebird
        // overview, this one has neither filePath nor activeConnections.
        QStringList keys = info.keys();
        keys.sort();
        QCOMPARE(keys, (QStringList{"collation", "databaseName", "driver", "encoding", "functionCount", "indexCount",
                                    "size", "tableCount", "triggerCount", "version", "viewCount"}));
    }

    void context_data() { driverRows(); }
    // The "database" key is present even when no database is selected.
    void context()
    {
        QFETCH(QString, driver);
        QCOMPARE(m_inspector->currentContext("owner " + driver), (QVariantMap{{"database", m_db.databaseName()}}));
        QCOMPARE(m_inspector->currentContext("none " + driver), (QVariantMap{{"database", ""}}));
    }

    // The reader rows expect the same list as the owner's, so finding foreign keys must not depend
    // on rights beyond reading.
    void foreignKeys_data()
    {
        QTest::addColumn<QString>("connection");
        for (const char *driver : {"QMYSQL", "QMARIADB"}) {
            QTest::addRow("owner %s", driver) << QStringLiteral("owner ") + driver;
            QTest::addRow("reader %s", driver) << QStringLiteral("reader ") + driver;
        }
    }
    void foreignKeys()
    {
        QFETCH(QString, connection);
        const QString db = m_db.databaseName();
        // The order is by table, then constraint, then position within the key: audit_order
        // precedes audit_user, and pb precedes pa because the key names them so. A key over two
        // columns gives two links, and the link of xref names the other database as its target.
        const QVariantList expected{link(db, "audit", "order_id", db, "orders", "id"),
                                    link(db, "audit", "user_id", db, "users", "id"),
                                    link(db, "child", "pb", db, "parent", "b"),
                                    link(db, "child", "pa", db, "parent", "a"),
                                    link(db, "orders", "user_id", db, "users", "id"),
                                    link(db, kWeird, kWeirdColumn, db, "users", "id"),
                                    link(db, "xref", "ext_id", m_other.databaseName(), "ext", "id")};
        QCOMPARE(m_inspector->foreignKeys(connection), expected);
        // Without a current database there is nothing of its own to list.
        QCOMPARE(m_inspector->foreignKeys(QStringLiteral("none QMYSQL")), QVariantList());
    }

    // The chips column is the row's details joined into one text. In these rows a node is hot
    // exactly when the access type is ALL, and those plans carry a warning.
    void explainPlans_data()
    {
        QTest::addColumn<QString>("connection");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("chips");
        QTest::addColumn<bool>("hot");
        QTest::addColumn<QStringList>("warnings");
        for (const char *driver : {"QMYSQL", "QMARIADB"}) {
            const QString owner = QStringLiteral("owner ") + driver;
            QTest::addRow("full scan %s", driver)
                << owner << "SELECT * FROM users" << "users" << "access=ALL, key=none, rows=3" << true
                << QStringList{"Full table scan on users (type=ALL)."};
            // No index covers name, so the server has to sort, which adds a second warning. The
            // closing semicolon must not count as a further statement.
            QTest::addRow("full scan and sort %s", driver)
                << owner << "SELECT * FROM users ORDER BY name;" << "users"
                << "access=ALL, key=none, rows=3, extra=Using filesort" << true
                << QStringList{"Full table scan on users (type=ALL).", "users uses Using filesort."};
            // The primary key finds the single row directly, hence const, no heat and no warning.
            QTest::addRow("key lookup %s", driver)
                << owner << "SELECT * FROM users WHERE id = 2" << "users" << "access=const, key=PRIMARY, rows=1"
                << false << QStringList();
            // With no table to read, the server leaves table, type, key and rows null: the label
            // becomes "(step)", the access chip disappears, the key reads "none" and rows stays
            // empty. The character lies beyond the BMP and so also tests the passing of four-byte
            // UTF-8.
            QTest::addRow("no table %s", driver)
                << owner << "SELECT '\U0001F600'" << "(step)" << "key=none, rows=, extra=No tables used" << false
                << QStringList();
            // The foreign key was declared without a name, so its index is named after the column.
            // That index holds the table's one column and answers the query alone. The table is
            // empty; rows=1 is the optimizer's estimate.
            QTest::addRow("hostile name %s", driver)
                << QStringLiteral("reader ") + driver << "SELECT * FROM " + q(kWeird) << kWeird
                << "access=index, key=" + kWeirdColumn + ", rows=1, extra=Using index" << false << QStringList();
        }
    }
    void explainPlans()
    {
        QFETCH(QString, connection);
        QFETCH(QString, sql);
        QVariantMap previous;
        // The plain run comes first and is kept in previous, so that the run with analysis can be
        // compared with it as a whole; "analyzed" is false even where analysis was asked for.
        for (bool analyze : {false, true}) {
            const QVariantMap result = m_inspector->explain(connection, sql, analyze);
            QVERIFY2(result.value("success").toBool(), qPrintable(result.value("error").toString()));
            QCOMPARE(result.value("driver").toString(), QStringLiteral("mysql"));
            QCOMPARE(result.value("analyzed").toBool(), false);
            QCOMPARE(result.value("root").toMap().value("label").toString(), QStringLiteral("Query plan"));
            const QVariantMap row = firstRow(result);
            QTEST(row.value("label").toString(), "label");
            QTEST(chips(row), "chips");
            QTEST(row.value("hot").toBool(), "hot");
            QTEST(result.value("warnings").toStringList(), "warnings");
            // Analysis changes nothing outside PostgreSQL.
            if (analyze)
                QCOMPARE(result, previous);
            previous = result;
        }
    }

    void explainCannotWrite_data() { driverRows(); }
    void explainCannotWrite()
    {
        QFETCH(QString, driver);
        const QString owner = "owner " + driver;
        // Asks through the fixture instead of the inspected connection; the result is 0 or 1.
        auto tableExists = [this] {
            return m_db
                .scalar("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()"
                        " AND TABLE_NAME = 'x'")
                .toInt();
        };
        // The whole map is compared, so a refusal holds the two entries and no partial plan.
        for (bool analyze : {false, true}) {
            QCOMPARE(m_inspector->explain(owner, QStringLiteral("SELECT 1; CREATE TABLE x(i int)"), analyze),
                     (QVariantMap{{"success", false}, {"error", "Explain takes one statement."}}));
        }
        // In this dialect the backslash keeps the literal open: one statement,
        // a SELECT of a text, and nothing is created.
        const QVariantMap literal =
            m_inspector->explain(owner, QStringLiteral("SELECT 'a\\'; CREATE TABLE x(i int); -- '"));
        // The server sees 'a\'; CREATE TABLE x(i int); -- ' as one literal, since the backslash
        // escapes the second quote. A splitter blind to that would end the text after the
        // backslash, find a second statement and refuse.
        QVERIFY2(literal.value("success").toBool(), qPrintable(literal.value("error").toString()));
        // Checked once for the three calls above, the two refused ones and the accepted one.
        QCOMPARE(tableExists(), 0);

        // Analysis is asked for here because it is the mode in which a statement might really be
        // run; the call must fail and the three users must remain.
        const QVariantMap deleting = m_inspector->explain(
            owner, QStringLiteral("WITH d AS (DELETE FROM users RETURNING *) SELECT * FROM d"), true);
        QCOMPARE(deleting.value("success").toBool(), false);
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM users")).toInt(), 3);
        DatabaseAdapter *adapter = manager().adapter(owner);
        // Asked on the very connection that explain() used: a transaction left open there would
        // show as 1 and would affect the statements that follow.
        QCOMPARE(adapter->execute(QStringLiteral("SELECT @@in_transaction")).rows.value(0).value(0).toInt(), 0);

        // The server's own message is fetched through the same adapter, so the test does not
        // depend on its wording; looking for "nope" makes sure that it is not empty. The inspector
        // has to pass it on unchanged.
        const QString expected = adapter->execute(QStringLiteral("EXPLAIN SELECT * FROM nope")).error;
        QVERIFY2(expected.contains(QStringLiteral("nope")), qPrintable(expected));
        QCOMPARE(m_inspector->explain(owner, QStringLiteral("SELECT * FROM nope")),
                 (QVariantMap{{"success", false}, {"error", expected}}));
    }
};

VORLA_TEST_MAIN(TestInspectorMariaDb)
#include "tst_inspectormariadb.moc"
