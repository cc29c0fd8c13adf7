// ctest-labels: unit
#include "qtsqladapter.h"
#include "testmain.h"

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

// The Qt SQL adapter against real SQLite files.
class TestQtSqlAdapter : public QObject
{
    Q_OBJECT

private:
    // Every test in this class puts its databases in this one directory, and files stay there from
    // one test to the next until the object is destroyed. A test that creates tables therefore
    // needs a file name of its own: a second CREATE TABLE on the same file would fail.
    QTemporaryDir m_dir;

    // Sets only the three fields an SQLite connection needs here; the others keep the defaults of
    // ConnectionParams. The name "local" is what name() and the opened and closed signals are
    // later expected to carry.
    ConnectionParams sqliteParams(const QString &file)
    {
        ConnectionParams p;
        p.name = QStringLiteral("local");
        p.driver = QStringLiteral("QSQLITE");
        p.database = m_dir.filePath(file);
        return p;
    }

    // Runs statements on the file through a connection of its own.
    void seed(const QString &file, const QStringList &statements)
    {
        const QString name = QStringLiteral("seed-") + file;
        {
            // The inner block ends the lives of the query and the handle before removeDatabase()
            // runs. Qt warns that a connection is still in use if either of them is alive at that
            // point.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(m_dir.filePath(file));
            QVERIFY(db.open());
            QSqlQuery q(db);
            // One exec() per statement, because Qt's SQLite driver refuses a text that holds
            // several.
            for (const QString &s : statements)
                QVERIFY2(q.exec(s), qPrintable(s));
        }
        QSqlDatabase::removeDatabase(name);
    }

private slots:
    // Qt Test runs this first and then calls connectOptionsPerDriver() once per row. The expected
    // strings are compared whole, so the order of the options counts as well as their presence.
    void connectOptionsPerDriver_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<int>("timeout");
        QTest::addColumn<bool>("ssl");
        QTest::addColumn<QString>("ca");
        QTest::addColumn<QString>("cert");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("options");
        const QString none;
        // Naming a CA file is what moves sslmode from require to verify-ca. The next two rows have
        // no CA and stay at require, even when a client certificate and key are given.
        QTest::newRow("pg verify-ca") << "QPSQL" << 30 << true << "/etc/ca.pem" << none << none
                                      << "connect_timeout=30;sslmode=verify-ca;sslrootcert='/etc/ca.pem'";
        QTest::newRow("pg require") << "QPSQL" << 30 << true << none << none << none
                                    << "connect_timeout=30;sslmode=require";
        QTest::newRow("pg client pair") << "QPSQL" << 5 << true << none << "/c.pem" << "/k.pem"
                                        << "connect_timeout=5;sslmode=require;sslcert='/c.pem';sslkey='/k.pem'";
        // A blank would otherwise end the value and start a parameter of the
        // path's choosing; backslash and apostrophe are escaped for libpq.
        QTest::newRow("pg quoted path") << "QPSQL" << 0 << true << "/a b/x sslmode=disable" << none
                                        << "/it's\\k" << "sslmode=verify-ca;sslrootcert='/a b/x sslmode=disable';sslkey='/it\\'s\\\\k'";
        // A timeout of zero or less leaves the option out altogether, and with ssl off the CA path
        // is ignored, so nothing remains to pass on.
        QTest::newRow("pg no timeout no ssl") << "QPSQL" << 0 << false << "/ca.pem" << none << none << "";
        QTest::newRow("pg negative timeout") << "QPSQL" << -4 << false << none << none << none << "";
        // The MySQL family gets its paths unquoted. SSL_CIPHER=DEFAULT appears whenever ssl is on,
        // even with no path set, as the following row shows; with ssl off the CA path is dropped
        // and only the timeout is left.
        QTest::newRow("mysql all") << "QMYSQL" << 30 << true << "/ca.pem" << "/c.pem" << "/k.pem"
                                   << "MYSQL_OPT_CONNECT_TIMEOUT=30;SSL_CIPHER=DEFAULT;SSL_CA=/ca.pem;SSL_CERT=/c.pem;SSL_KEY=/k.pem";
        QTest::newRow("mariadb no ca") << "QMARIADB" << 30 << true << none << none << none
                                       << "MYSQL_OPT_CONNECT_TIMEOUT=30;SSL_CIPHER=DEFAULT";
        QTest::newRow("mariadb plain") << "QMARIADB" << 12 << false << "/ca.pem" << none << none
                                       << "MYSQL_OPT_CONNECT_TIMEOUT=12";
        // ODBC and SQLite get no options at all, although timeout, ssl and a CA path are all set.
        QTest::newRow("odbc") << "QODBC" << 30 << true << "/ca.pem" << none << none << "";
        QTest::newRow("sqlite") << "QSQLITE" << 30 << true << "/ca.pem" << none << none << "";
    }
    void connectOptionsPerDriver()
    {
        QFETCH(QString, driver);
        QFETCH(int, timeout);
        QFETCH(bool, ssl);
        QFETCH(QString, ca);
        QFETCH(QString, cert);
        QFETCH(QString, key);
        QFETCH(QString, options);
        ConnectionParams p;
        p.driver = driver;
        p.timeout = timeout;
        p.ssl = ssl;
        p.sslCaCert = ca;
        p.sslClientCert = cert;
        p.sslClientKey = key;
        // The function is static and only builds text, so the PostgreSQL and MySQL rows need
        // neither a server nor the driver plugin.
        QCOMPARE(QtSqlAdapter::connectOptions(p), options);
    }

    void defaultSchemaStatements_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("schema");
        QTest::addColumn<QString>("statement");
        QTest::newRow("pg") << "QPSQL" << "app" << "SET search_path TO \"app\"";
        // A quote character inside the name is doubled, so a"b becomes "a""b". In the next row the
        // same doubling keeps the semicolon and the DROP inside one quoted identifier instead of
        // ending it early. MySQL and MariaDB follow the same rule with backticks.
        QTest::newRow("pg quote") << "QPSQL" << "a\"b" << "SET search_path TO \"a\"\"b\"";
        QTest::newRow("pg hostile") << "QPSQL" << "x\"; DROP TABLE t; --"
                                    << "SET search_path TO \"x\"\"; DROP TABLE t; --\"";
        QTest::newRow("mysql") << "QMYSQL" << "a`b" << "USE `a``b`";
        QTest::newRow("mariadb") << "QMARIADB" << "shop" << "USE `shop`";
        // An empty statement means there is nothing to run: for these two drivers whatever the
        // schema, and for PostgreSQL when the schema is empty.
        QTest::newRow("sqlite") << "QSQLITE" << "main" << "";
        QTest::newRow("odbc") << "QODBC" << "dbo" << "";
        QTest::newRow("empty") << "QPSQL" << "" << "";
    }
    void defaultSchemaStatements()
    {
        QFETCH(QString, driver);
        QFETCH(QString, schema);
        QFETCH(QString, statement);
        QCOMPARE(DatabaseAdapter::defaultSchemaStatement(driver, schema), statement);
    }

    void executeKeepsAtMostThousandRows_data()
    {
        QTest::addColumn<int>("available");
        QTest::addColumn<int>("kept");
        QTest::addColumn<bool>("truncated");
        QTest::newRow("none") << 0 << 0 << false;
        // The boundary pair: 1000 available rows are all kept and not reported as truncated, while
        // a single row more sets the flag and is itself dropped.
        QTest::newRow("exactly 1000") << 1000 << 1000 << false;
        QTest::newRow("1001") << 1001 << 1000 << true;
        QTest::newRow("5000") << 5000 << 1000 << true;
    }
    void executeKeepsAtMostThousandRows()
    {
        QFETCH(int, available);
        QFETCH(int, kept);
        QFETCH(bool, truncated);
        QtSqlAdapter adapter;
        QVERIFY(adapter.open(sqliteParams(QStringLiteral("rows.db"))));
        // arg() fills in every %1. The recursion always starts with i = 1, even for 0 available
        // rows, so the outer WHERE i <= 0 is what empties that case. For 1001 the recursion stops
        // after producing i = 1001.
        const QueryResult r = adapter.execute(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "SELECT i, 'row ' || i AS label FROM n WHERE i <= %1")
                .arg(available));
        QVERIFY2(r.success, qPrintable(r.error));
        // The extra parentheses are needed because the preprocessor would otherwise split the
        // macro's arguments at the commas inside the braces.
        QCOMPARE(r.columns, (QStringList{QStringLiteral("i"), QStringLiteral("label")}));
        QCOMPARE(r.rows.size(), kept);
        QCOMPARE(r.truncated, truncated);
        // first() and last() must not be called on an empty list, which is what the 0 row returns.
        // Since i counts from 1, a last value equal to kept shows that the leading rows were kept:
        // 5000 available end at 1000.
        if (kept > 0) {
            QCOMPARE(r.rows.first(), (QVariantList{1, QStringLiteral("row 1")}));
            QCOMPARE(r.rows.last().first().toInt(), kept);
        }
    }

    void executeStatementsWithoutResultSet()
    {
        QtSqlAdapter adapter;
        QVERIFY(adapter.open(sqliteParams(QStringLiteral("dml.db"))));
        QVERIFY(adapter.execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT)")).success);
        QueryResult r = adapter.execute(QStringLiteral("INSERT INTO t (v) VALUES ('a'), ('b'), (NULL)"));
        QVERIFY2(r.success, qPrintable(r.error));
        QVERIFY(r.columns.isEmpty());
        // All three inserted rows count, the NULL one included. The update below skips that row
        // through its WHERE clause and so reports 2.
        QCOMPARE(r.rowsAffected, 3);
        r = adapter.execute(QStringLiteral("UPDATE t SET v = 'x' WHERE v IS NOT NULL"));
        QVERIFY(r.success);
        QVERIFY(r.columns.isEmpty());
        QCOMPARE(r.rowsAffected, 2);

        // A SELECT that finds nothing still names its columns. That is how a caller tells it from
        // an INSERT or UPDATE, whose column list is empty.
        r = adapter.execute(QStringLiteral("SELECT id, v FROM t WHERE id > 100"));
        QVERIFY(r.success);
        QCOMPARE(r.columns, (QStringList{QStringLiteral("id"), QStringLiteral("v")}));
        QVERIFY(r.rows.isEmpty());

        // The table was empty before the insert, so SQLite numbered the rows 1 to 3 and id 3 is
        // the NULL row. It has to come back as a null value.
        r = adapter.execute(QStringLiteral("SELECT v FROM t WHERE id = 3"));
        QCOMPARE(r.rows.size(), 1);
        QVERIFY(r.rows.first().first().isNull());
    }

    void executeFailures()
    {
        QtSqlAdapter adapter;
        QVERIFY(adapter.open(sqliteParams(QStringLiteral("fail.db"))));
        QueryResult r = adapter.execute(QStringLiteral("SELECT * FROM missing_table"));
        QVERIFY(!r.success);
        QVERIFY2(r.error.contains(QStringLiteral("missing_table")), qPrintable(r.error));
        // The error text must carry no blanks or line breaks at either end.
        QCOMPARE(r.error, r.error.trimmed());

        // Qt refuses an empty text without an error text of its own.
        r = adapter.execute(QString());
        QVERIFY(!r.success);
        QCOMPARE(r.error, QStringLiteral("Query failed with no error message from the database driver."));

        // After close() the adapter answers with a text of its own. For an adapter that was never
        // opened only some non-empty error is required.
        adapter.close();
        r = adapter.execute(QStringLiteral("SELECT 1"));
        QVERIFY(!r.success);
        QCOMPARE(r.error, QStringLiteral("The database connection is not open."));

        QtSqlAdapter neverOpened;
        r = neverOpened.execute(QStringLiteral("SELECT 1"));
        QVERIFY(!r.success);
        QVERIFY(!r.error.isEmpty());
    }

    void sqliteIgnoresServerSettings()
    {
        QtSqlAdapter adapter;
        ConnectionParams p = sqliteParams(QStringLiteral("plain.db"));
        p.host = QStringLiteral("db.example");
        p.port = 5432;
        p.username = QStringLiteral("user");
        p.password = QStringLiteral("secret");
        p.ssl = true;
        p.sslCaCert = QStringLiteral("/a;b");
        p.timeout = 30;
        QVERIFY(adapter.open(p));
        QCOMPARE(QtSqlAdapter::connectOptions(p), QString());
        // The false stops Qt from opening the connection as a side effect of the lookup. The
        // handle then shows what the adapter really set: a port of -1 is Qt's value for one never
        // given.
        const QSqlDatabase db = QSqlDatabase::database(adapter.sqlConnectionName(), false);
        QVERIFY(db.hostName().isEmpty());
        QCOMPARE(db.port(), -1);
        QVERIFY(db.userName().isEmpty());
        QVERIFY(db.password().isEmpty());
        QVERIFY(db.connectOptions().isEmpty());
        QCOMPARE(db.databaseName(), p.database);
    }

    void identity()
    {
        QtSqlAdapter a;
        QtSqlAdapter b;
        // Read before open(), so the name exists from construction. It must differ between
        // adapters because Qt's registry is keyed by it, and adding a connection under a taken
        // name replaces the earlier one.
        QCOMPARE(a.sqlConnectionName().size(), 36);
        QVERIFY(a.sqlConnectionName() != b.sqlConnectionName());
        QVERIFY(a.inherits("DatabaseAdapter"));
        QVERIFY(a.open(sqliteParams(QStringLiteral("id.db"))));
        // name() gives the name from the parameters, not the one used for Qt's registry.
        QCOMPARE(a.name(), QStringLiteral("local"));
        QCOMPARE(a.driverName(), QStringLiteral("QSQLITE"));
    }

    void lifecycleSignalsAndRegistration()
    {
        {
            QtSqlAdapter neverOpened;
            QSignalSpy closed(&neverOpened, &DatabaseAdapter::closed);
            neverOpened.close();
            QCOMPARE(closed.size(), 0);
        }

        // Created with new so that the test decides when the destructor runs. The SQL name is
        // copied out and the spies are separate objects, so both can still be read after the
        // delete.
        auto *adapter = new QtSqlAdapter;
        const QString sqlName = adapter->sqlConnectionName();
        QSignalSpy opened(adapter, &DatabaseAdapter::opened);
        QSignalSpy closed(adapter, &DatabaseAdapter::closed);
        QVERIFY(adapter->open(sqliteParams(QStringLiteral("life.db"))));
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().first().toString(), QStringLiteral("local"));
        QVERIFY(QSqlDatabase::connectionNames().contains(sqlName));
        // A query that is still around when the adapter goes must not keep
        // the registration alive.
        QCOMPARE(adapter->execute(QStringLiteral("SELECT 1")).rows.size(), 1);
        // Deleting an open adapter closes it, announces that once with its name, and removes the
        // Qt registration.
        delete adapter;
        QCOMPARE(closed.size(), 1);
        QCOMPARE(closed.first().first().toString(), QStringLiteral("local"));
        QVERIFY(!QSqlDatabase::connectionNames().contains(sqlName));

        // Closed first: the destructor has nothing more to announce.
        auto *second = new QtSqlAdapter;
        QSignalSpy closedSecond(second, &DatabaseAdapter::closed);
        QVERIFY(second->open(sqliteParams(QStringLiteral("life.db"))));
        second->close();
        // A repeated close() emits nothing. Closing also leaves the connection registered; only
        // the destructor takes it out of Qt's list.
        second->close();
        QCOMPARE(closedSecond.size(), 1);
        const QString secondName = second->sqlConnectionName();
        QVERIFY(QSqlDatabase::connectionNames().contains(secondName));
        delete second;
        QCOMPARE(closedSecond.size(), 1);
        QVERIFY(!QSqlDatabase::connectionNames().contains(secondName));
    }

    void catalogue()
    {
        const QString file = QStringLiteral("cat.db");
        // The key is declared as (num, region) while the columns come as region, num, so the two
        // orders can be told apart. The other tables have a dot, a double quote and an apostrophe
        // in their names, which breaks any lookup that splits or quotes names carelessly.
        seed(file, {QStringLiteral("CREATE TABLE orders (region TEXT NOT NULL, num INTEGER NOT NULL, "
                                   "total REAL, note TEXT, data BLOB, flag BOOLEAN, PRIMARY KEY (num, region))"),
                    QStringLiteral("CREATE TABLE \"a.b\" (x INTEGER PRIMARY KEY, y TEXT)"),
                    QStringLiteral("CREATE TABLE \"q\"\"t'\" (k TEXT PRIMARY KEY)"),
                    QStringLiteral("CREATE VIEW totals AS SELECT region, total FROM orders")});
        QtSqlAdapter adapter;
        QVERIFY(adapter.open(sqliteParams(file)));

        // The view is not among the tables. Sorting keeps the check independent of the order the
        // driver returns.
        QStringList tables = adapter.tables();
        tables.sort();
        QCOMPARE(tables, (QStringList{QStringLiteral("a.b"), QStringLiteral("orders"), QStringLiteral("q\"t'")}));

        // Key order, not column order.
        QCOMPARE(adapter.primaryKeys(QStringLiteral("orders")),
                 (QStringList{QStringLiteral("num"), QStringLiteral("region")}));
        QCOMPARE(adapter.primaryKeys(QStringLiteral("a.b")), QStringList{QStringLiteral("x")});
        QCOMPARE(adapter.primaryKeys(QStringLiteral("q\"t'")), QStringList{QStringLiteral("k")});
        // A view and an unknown table both give an empty key list.
        QVERIFY(adapter.primaryKeys(QStringLiteral("totals")).isEmpty());
        QVERIFY(adapter.primaryKeys(QStringLiteral("nothing")).isEmpty());

        const QVariantList columns = adapter.columns(QStringLiteral("orders"));
        QStringList described;
        // columns() reports Qt type names such as QString and int, whereas schema(), checked
        // further down, reports the types as declared in SQL, such as TEXT and INTEGER.
        for (const QVariant &c : columns)
            described << c.toMap().value(QStringLiteral("name")).toString() + QLatin1Char(':')
                    + c.toMap().value(QStringLiteral("type")).toString();
        QCOMPARE(described, (QStringList{QStringLiteral("region:QString"), QStringLiteral("num:int"),
                                         QStringLiteral("total:double"), QStringLiteral("note:QString"),
                                         QStringLiteral("data:QByteArray"), QStringLiteral("flag:bool")}));
        QCOMPARE(adapter.columns(QStringLiteral("a.b")).size(), 2);
        QVERIFY(adapter.columns(QStringLiteral("nothing")).isEmpty());

        const QVariantList schemas = adapter.schemas();
        QCOMPARE(schemas.size(), 1);
        QCOMPARE(schemas.first().toMap().value(QStringLiteral("name")).toString(), QStringLiteral("main"));
        // SQLite has the single schema main here, and its table list must equal what schema()
        // returns flat.
        const QVariantList flat = adapter.schema();
        QCOMPARE(schemas.first().toMap().value(QStringLiteral("tables")).toList(), flat);

        // Tables first, then views.
        QCOMPARE(flat.size(), 4);
        QCOMPARE(flat.last().toMap().value(QStringLiteral("name")).toString(), QStringLiteral("totals"));
        QCOMPARE(flat.last().toMap().value(QStringLiteral("type")).toString(), QStringLiteral("view"));
        QVariantMap orders;
        // Found by name, since only the place of the view is fixed. If the table were absent the
        // map would stay empty and the type check below would fail.
        for (const QVariant &t : flat) {
            if (t.toMap().value(QStringLiteral("name")) == QStringLiteral("orders"))
                orders = t.toMap();
        }
        QCOMPARE(orders.value(QStringLiteral("type")).toString(), QStringLiteral("table"));
        const QVariantList cols = orders.value(QStringLiteral("columns")).toList();
        QCOMPARE(cols.size(), 6);
        const auto col = [&](int i) { return cols.at(i).toMap(); };
        const QStringList types{QStringLiteral("TEXT"), QStringLiteral("INTEGER"), QStringLiteral("REAL"),
                                QStringLiteral("TEXT"), QStringLiteral("BLOB"), QStringLiteral("BOOLEAN")};
        // Both lists follow column order. Region and num form the key and are declared NOT NULL;
        // the other four columns are neither.
        const QList<bool> pk{true, true, false, false, false, false};
        const QList<bool> nullable{false, false, true, true, true, true};
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(col(i).value(QStringLiteral("type")).toString(), types.at(i));
            QCOMPARE(col(i).value(QStringLiteral("pk")).toBool(), pk.at(i));
            QCOMPARE(col(i).value(QStringLiteral("nullable")).toBool(), nullable.at(i));
            QCOMPARE(col(i).value(QStringLiteral("fk")).toBool(), false);
        }
    }

    void catalogueOnClosedConnectionIsEmpty()
    {
        // Never opened: the catalogue calls return empty lists.
        QtSqlAdapter adapter;
        QVERIFY(adapter.tables().isEmpty());
        QVERIFY(adapter.schema().isEmpty());
        QVERIFY(adapter.schemas().isEmpty());
        QVERIFY(adapter.columns(QStringLiteral("t")).isEmpty());
    }

    void uncappedReadBindsValues()
    {
        QtSqlAdapter adapter;
        QVERIFY(adapter.open(sqliteParams(QStringLiteral("read.db"))));
        // read() has no limit of 1000 rows, unlike execute(), so all 2500 arrive. Values bind in
        // order: the first ? bounds the recursion, the second is the text. Its apostrophe needs no
        // escaping because it never becomes part of the SQL.
        const QueryResult r = adapter.read(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                           "SELECT i, ? FROM n"),
            {2500, QStringLiteral("o'brien")});
        QVERIFY2(r.success, qPrintable(r.error));
        QCOMPARE(r.rows.size(), 2500);
        QVERIFY(!r.truncated);
        QCOMPARE(r.rows.last().at(1).toString(), QStringLiteral("o'brien"));
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file
// rather than a header.
VORLA_TEST_MAIN(TestQtSqlAdapter)
#include "tst_qtsqladapter.moc"
