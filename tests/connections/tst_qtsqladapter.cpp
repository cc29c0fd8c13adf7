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
    QTemporaryDir m_dir;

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
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(m_dir.filePath(file));
            QVERIFY(db.open());
            QSqlQuery q(db);
            for (const QString &s : statements)
                QVERIFY2(q.exec(s), qPrintable(s));
        }
        QSqlDatabase::removeDatabase(name);
    }

private slots:
    void executeKeepsAtMostThousandRows_data()
    {
        QTest::addColumn<int>("available");
        QTest::addColumn<int>("kept");
        QTest::addColumn<bool>("truncated");
        QTest::newRow("none") << 0 << 0 << false;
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
        const QueryResult r = adapter.execute(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "SELECT i, 'row ' || i AS label FROM n WHERE i <= %1")
                .arg(available));
        QVERIFY2(r.success, qPrintable(r.error));
        QCOMPARE(r.columns, (QStringList{QStringLiteral("i"), QStringLiteral("label")}));
        QCOMPARE(r.rows.size(), kept);
        QCOMPARE(r.truncated, truncated);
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
        QCOMPARE(r.rowsAffected, 3);
        r = adapter.execute(QStringLiteral("UPDATE t SET v = 'x' WHERE v IS NOT NULL"));
        QVERIFY(r.success);
        QVERIFY(r.columns.isEmpty());
        QCOMPARE(r.rowsAffected, 2);

        r = adapter.execute(QStringLiteral("SELECT id, v FROM t WHERE id > 100"));
        QVERIFY(r.success);
        QCOMPARE(r.columns, (QStringList{QStringLiteral("id"), QStringLiteral("v")}));
        QVERIFY(r.rows.isEmpty());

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
        QCOMPARE(r.error, r.error.trimmed());

        adapter.close();
        r = adapter.execute(QStringLiteral("SELECT 1"));
        QVERIFY(!r.success);
        QCOMPARE(r.error, QStringLiteral("The database connection is not open."));

        QtSqlAdapter neverOpened;
        r = neverOpened.execute(QStringLiteral("SELECT 1"));
        QVERIFY(!r.success);
        QVERIFY(!r.error.isEmpty());
    }

    void unloadableDriverExplainsItself_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("message");
        QTest::newRow("QOCI") << QStringLiteral("QOCI")
                              << QStringLiteral("The QOCI driver could not be loaded. Make sure Oracle Instant Client is installed.");
        QTest::newRow("unknown key") << QStringLiteral("QNOSUCH")
                                     << QStringLiteral("The QNOSUCH driver could not be loaded.");
    }
    void unloadableDriverExplainsItself()
    {
        QFETCH(QString, driver);
        QFETCH(QString, message);
        QtSqlAdapter adapter;
        QSignalSpy errors(&adapter, &DatabaseAdapter::errorOccurred);
        QSignalSpy opened(&adapter, &DatabaseAdapter::opened);
        ConnectionParams p;
        p.name = QStringLiteral("x");
        p.driver = driver;
        QVERIFY(!adapter.open(p));
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().first().toString(), message);
        QCOMPARE(opened.size(), 0);
        QVERIFY(!adapter.isOpen());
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
        QCOMPARE(a.sqlConnectionName().size(), 36);
        QVERIFY(a.sqlConnectionName() != b.sqlConnectionName());
        QVERIFY(a.inherits("DatabaseAdapter"));
        QVERIFY(a.open(sqliteParams(QStringLiteral("id.db"))));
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
        delete adapter;
        QCOMPARE(closed.size(), 1);
        QCOMPARE(closed.first().first().toString(), QStringLiteral("local"));
        QVERIFY(!QSqlDatabase::connectionNames().contains(sqlName));

        // Closed first: the destructor has nothing more to announce.
        auto *second = new QtSqlAdapter;
        QSignalSpy closedSecond(second, &DatabaseAdapter::closed);
        QVERIFY(second->open(sqliteParams(QStringLiteral("life.db"))));
        second->close();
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
        seed(file, {QStringLiteral("CREATE TABLE orders (region TEXT NOT NULL, num INTEGER NOT NULL, "
                                   "total REAL, note TEXT, data BLOB, flag BOOLEAN, PRIMARY KEY (num, region))"),
                    QStringLiteral("CREATE TABLE \"a.b\" (x INTEGER PRIMARY KEY, y TEXT)"),
                    QStringLiteral("CREATE TABLE \"q\"\"t'\" (k TEXT PRIMARY KEY)"),
                    QStringLiteral("CREATE VIEW totals AS SELECT region, total FROM orders")});
        QtSqlAdapter adapter;
        QVERIFY(adapter.open(sqliteParams(file)));

        QStringList tables = adapter.tables();
        tables.sort();
        QCOMPARE(tables, (QStringList{QStringLiteral("a.b"), QStringLiteral("orders"), QStringLiteral("q\"t'")}));

        // Key order, not column order.
        QCOMPARE(adapter.primaryKeys(QStringLiteral("orders")),
                 (QStringList{QStringLiteral("num"), QStringLiteral("region")}));
        QCOMPARE(adapter.primaryKeys(QStringLiteral("a.b")), QStringList{QStringLiteral("x")});
        QCOMPARE(adapter.primaryKeys(QStringLiteral("q\"t'")), QStringList{QStringLiteral("k")});
        QVERIFY(adapter.primaryKeys(QStringLiteral("totals")).isEmpty());
        QVERIFY(adapter.primaryKeys(QStringLiteral("nothing")).isEmpty());

        const QVariantList columns = adapter.columns(QStringLiteral("orders"));
        QStringList described;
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
        const QVariantList flat = adapter.schema();
        QCOMPARE(schemas.first().toMap().value(QStringLiteral("tables")).toList(), flat);

        // Tables first, then views.
        QCOMPARE(flat.size(), 4);
        QCOMPARE(flat.last().toMap().value(QStringLiteral("name")).toString(), QStringLiteral("totals"));
        QCOMPARE(flat.last().toMap().value(QStringLiteral("type")).toString(), QStringLiteral("view"));
        QVariantMap orders;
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

VORLA_TEST_MAIN(TestQtSqlAdapter)
#include "tst_qtsqladapter.moc"
