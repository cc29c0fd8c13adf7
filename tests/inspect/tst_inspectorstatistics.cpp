// ctest-labels: pg mariadb
#include "databaseinspector.h"
#include "qtsqladapter.h"
#include "scriptedadapter.h"
#include "../connections/serverfixture.h"
#include "testmain.h"

#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <memory>

// Table statistics, DDL and server metrics against the loopback PostgreSQL 15
// and MariaDB 10.11 servers and a SQLite file: the real catalogues, names
// that would run SQL if they were spliced, a schema-qualified table beside a
// same-named one, a role that may only read, and a table wider than 1,000
// columns.
namespace {
// The entries cover a single quote, a backslash, both identifier quotes, letter case, and two
// names that would end a quoted name and start a second statement. The SQLite test uses the same
// list, so a new entry must be a legal table name in all three engines. The last two create a
// table called pwn if they are ever run as SQL, which is what the tests look for afterwards.
const QStringList kHostileNames{QStringLiteral("o'brien"),
                                QStringLiteral("a\\b"),
                                QStringLiteral("x\"y"),
                                QStringLiteral("x`y"),
                                QStringLiteral("Mixed"),
                                QStringLiteral("t'; CREATE TABLE pwn(i int); --"),
                                QStringLiteral("t`; CREATE TABLE pwn(i int); --")};

// Double-quoted form. sqliteFile uses it too, because SQLite accepts the same quoting.
QString pgQuoted(const QString &name)
{
    return DatabaseAdapter::quoteIdentifier(QStringLiteral("QPSQL"), name);
}
// Backtick form, used for both MariaDB drivers: the quoting belongs to the server, so the QMARIADB
// row expects the same text as the QMYSQL row.
QString myQuoted(const QString &name)
{
    return DatabaseAdapter::quoteIdentifier(QStringLiteral("QMYSQL"), name);
}

// Columns are named c1, c2 and so on, all int: 2 gives "CREATE TABLE wide (c1 int, c2 int)". The
// names are plain, so they need no quoting.
QString wideTable(int columns)
{
    QStringList defs;
    for (int i = 1; i <= columns; ++i)
        defs << QStringLiteral("c%1 int").arg(i);
    return QStringLiteral("CREATE TABLE wide (%1)").arg(defs.join(QStringLiteral(", ")));
}

// Gives the first match, or an empty map if the column is missing. Reading a key of the empty map
// yields an empty string, so a missing column fails the comparison that follows.
QVariantMap columnNamed(const QVariantList &columns, const QString &name)
{
    for (const QVariant &c : columns) {
        if (c.toMap().value("column").toString() == name)
            return c.toMap();
    }
    return {};
}

// One open adapter behind the name "db".
struct Opened
{
    // The order of these members matters: they are built from top to bottom, so the provider
    // exists when the inspector is given its address, and they are destroyed in reverse.
    FakeProvider provider;
    QtSqlAdapter adapter;
    DatabaseInspector inspector{&provider};
    // QVERIFY returns from the function it stands in, so it can't stop a test from inside the
    // constructor. The result of open() is kept here, and a test must check it before it uses the
    // inspector.
    bool ok = false;

    explicit Opened(const ConnectionParams &params)
    {
        // The adapter is registered whether or not it opened; only ok tells the two cases apart.
        ok = adapter.open(params);
        provider.adapters.insert(QStringLiteral("db"), &adapter);
    }
    // Runs also when a failed check returns early from a test, so the connection does not outlive
    // the test that opened it.
    ~Opened() { adapter.close(); }
};
} // namespace

// The fixtures are made once and shared by the slots, so the tests use table names that do not
// collide. Each test that needs a server asks for its service first, before it touches the
// fixture.
class TestInspectorStatistics : public QObject
{
    Q_OBJECT

    std::unique_ptr<ServerFixture> m_pg;
    // One fixture serves both the QMYSQL and the QMARIADB rows; the driver is chosen when the
    // connection parameters are asked for.
    std::unique_ptr<ServerFixture> m_maria;
    // Holds the SQLite file and is deleted with its contents when the test object goes.
    QTemporaryDir m_dir;

    // True when no pwn table exists. Neither query filters by schema, so a table created outside
    // the current schema would be found as well.
    bool noPwnTable(ServerFixture &fx)
    {
        return fx.scalar(fx.isPg() ? QStringLiteral("SELECT count(*) FROM pg_class WHERE relname = 'pwn'")
                                   : QStringLiteral("SELECT count(*) FROM information_schema.TABLES"
                                                    " WHERE TABLE_NAME = 'pwn'"))
                   .toInt()
            == 0;
    }

private slots:
    // QtTest runs this before the first test and runs none of them if a check here fails.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_pg = std::make_unique<ServerFixture>("pg");
        m_maria = std::make_unique<ServerFixture>("mariadb");
    }
    // Ends the fixtures at a fixed point, after the last test. Resetting an empty pointer does
    // nothing, so this also holds when initTestCase stopped before making them.
    void cleanupTestCase()
    {
        m_pg.reset();
        m_maria.reset();
    }

    void postgresStatistics()
    {
        VORLA_REQUIRE_SERVICE("pg");
        // The data is chosen for known statistics: u is unique and ascending, ten has 10 values, q
        // has 400, and j is all NULL. The n_distinct override must come before ANALYZE, because it
        // takes effect at the next ANALYZE. The table fresh is not analyzed at all.
        QVERIFY2(m_pg->run({QStringLiteral("CREATE TABLE stats_t (u int PRIMARY KEY, ten int, q int, j json)"),
                            QStringLiteral("INSERT INTO stats_t SELECT i, i % 10, i % 400, NULL FROM generate_series(1, 2000) i"),
                            QStringLiteral("ALTER TABLE stats_t ALTER COLUMN q SET (n_distinct = -0.25)"),
                            QStringLiteral("ANALYZE stats_t"), QStringLiteral("CREATE TABLE fresh (x int)")}),
                 qPrintable(m_pg->error()));
        Opened db(m_pg->params());
        QVERIFY(db.ok);

        const QVariantMap stats = db.inspector.tableStats("db", "stats_t");
        QCOMPARE(stats.value("driver").toString(), QStringLiteral("QPSQL"));
        QCOMPARE(stats.value("tableName").toString(), QStringLiteral("stats_t"));
        // Exact although it is an estimate: ANALYZE samples up to 30,000 rows at the default
        // target, so it reads all 2,000.
        QCOMPARE(stats.value("rowEstimate").toLongLong(), 2000);
        QVERIFY(stats.value("pages").toLongLong() > 0);
        for (const char *key : {"totalSize", "tableSize", "indexesSize"})
            QVERIFY2(stats.value(key).toString().contains(QLatin1Char('k')), key); // "88 kB"
        // The statistics collector's counts lag behind; they are numbers.
        QVERIFY(stats.value("liveRows").isValid() && !stats.value("liveRows").isNull());
        // ANALYZE alone sets no vacuum time, while it does set the analyze time checked next.
        QVERIFY(stats.value("lastVacuum").isNull());
        // Parsing with the exact pattern also fixes the format: a string with seconds or a zone
        // would not parse.
        QVERIFY(QDateTime::fromString(stats.value("lastAnalyze").toString(), "yyyy-MM-dd HH:mm").isValid());

        const QVariantList columns = stats.value("columns").toList();
        QStringList order;
        for (const QVariant &c : columns)
            order << c.toMap().value("column").toString();
        // Sorted by name; the table declares them as u, ten, q, j.
        QCOMPARE(order, (QStringList{"j", "q", "ten", "u"}));
        // PostgreSQL stores -1 as the distinct figure of a column whose values are all different,
        // and that is shown in words.
        QCOMPARE(columnNamed(columns, "u").value("distinct").toString(), QStringLiteral("All unique"));
        // The rows were inserted with u ascending, so physical and logical order agree and the
        // correlation is exactly 1.
        QCOMPARE(columnNamed(columns, "u").value("correlation").toString(), QStringLiteral("1.00 \u2191"));
        // A count is stored as such while it is at most a tenth of the rows: 10 is below 200, so
        // the plain number appears.
        QCOMPARE(columnNamed(columns, "ten").value("distinct").toString(), QStringLiteral("10"));
        // A negative figure is a fraction of the rows. Counting would give 400 of 2,000, or 20%,
        // so 25% shows that the -0.25 override is what is read.
        QCOMPARE(columnNamed(columns, "q").value("distinct").toString(), QStringLiteral("25% unique"));
        QCOMPARE(columnNamed(columns, "j").value("nullFrac").toString(), QStringLiteral("100.0%"));
        QCOMPARE(columnNamed(columns, "u").value("avgWidth").toString(), QStringLiteral("4 B"));

        // The table exists but has no statistics rows yet, so its column list is empty.
        QCOMPARE(db.inspector.tableStats("db", "fresh").value("columns").toList(), QVariantList());
        // An unknown table: the two keys and no columns, nothing else.
        QCOMPARE(db.inspector.tableStats("db", "nope"),
                 (QVariantMap{{"driver", "QPSQL"}, {"tableName", "nope"}, {"columns", QVariantList()}}));
    }

    void postgresDdlAndSchemas()
    {
        VORLA_REQUIRE_SERVICE("pg");
        // The two users tables share no column name, so the DDL alone shows which one was read.
        // The key of audit.users is (n, uid), against the column order, to tell key order from
        // table order.
        QVERIFY2(m_pg->run({QStringLiteral("CREATE SCHEMA audit"),
                            QStringLiteral("CREATE TABLE public.users (id int PRIMARY KEY, email varchar(80) NOT NULL)"),
                            QStringLiteral("CREATE TABLE audit.users (uid bigint, at char(3), amount numeric(10,2),"
                                           " plain numeric, tags text[], n int DEFAULT 7 NOT NULL, PRIMARY KEY (n, uid))"),
                            QStringLiteral("CREATE TABLE nokey (a int)"),
                            QStringLiteral("CREATE VIEW v AS SELECT 1 AS one")}),
                 qPrintable(m_pg->error()));
        Opened db(m_pg->params());
        QVERIFY(db.ok);

        // A schema that is passed in appears in the statement. uid was declared without NOT NULL
        // but gets it from the primary key, and the key lists n before uid as it was defined.
        QCOMPARE(db.inspector.tableDdl("db", "users", "audit"),
                 QStringLiteral("CREATE TABLE \"audit\".\"users\" (\n"
                                "    \"uid\" BIGINT NOT NULL,\n"
                                "    \"at\" CHAR(3),\n"
                                "    \"amount\" NUMERIC(10,2),\n"
                                "    \"plain\" NUMERIC,\n"
                                "    \"tags\" _text[],\n"
                                "    \"n\" INTEGER DEFAULT 7 NOT NULL,\n"
                                "    PRIMARY KEY (\"n\", \"uid\")\n"
                                ");"));
        // Without a schema the search path decides: public's table alone.
        QCOMPARE(db.inspector.tableDdl("db", "users"),
                 QStringLiteral("CREATE TABLE \"users\" (\n    \"id\" INTEGER NOT NULL,\n"
                                "    \"email\" VARCHAR(80) NOT NULL,\n    PRIMARY KEY (\"id\")\n);"));
        // Without a key there is no PRIMARY KEY line, and so no comma after the last column.
        QCOMPARE(db.inspector.tableDdl("db", "nokey"), QStringLiteral("CREATE TABLE \"nokey\" (\n    \"a\" INTEGER\n);"));
        QCOMPARE(db.inspector.tableDdl("db", "nope"), QString());
        // A schema that was named is binding: there is no fallback to the users table in public.
        QCOMPARE(db.inspector.tableDdl("db", "users", "nowhere"), QString());

        // The row estimates serve as markers. Both tables are analyzed while empty and get 0; then
        // audit.users gets one row and a second ANALYZE, which makes it 1 while the public table
        // stays at 0.
        QVERIFY2(m_pg->run({QStringLiteral("ANALYZE audit.users"), QStringLiteral("ANALYZE public.users"),
                            QStringLiteral("INSERT INTO audit.users (uid, n) VALUES (1, 1)"),
                            QStringLiteral("ANALYZE audit.users")}),
                 qPrintable(m_pg->error()));
        const QVariantMap audit = db.inspector.tableStats("db", "users", "audit");
        QStringList auditColumns;
        for (const QVariant &c : audit.value("columns").toList())
            auditColumns << c.toMap().value("column").toString();
        // The row leaves most of these columns NULL, yet they are listed: ANALYZE stores
        // statistics for all-NULL columns too.
        QCOMPARE(auditColumns, (QStringList{"amount", "at", "n", "plain", "tags", "uid"}));
        QCOMPARE(audit.value("rowEstimate").toLongLong(), 1);
        QCOMPARE(db.inspector.tableStats("db", "users").value("rowEstimate").toLongLong(), 0);

        // Only the search path changes which same-named table is meant.
        QVERIFY(db.adapter.execute(QStringLiteral("SET search_path TO audit, public")).success);
        // The setting belongs to the session of db.adapter, which the inspector also queries
        // through, so it lasts for the checks below. Only audit.users has a uid column.
        QVERIFY(db.inspector.tableDdl("db", "users").contains(QStringLiteral("\"uid\" BIGINT")));
        // Outside the search path: the first non-system schema by name.
        QVERIFY(db.adapter.execute(QStringLiteral("SET search_path TO pg_catalog")).success);
        // Neither users table is on the path now, and audit sorts before public. The name stays
        // unqualified because the caller passed no schema.
        QVERIFY(db.inspector.tableDdl("db", "users").startsWith(QStringLiteral("CREATE TABLE \"users\" (\n    \"uid\"")));
    }

    // The key of a table is read from the system catalogue, which a role that
    // may only read sees too.
    void postgresKeyForAReadOnlyRole()
    {
        VORLA_REQUIRE_SERVICE("pg");
        // The key is (b, a) while the columns are a, b, so an answer built from column order would
        // fail.
        QVERIFY2(m_pg->run({QStringLiteral("CREATE TABLE pairs (a int, b int, c text DEFAULT 'x', PRIMARY KEY (b, a))")}),
                 qPrintable(m_pg->error()));
        // The role has to exist before it can be granted anything. An empty name means it could
        // not be made, and the fixture's error says why.
        const QString user = m_pg->readOnlyUser();
        QVERIFY2(!user.isEmpty(), qPrintable(m_pg->error()));
        QVERIFY2(m_pg->grantRead(QStringLiteral("pairs")), qPrintable(m_pg->error()));
        // A copy, so the owner's parameters stay as they are for the other tests.
        ConnectionParams p = m_pg->params();
        p.username = user;
        p.password = m_pg->readOnlyPassword();
        Opened db(p);
        QVERIFY(db.ok);
        // The default is the server's own rendering, which adds the cast: 'x' comes back as
        // 'x'::text.
        QCOMPARE(db.inspector.tableDdl("db", "pairs"),
                 QStringLiteral("CREATE TABLE \"pairs\" (\n    \"a\" INTEGER NOT NULL,\n    \"b\" INTEGER NOT NULL,\n"
                                "    \"c\" TEXT DEFAULT 'x'::text,\n    PRIMARY KEY (\"b\", \"a\")\n);"));
    }

    // The first column picks the fixture, the second the Qt driver. serverMetrics_data calls this
    // too, so a row added here also runs there.
    void serverHostileNamesAndWideTables_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("driver");
        QTest::newRow("pg") << "pg" << "QPSQL";
        QTest::newRow("mariadb QMYSQL") << "mariadb" << "QMYSQL";
        QTest::newRow("mariadb QMARIADB") << "mariadb" << "QMARIADB";
    }
    void serverHostileNamesAndWideTables()
    {
        QFETCH(QString, service);
        QFETCH(QString, driver);
        VORLA_REQUIRE_SERVICE(service.toLatin1().constData());
        ServerFixture &fx = service == QLatin1String("pg") ? *m_pg : *m_maria;
        const bool pg = fx.isPg();
        // Static, so it outlives a data row. The two MariaDB rows share one database, and without
        // this the second would try to create tables that already exist.
        static QSet<QString> prepared;
        if (!prepared.contains(service)) {
            QStringList statements;
            for (const QString &name : kHostileNames)
                statements << QStringLiteral("CREATE TABLE %1 (id int PRIMARY KEY, v int)").arg(pg ? pgQuoted(name) : myQuoted(name));
            if (pg)
                statements << wideTable(1200); // InnoDB takes at most 1017 columns
            QVERIFY2(fx.run(statements), qPrintable(fx.error()));
            // Set after the check, so a service whose statements failed is not taken as prepared
            // by a later row.
            prepared.insert(service);
        }
        Opened db(fx.params(driver));
        QVERIFY(db.ok);
        for (const QString &name : kHostileNames) {
            const QVariantMap stats = db.inspector.tableStats("db", name);
            // The name comes back as it was given, without quotes or escapes.
            QCOMPARE(stats.value("tableName").toString(), name);
            // This key is there only for a table that was found, so it proves the lookup matched
            // the name.
            QVERIFY2(stats.contains("rowEstimate"), qPrintable(name));
            const QString ddl = db.inspector.tableDdl("db", name);
            QVERIFY2(ddl.contains(pg ? pgQuoted(name) : myQuoted(name)), qPrintable(ddl));
            // MariaDB's text is the server's own, in lower case and with the display width that it
            // prints for int.
            QVERIFY2(ddl.contains(pg ? QStringLiteral("\"id\" INTEGER NOT NULL") : QStringLiteral("`id` int(11) NOT NULL")),
                     qPrintable(ddl));
            if (!pg)
                QCOMPARE(stats.value("engine").toString(), QStringLiteral("InnoDB"));
        }
        // Checked after the loop, when both the statistics and the DDL of all the names have been
        // asked for.
        QVERIFY(noPwnTable(fx));
        // "Mixed" is found by its own case only.
        QVERIFY(!db.inspector.tableStats("db", "mixed").contains("rowEstimate"));

        // Past the 1,000-row cap of a plain statement: every column.
        if (pg)
            QCOMPARE(db.inspector.tableDdl("db", "wide").count(QStringLiteral("\" INTEGER")), 1200);
    }

    void mariadbStatistics()
    {
        VORLA_REQUIRE_SERVICE("mariadb");
        // ANALYZE TABLE refreshes InnoDB's row estimate, which the test then expects to be exactly
        // 2.
        QVERIFY2(m_maria->run({QStringLiteral("CREATE TABLE items (id int PRIMARY KEY, name varchar(20)) ENGINE=InnoDB"),
                               QStringLiteral("INSERT INTO items VALUES (1, 'a'), (2, 'b')"),
                               QStringLiteral("ANALYZE TABLE items"),
                               QStringLiteral("CREATE VIEW items_v AS SELECT id FROM items")}),
                 qPrintable(m_maria->error()));
        Opened db(m_maria->params(QStringLiteral("QMARIADB")));
        QVERIFY(db.ok);
        const QVariantMap stats = db.inspector.tableStats("db", "items");
        QCOMPARE(stats.value("driver").toString(), QStringLiteral("QMARIADB"));
        QCOMPARE(stats.value("rowEstimate").toLongLong(), 2);
        QVERIFY(stats.value("tableSize").toString().endsWith(QStringLiteral(" KB")));
        // Not scaled to KB: with the default 16 KB page, two rows give 16384 / 2 = 8192 bytes a
        // row, still shown in B.
        QVERIFY(stats.value("avgRowLength").toString().endsWith(QStringLiteral(" B")));
        QVERIFY(QDateTime::fromString(stats.value("createTime").toString(), "yyyy-MM-dd HH:mm").isValid());
        // With the database named: the same table.
        QCOMPARE(db.inspector.tableStats("db", "items", m_maria->databaseName()).value("rowEstimate").toLongLong(), 2);
        // A database that lacks the table leaves just these two keys. PostgreSQL's answer for an
        // unknown table has an empty column list as well.
        QCOMPARE(db.inspector.tableStats("db", "items", "information_schema"),
                 (QVariantMap{{"driver", "QMARIADB"}, {"tableName", "items"}}));

        // A view has no lengths.
        const QVariantMap view = db.inspector.tableStats("db", "items_v");
        // The catalogue has NULL sizes for a view, and they are shown as zero.
        QCOMPARE(view.value("totalSize").toString(), QStringLiteral("0 B"));
        QCOMPARE(view.value("tableSize").toString(), QStringLiteral("0 B"));
        QCOMPARE(view.value("avgRowLength").toString(), QStringLiteral(" B"));
        // The row estimate stays null instead of turning into 0, so a view can be told from an
        // empty table.
        QVERIFY(view.value("rowEstimate").isNull());

        const QString ddl = db.inspector.tableDdl("db", "items");
        QVERIFY2(ddl.startsWith(QStringLiteral("CREATE TABLE `items` (")), qPrintable(ddl));
        // The server's statement is passed on without a semicolon, unlike the PostgreSQL and
        // SQLite results.
        QVERIFY(!ddl.endsWith(QLatin1Char(';')));
        // Naming the current database does not qualify the name in the statement.
        QCOMPARE(db.inspector.tableDdl("db", "items", m_maria->databaseName()), ddl);
        QCOMPARE(db.inspector.tableDdl("db", "nope"), QString());
    }

    void serverMetrics_data()
    {
        // QtTest collects columns and rows for the test whose data function is running, so a
        // direct call fills the table of serverMetrics.
        serverHostileNamesAndWideTables_data();
    }
    void serverMetrics()
    {
        QFETCH(QString, service);
        QFETCH(QString, driver);
        VORLA_REQUIRE_SERVICE(service.toLatin1().constData());
        ServerFixture &fx = service == QLatin1String("pg") ? *m_pg : *m_maria;
        // This test runs no statements through the fixture, so it asks for the database itself
        // before it connects.
        QVERIFY2(fx.create(), qPrintable(fx.error()));
        Opened db(fx.params(driver));
        QVERIFY(db.ok);
        const QVariantMap sample = db.inspector.metrics("db");
        // A QVariantMap returns its keys sorted, so both lists are alphabetical. The whole list is
        // compared, so an extra key fails as well as a missing one.
        const QStringList keys = fx.isPg()
            ? QStringList{"blksHit", "blksRead", "blocked", "commits", "connections", "dbSize", "driver", "rollbacks",
                          "serverMetrics", "tuples"}
            // MariaDB 10.11 reports no Innodb_rows_read: that counter is left out.
            : QStringList{"bpReadReq", "bpReads", "commits", "connections", "dbSize", "driver", "queries",
                          "serverMetrics"};
        QCOMPARE(sample.keys(), keys);
        // The server family, not the Qt driver name: both MariaDB drivers report mysql.
        QCOMPARE(sample.value("driver").toString(), fx.isPg() ? QStringLiteral("postgres") : QStringLiteral("mysql"));
        QCOMPARE(sample.value("serverMetrics").toBool(), true);
        // The connection that takes the sample counts itself, so the figure can't be 0.
        QVERIFY(sample.value("connections").toDouble() >= 1);
        QVERIFY(sample.value("dbSize").toLongLong() >= 0);
        if (fx.isPg()) {
            QVERIFY(sample.value("dbSize").toLongLong() > 1000000); // a fresh database is several MB
            QCOMPARE(sample.value("blocked").toLongLong(), 0);
        } else {
            QCOMPARE(sample.value("queries").typeId(), QMetaType::Double);
            QVERIFY(sample.value("queries").toDouble() > 0);
        }
        // Counters move between two samples.
        db.adapter.execute(QStringLiteral("SELECT 1"));
        const QVariantMap next = db.inspector.metrics("db");
        const char *counter = fx.isPg() ? "tuples" : "queries";
        // Not strictly greater: PostgreSQL publishes its counters with a delay, so two quick
        // samples may be equal.
        QVERIFY(next.value(counter).toDouble() >= sample.value(counter).toDouble());
    }

    // SQLite: the exact count, the table's own pages from dbstat, its own
    // indexes only, the stored statement, and the file's size as metrics.
    void sqliteFile()
    {
        const QString path = m_dir.filePath(QStringLiteral("inspect.db"));
        {
            // The inner scope destroys the query and the connection object before removeDatabase()
            // below. Qt warns that the connection is still in use if either is alive at that
            // point.
            QSqlDatabase seed = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("seed"));
            seed.setDatabaseName(path);
            QVERIFY(seed.open());
            QSqlQuery q(seed);
            // UNIQUE makes SQLite add an index of its own beside the explicit t_v. The view and
            // the index are there to check that they yield no table DDL.
            QStringList statements{QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, code TEXT UNIQUE, v)"),
                                   QStringLiteral("CREATE INDEX t_v ON t(v)"),
                                   QStringLiteral("CREATE VIEW tv AS SELECT id FROM t")};
            for (const QString &name : kHostileNames)
                statements << QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY)").arg(pgQuoted(name));
            for (const QString &s : statements)
                QVERIFY2(q.exec(s), qPrintable(s));
            // One transaction for all the rows; otherwise each INSERT would commit, and sync the
            // file, by itself.
            seed.transaction();
            // A single arg() replaces both places marked %1: for i = 7 the values are ('c7', 7),
            // so code stays unique.
            for (int i = 0; i < 3000; ++i)
                q.exec(QStringLiteral("INSERT INTO t (code, v) VALUES ('c%1', %1)").arg(i));
            seed.commit();
            seed.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("seed"));

        ConnectionParams p;
        p.name = QStringLiteral("file");
        p.driver = QStringLiteral("QSQLITE");
        p.database = path;
        Opened db(p);
        QVERIFY(db.ok);
        const QVariantMap stats = db.inspector.tableStats("db", "t");
        QCOMPARE(stats.value("rowEstimate").toLongLong(), 3000);
        QCOMPARE(stats.value("indexCount").toLongLong(), 1); // the UNIQUE's own index is not counted
        const QVariantMap sample = db.inspector.metrics("db");
        // A file has no sessions or server counters, so its size is the only figure.
        QCOMPARE(sample.keys(), (QStringList{"dbSize", "driver", "serverMetrics"}));
        QCOMPARE(sample.value("dbSize").typeId(), QMetaType::LongLong);
        QCOMPARE(sample.value("dbSize").toLongLong(), QFileInfo(path).size());
        // The table's pages are fewer than the file's.
        QVERIFY(stats.value("tableSize").toString().endsWith(QStringLiteral(" KB")));
        // The file also holds the indexes and the other tables, so its formatted size must differ
        // from that of t alone.
        QVERIFY(stats.value("tableSize") != DatabaseInspector::formatBytes(QFileInfo(path).size()));

        // SQLite keeps the statement as it was typed, so the layout and the missing type of v
        // survive; only the semicolon is added.
        QCOMPARE(db.inspector.tableDdl("db", "t"),
                 QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, code TEXT UNIQUE, v);"));
        // Views and indexes stand in sqlite_master beside the tables but give an empty result,
        // like an unknown name.
        QCOMPARE(db.inspector.tableDdl("db", "tv"), QString());
        QCOMPARE(db.inspector.tableDdl("db", "t_v"), QString());
        QCOMPARE(db.inspector.tableDdl("db", "nope"), QString());
        for (const QString &name : kHostileNames) {
            QCOMPARE(db.inspector.tableStats("db", name).value("rowEstimate").toLongLong(), 0);
            // The stored text has the quoting that was used to create the table, so the expected
            // name is quoted the same way.
            QCOMPARE(db.inspector.tableDdl("db", name),
                     QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY);").arg(pgQuoted(name)));
        }
        // Read through the adapter under test: one row with one column, the count 0.
        QCOMPARE(db.adapter.read(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'pwn'")).rows,
                 (QList<QVariantList>{{0}}));
    }
};

VORLA_TEST_MAIN(TestInspectorStatistics)
#include "tst_inspectorstatistics.moc"
