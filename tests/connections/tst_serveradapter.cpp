// ctest-labels: pg mariadb
#include "qtsqladapter.h"
#include "serverfixture.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <memory>

namespace {
// Names that Qt 6.4's own metadata SQL would splice into statements unescaped.
const QStringList kHostileNames{QStringLiteral("o'brien"),
                                QStringLiteral("a\\b"),
                                QStringLiteral("x\"y"),
                                QStringLiteral("x`y"),
                                QStringLiteral("Mixed"),
                                QStringLiteral("Invoices"),
                                QStringLiteral("t'; CREATE TABLE pwn(i int); --"),
                                QStringLiteral("t`; CREATE TABLE pwn(i int); --")};

// Quotes a name for the setup statements in the server's own style. QMYSQL stands for MariaDB here
// whichever of its two driver keys the test uses.
QString quoted(bool pg, const QString &name)
{
    return DatabaseAdapter::quoteIdentifier(pg ? QStringLiteral("QPSQL") : QStringLiteral("QMYSQL"), name);
}

// The first match wins, and no match gives an empty map. Lookups can therefore be chained: a
// missing schema or table ends in an empty column list, which the comparison that follows reports.
QVariantMap findByName(const QVariantList &list, const QString &name)
{
    for (const QVariant &v : list) {
        if (v.toMap().value(QStringLiteral("name")).toString() == name)
            return v.toMap();
    }
    return {};
}

// Keeps order and duplicates, so comparing the result with a fixed list also catches a column that
// is listed twice or out of place. The tests compare it before they use at(), which must not be
// called past the end of a list.
QStringList namesOf(const QVariantList &list)
{
    QStringList names;
    for (const QVariant &v : list)
        names << v.toMap().value(QStringLiteral("name")).toString();
    return names;
}

// Connects a MariaDB adapter and answers the table list of schemas() with a
// row of its own, as MariaDB lists its system views.
class SystemViewAdapter : public QtSqlAdapter
{
public:
    // Has to be set before schemas() runs, because the added row names this schema as its own.
    QString schemaName;
    // Works only as long as schemas() fetches its table list through this virtual method. The real
    // rows stay and one is added, so the grouping code sees both kinds in a single answer.
    QueryResult read(const QString &sql, const QVariantList &values = {}) const override
    {
        QueryResult r = QtSqlAdapter::read(sql, values);
        // A case-sensitive match on the text of the statement: the query for the table list gets
        // the extra row, and statements without this text pass through unchanged. The three values
        // follow the order schema, table name, table type.
        if (sql.contains(QLatin1String("information_schema.tables")))
            r.rows.append(QVariantList{schemaName, QStringLiteral("sysv"), QStringLiteral("SYSTEM VIEW")});
        return r;
    }
};
} // namespace

// The Qt SQL adapter against the loopback PostgreSQL and MariaDB servers.
class TestServerAdapter : public QObject
{
    Q_OBJECT

    std::unique_ptr<ServerFixture> m_pg;
    // Both fixtures live from initTestCase() to cleanupTestCase(), so tables made by one test or
    // data row are still there for the next. That is why much of the setup SQL says IF NOT EXISTS.
    std::unique_ptr<ServerFixture> m_maria;
    QTemporaryDir m_dir;

    // Any service name other than "pg" gives the MariaDB fixture. The pointer stays owned by the
    // member and is null before initTestCase() has run.
    ServerFixture *fixture(const QString &service)
    {
        return service == QLatin1String("pg") ? m_pg.get() : m_maria.get();
    }

    // Rows per server, and for MariaDB per driver key.
    static void serverRows(bool bothMariaKeys = true)
    {
        // Columns have to be declared before the first row is added, and each row fills them in
        // this order.
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("driver");
        QTest::newRow("pg") << "pg" << "QPSQL";
        QTest::newRow("mariadb QMYSQL") << "mariadb" << "QMYSQL";
        // The second key loads the same checks against the same server, so tests that create
        // tables here must cope with running twice on one database.
        if (bothMariaKeys)
            QTest::newRow("mariadb QMARIADB") << "mariadb" << "QMARIADB";
    }

    // A CA that signed nothing the servers use.
    QString otherCa()
    {
        // Made on first use and kept in the scratch folder, so later rows reuse it. A failed
        // openssl run is not reported here: the path comes back anyway, and the caller's check
        // that the file exists catches it.
        const QString cert = m_dir.filePath(QStringLiteral("other-ca.pem"));
        if (!QFile::exists(cert)) {
            QProcess openssl;
            // With -x509 the certificate signs itself, and -nodes leaves the key without a
            // passphrase, so openssl does not stop to ask for one.
            openssl.start(QStringLiteral("openssl"),
                          {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                           QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
                           QStringLiteral("1"), QStringLiteral("-subj"), QStringLiteral("/CN=Unrelated test CA"),
                           QStringLiteral("-keyout"), m_dir.filePath(QStringLiteral("other-ca.key")),
                           QStringLiteral("-out"), cert});
            openssl.waitForFinished(60000);
        }
        return cert;
    }

private slots:
    void initTestCase()
    {
        // The scratch folder holds the certificates and the ODBC files, so without it the later
        // tests could fail for reasons that have nothing to do with the adapter.
        QVERIFY(m_dir.isValid());
        m_pg = std::make_unique<ServerFixture>("pg");
        m_maria = std::make_unique<ServerFixture>("mariadb");
    }

    // A DSN-less ODBC connection string (password included) in `database`,
    // with no host, through Debian's PostgreSQL ODBC driver registered in a
    // scratch odbcinst.ini.
    void odbcConnectionString()
    {
        VORLA_REQUIRE_SERVICE("pg");
        QVERIFY(QSqlDatabase::drivers().contains(QStringLiteral("QODBC")));
        // IF NOT EXISTS and ON CONFLICT DO NOTHING let this setup run again on a database that
        // already has the table, still with exactly one row.
        QVERIFY2(m_pg->run({QStringLiteral("CREATE TABLE IF NOT EXISTS odbc_t (id int PRIMARY KEY, v text NOT NULL)"),
                            QStringLiteral("INSERT INTO odbc_t VALUES (1, 'one') ON CONFLICT DO NOTHING")}),
                 qPrintable(m_pg->error()));
        // Only the name, the driver and the database are set. Host, port and login have to come
        // out of the connection string, so the adapter must pass it on whole.
        ConnectionParams p;
        p.name = QStringLiteral("odbc");
        p.driver = QStringLiteral("QODBC");
        p.database = m_pg->odbcConnectionString(m_dir.filePath(QStringLiteral("odbc")));
        QtSqlAdapter adapter;
        QSignalSpy errors(&adapter, &DatabaseAdapter::errorOccurred);
        // The error text is read only if a signal was recorded, because first() must not be called
        // on an empty list. The same guard returns wherever open() is checked this way.
        QVERIFY2(adapter.open(p), errors.isEmpty() ? "" : qPrintable(errors.first().first().toString()));
        QueryResult r = adapter.execute(QStringLiteral("SELECT id, v FROM odbc_t"));
        QVERIFY2(r.success, qPrintable(r.error));
        QCOMPARE(r.rows, (QList<QVariantList>{{1, QStringLiteral("one")}}));

        // The nesting is schema, then "tables", then "columns", each a list of maps with a "name".
        // The ODBC path has to fill the same structure as the native drivers.
        const QVariantMap mine = findByName(adapter.schemas(), QStringLiteral("public"));
        const QVariantList cols = findByName(mine.value(QStringLiteral("tables")).toList(), QStringLiteral("odbc_t"))
                                      .value(QStringLiteral("columns")).toList();
        QCOMPARE(namesOf(cols), (QStringList{QStringLiteral("id"), QStringLiteral("v")}));
        // The two flags come from different parts of the table definition: id is the primary key,
        // and v is NOT NULL without being a key.
        QVERIFY(cols.at(0).toMap().value(QStringLiteral("pk")).toBool());
        QVERIFY(!cols.at(1).toMap().value(QStringLiteral("nullable")).toBool());
        QVERIFY(adapter.tables().contains(QStringLiteral("odbc_t")));
        QCOMPARE(adapter.primaryKeys(QStringLiteral("odbc_t")), QStringList{QStringLiteral("id")});
        QCOMPARE(namesOf(adapter.columns(QStringLiteral("odbc_t"))), (QStringList{QStringLiteral("id"), QStringLiteral("v")}));
    }

    void cleanupTestCase()
    {
        // Drops the fixtures as the last step of the test run instead of leaving them to the
        // destructor of the test object.
        m_pg.reset();
        m_maria.reset();
    }

    void openAndTls_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("driver");
        QTest::addColumn<bool>("ssl");
        QTest::addColumn<QString>("ca"); // "", "ca", "blank" (path with a blank), "other"
        // The expected result of open(). It is false only for the two rows with the unrelated CA,
        // where checking the server's certificate has to fail.
        QTest::addColumn<bool>("opens");
        QTest::newRow("pg plain") << "pg" << "QPSQL" << false << "" << true;
        // TLS without a CA still has to connect: the traffic is encrypted, but there is no
        // certificate to check the server against.
        QTest::newRow("pg require") << "pg" << "QPSQL" << true << "" << true;
        QTest::newRow("pg verify-ca") << "pg" << "QPSQL" << true << "ca" << true;
        QTest::newRow("pg verify-ca, blank in path") << "pg" << "QPSQL" << true << "blank" << true;
        QTest::newRow("pg wrong CA") << "pg" << "QPSQL" << true << "other" << false;
        QTest::newRow("mariadb plain") << "mariadb" << "QMYSQL" << false << "" << true;
        QTest::newRow("mariadb tls, no CA") << "mariadb" << "QMYSQL" << true << "" << true;
        QTest::newRow("mariadb tls, CA") << "mariadb" << "QMARIADB" << true << "ca" << true;
        QTest::newRow("mariadb tls, blank in path") << "mariadb" << "QMYSQL" << true << "blank" << true;
        QTest::newRow("mariadb wrong CA") << "mariadb" << "QMARIADB" << true << "other" << false;
    }
    void openAndTls()
    {
        QFETCH(QString, service);
        QFETCH(QString, driver);
        QFETCH(bool, ssl);
        QFETCH(QString, ca);
        QFETCH(bool, opens);
        VORLA_REQUIRE_SERVICE(service.toLatin1().constData());
        ServerFixture *fx = fixture(service);
        // Called before params() in the tests that need no tables of their own; the others get
        // their database through run().
        QVERIFY2(fx->create(), qPrintable(fx->error()));

        ConnectionParams p = fx->params(driver);
        p.ssl = ssl;
        if (ca == QLatin1String("ca")) {
            p.sslCaCert = TestServices::value("CA");
        } else if (ca == QLatin1String("other")) {
            p.sslCaCert = otherCa();
        } else if (ca == QLatin1String("blank")) {
            // The folder name holds blanks and a piece that looks like a libpq option. In a
            // connection string split at blanks, an unquoted path would end at "with", and
            // "sslmode=disable/ca.pem" would be read as an option of its own.
            const QString folder = m_dir.filePath(QStringLiteral("with blank sslmode=disable"));
            QDir().mkpath(folder);
            p.sslCaCert = folder + QStringLiteral("/ca.pem");
            // QFile::copy() does not overwrite, and the PostgreSQL and MariaDB rows share this
            // path. Without the removal the second of them would fail at the copy.
            QFile::remove(p.sslCaCert);
            QVERIFY(QFile::copy(TestServices::value("CA"), p.sslCaCert));
        }
        // A missing file would make open() fail as well, and the wrong CA rows would then pass
        // without any certificate having been compared.
        if (!p.sslCaCert.isEmpty())
            QVERIFY2(QFile::exists(p.sslCaCert), qPrintable(p.sslCaCert));

        QtSqlAdapter adapter;
        // Both spies must be attached before open(), which emits its signals while it runs.
        QSignalSpy errors(&adapter, &DatabaseAdapter::errorOccurred);
        QSignalSpy opened(&adapter, &DatabaseAdapter::opened);
        QCOMPARE(adapter.open(p), opens);
        if (!opens) {
            // A failed open() reports exactly one error with a text and never signals opened(). A
            // listener can rely on getting one of the two signals, not both.
            QCOMPARE(errors.size(), 1);
            QVERIFY(!errors.first().first().toString().isEmpty());
            QCOMPARE(opened.size(), 0);
            return;
        }
        QVERIFY2(errors.isEmpty(), errors.isEmpty() ? "" : qPrintable(errors.first().first().toString()));
        QCOMPARE(opened.size(), 1);
        // The plain rows end here, as they have no encryption to look for.
        if (!ssl)
            return;
        // Encryption as the server sees it.
        const QueryResult r = adapter.execute(
            service == QLatin1String("pg")
                ? QStringLiteral("SELECT ssl::text FROM pg_stat_ssl WHERE pid = pg_backend_pid()")
                : QStringLiteral("SHOW SESSION STATUS LIKE 'Ssl_cipher'"));
        // PostgreSQL answers with one column, the flag cast to text, for the row of this very
        // session. MariaDB answers with a name and a value, so the cipher is at index 1, and it is
        // empty when the session is not encrypted.
        QVERIFY2(r.success, qPrintable(r.error));
        QCOMPARE(r.rows.size(), 1);
        if (service == QLatin1String("pg"))
            QCOMPARE(r.rows.first().first().toString(), QStringLiteral("true"));
        else
            QVERIFY(!r.rows.first().at(1).toString().isEmpty());
    }

    // One MariaDB key is enough here, because the check runs on the paths before a driver is
    // involved in connecting.
    void sslPathWithSemicolonIsRefused_data() { serverRows(false); }
    void sslPathWithSemicolonIsRefused()
    {
        QFETCH(QString, service);
        QFETCH(QString, driver);
        VORLA_REQUIRE_SERVICE(service.toLatin1().constData());
        ServerFixture *fx = fixture(service);
        QVERIFY2(fx->create(), qPrintable(fx->error()));
        // Goes through all three path fields, 0 for the CA, 1 for the client certificate and 2 for
        // the client key, since each of them ends up in the connect options.
        for (int which = 0; which < 3; ++which) {
            ConnectionParams p = fx->params(driver);
            p.ssl = true;
            // Qt separates connect options with ';'. Taken as it is, this value would end the path
            // at "/tmp/x" and add "sslmode=disable" as an option of its own, which would switch
            // off the TLS asked for one line earlier.
            QString *path = which == 0 ? &p.sslCaCert : which == 1 ? &p.sslClientCert : &p.sslClientKey;
            *path = QStringLiteral("/tmp/x;sslmode=disable");
            // A new adapter and spy for each field, so the error count starts from zero every
            // time.
            QtSqlAdapter adapter;
            QSignalSpy errors(&adapter, &DatabaseAdapter::errorOccurred);
            QVERIFY(!adapter.open(p));
            QCOMPARE(errors.size(), 1);
            // The exact text matters: /tmp/x need not exist, so a bare failure of open() could
            // just as well come from a missing file. Only this message shows that the character
            // was the reason.
            QCOMPARE(errors.first().first().toString(),
                     QStringLiteral("SSL certificate and key paths cannot contain ';'."));
            QVERIFY(!adapter.isOpen());
        }
    }

    void postgresOptionEdges()
    {
        VORLA_REQUIRE_SERVICE("pg");
        QVERIFY2(m_pg->create(), qPrintable(m_pg->error()));

        // No timeout and no TLS: no connect options at all.
        ConnectionParams p = m_pg->params();
        p.timeout = 0;
        {
            // The inner block closes this adapter before the port test opens another one.
            QtSqlAdapter adapter;
            QVERIFY(adapter.open(p));
            // Passing false looks the connection up without opening it, so the check sees the
            // options just as open() left them.
            QVERIFY(QSqlDatabase::database(adapter.sqlConnectionName(), false).connectOptions().isEmpty());
        }

        // Port 0 means the driver's default: libpq then takes PGPORT, while
        // "port=0" would be refused as an invalid port number.
        const QByteArray savedPort = qgetenv("PGPORT");
        // Points libpq's fallback at the test server. Without it the driver would try its built-in
        // default port, where another server or none may be listening.
        qputenv("PGPORT", m_pg->env("PORT").toLatin1());
        ConnectionParams defaultPort = m_pg->params();
        defaultPort.port = 0;
        QtSqlAdapter adapter;
        QSignalSpy errors(&adapter, &DatabaseAdapter::errorOccurred);
        // The result is kept and checked only after PGPORT is restored. QVERIFY2 returns from the
        // function on failure, which would leave the changed variable to the tests that follow.
        const bool opened = adapter.open(defaultPort);
        // A null value means that the variable was not set at all. It has to be removed again
        // then, because an empty PGPORT is not the same as none.
        if (savedPort.isNull())
            qunsetenv("PGPORT");
        else
            qputenv("PGPORT", savedPort);
        QVERIFY2(opened, errors.isEmpty() ? "" : qPrintable(errors.first().first().toString()));
        // QSqlDatabase gives -1 for a port that was never set, so this proves that the adapter
        // left the port out instead of handing on the 0.
        QCOMPARE(QSqlDatabase::database(adapter.sqlConnectionName(), false).port(), -1);
    }

    void defaultSchema()
    {
        VORLA_REQUIRE_SERVICE("pg");
        // Inside a quoted SQL identifier a double quote is written twice, so the schema created
        // here is named we"ird, the same string that goes into p.schema unquoted below.
        QVERIFY2(m_pg->run({QStringLiteral("CREATE SCHEMA \"we\"\"ird\""),
                            QStringLiteral("CREATE TABLE \"we\"\"ird\".only_here (v int)"),
                            QStringLiteral("INSERT INTO \"we\"\"ird\".only_here VALUES (7)")}),
                 qPrintable(m_pg->error()));
        ConnectionParams p = m_pg->params();
        p.schema = QStringLiteral("we\"ird");
        QtSqlAdapter adapter;
        QVERIFY(adapter.open(p));
        QCOMPARE(adapter.defaultSchema(), p.schema);
        // The table exists in this one schema only. The bare name can be found, and the 7 read,
        // only if the adapter put the schema on the session's search path with correct quoting.
        QueryResult r = adapter.execute(QStringLiteral("SELECT v FROM only_here"));
        QVERIFY2(r.success, qPrintable(r.error));
        QCOMPARE(r.rows.value(0).value(0).toInt(), 7);
        // The unqualified name resolves through the search path.
        QCOMPARE(namesOf(adapter.columns(QStringLiteral("only_here"))), QStringList{QStringLiteral("v")});
        // tables() puts the schema in front of names outside public, even for the default schema.
        // The prefix is the plain name without SQL quotes.
        QVERIFY(adapter.tables().contains(QStringLiteral("we\"ird.only_here")));

        // A schema that does not exist: ignored, the connection still opens.
        p.schema = QStringLiteral("no such");
        QtSqlAdapter other;
        QVERIFY(other.open(p));
        QVERIFY(other.isOpen());
    }

    void defaultDatabaseMariaDb_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::newRow("QMYSQL") << "QMYSQL";
        QTest::newRow("QMARIADB") << "QMARIADB";
    }
    void defaultDatabaseMariaDb()
    {
        QFETCH(QString, driver);
        VORLA_REQUIRE_SERVICE("mariadb");
        // The loop over the driver keys uses the same database, so the second row finds the table
        // already there.
        QVERIFY2(m_maria->run({QStringLiteral("CREATE TABLE IF NOT EXISTS dflt (v int)")}), qPrintable(m_maria->error()));
        ConnectionParams p = m_maria->params(driver);
        // With the database left empty, the schema is the only place where the name appears.
        // DATABASE() can return it only if the adapter selected the schema after connecting.
        p.database.clear();
        p.schema = m_maria->databaseName();
        QtSqlAdapter adapter;
        QVERIFY(adapter.open(p));
        QCOMPARE(adapter.execute(QStringLiteral("SELECT DATABASE()")).rows.value(0).value(0).toString(),
                 m_maria->databaseName());
        QVERIFY(adapter.tables().contains(QStringLiteral("dflt")));

        // The backtick is MariaDB's own quote character, so the name must be escaped even though
        // no such database exists. The failed selection is ignored as on PostgreSQL, and
        // DATABASE() stays NULL because nothing was selected.
        p.schema = QStringLiteral("no`such");
        QtSqlAdapter other;
        QVERIFY(other.open(p));
        QVERIFY(other.execute(QStringLiteral("SELECT DATABASE()")).rows.value(0).value(0).isNull());
    }

    void executeOnServers_data() { serverRows(); }
    void executeOnServers()
    {
        QFETCH(QString, service);
        QFETCH(QString, driver);
        VORLA_REQUIRE_SERVICE(service.toLatin1().constData());
        ServerFixture *fx = fixture(service);
        // One table per driver key, exec_qmysql and exec_qmariadb. Both keys use the same
        // database, and inserting ids 1 to 3 twice into one table would break its primary key.
        const QString table = QStringLiteral("exec_") + driver.toLower();
        QVERIFY2(fx->run({QStringLiteral("CREATE TABLE %1 (id int PRIMARY KEY, v varchar(10))").arg(table)}),
                 qPrintable(fx->error()));
        QtSqlAdapter adapter;
        QVERIFY(adapter.open(fx->params(driver)));

        // Both queries return the numbers from 1 to the given limit. PostgreSQL has a function for
        // it, while the MariaDB query starts with 1 and adds 1 as long as g is below the limit.
        const QString series = fx->isPg()
            ? QStringLiteral("SELECT g FROM generate_series(1, %1) g")
            : QStringLiteral("WITH RECURSIVE n(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM n WHERE g < %1) SELECT g FROM n");
        // The two sides of the row limit: 1000 rows are a complete result and must not be flagged,
        // while 1001 are cut to 1000 and flagged. The last value kept is 1000, so the cut falls at
        // the end.
        QueryResult r = adapter.execute(series.arg(1000));
        QVERIFY2(r.success, qPrintable(r.error));
        QCOMPARE(r.rows.size(), 1000);
        QVERIFY(!r.truncated);
        r = adapter.execute(series.arg(1001));
        QCOMPARE(r.rows.size(), 1000);
        QVERIFY(r.truncated);
        QCOMPARE(r.rows.last().first().toInt(), 1000);

        // A statement without a result set gives no columns and reports its count in rowsAffected:
        // 3 for the three inserted rows, then 2 for the update, since id < 3 matches only 1 and 2.
        r = adapter.execute(QStringLiteral("INSERT INTO %1 VALUES (1, 'a'), (2, 'b'), (3, NULL)").arg(table));
        QVERIFY2(r.success, qPrintable(r.error));
        QVERIFY(r.columns.isEmpty());
        QCOMPARE(r.rowsAffected, 3);
        r = adapter.execute(QStringLiteral("UPDATE %1 SET v = 'z' WHERE id < 3").arg(table));
        QVERIFY(r.success);
        QVERIFY(r.columns.isEmpty());
        QCOMPARE(r.rowsAffected, 2);
        // A SELECT that finds nothing still has its column names. This is how a caller tells an
        // empty result from a statement that returns no rows at all.
        r = adapter.execute(QStringLiteral("SELECT id, v FROM %1 WHERE id > 10").arg(table));
        QVERIFY(r.success);
        QCOMPARE(r.columns, (QStringList{QStringLiteral("id"), QStringLiteral("v")}));
        QVERIFY(r.rows.isEmpty());

        r = adapter.execute(QStringLiteral("SELECT * FROM no_such_table"));
        QVERIFY(!r.success);
        QVERIFY(!r.error.isEmpty());
        // Server messages can end in a line break, so the adapter has to trim the text before
        // handing it out.
        QCOMPARE(r.error, r.error.trimmed());
    }

    void hostileTableNames_data() { serverRows(); }
    void hostileTableNames()
    {
        QFETCH(QString, service);
        QFETCH(QString, driver);
        VORLA_REQUIRE_SERVICE(service.toLatin1().constData());
        ServerFixture *fx = fixture(service);
        const bool pg = fx->isPg();
        QStringList setup;
        for (const QString &name : kHostileNames) {
            // The key is declared as (k2, a) while the table order is a, "b c", k2. With the two
            // orders different, a key list sorted by column position shows up as wrong.
            setup << QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (a int NOT NULL, %2 varchar(20), k2 int NOT NULL, "
                                    "PRIMARY KEY (k2, a))")
                         .arg(quoted(pg, name), quoted(pg, QStringLiteral("b c")));
        }
        if (pg) {
            // Names with a quote in both parts, to check that a qualified name is taken apart and
            // escaped for schema and table separately.
            setup << QStringLiteral("CREATE SCHEMA IF NOT EXISTS \"s'x\"")
                  << QStringLiteral("CREATE TABLE IF NOT EXISTS \"s'x\".\"in'side\" (id int PRIMARY KEY, w text)")
                  // Same name in public and in a schema: the qualified name
                  // reads the schema's table.
                  << QStringLiteral("CREATE TABLE IF NOT EXISTS public.\"in'side\" (other int)");
        }
        QVERIFY2(fx->run(setup), qPrintable(fx->error()));

        QtSqlAdapter adapter;
        QVERIFY(adapter.open(fx->params(driver)));
        // Both lists are read once and hold for the whole loop. A broken statement for one name
        // could spoil them for the others, so every name is looked up in the same answer.
        const QStringList tables = adapter.tables();
        const QVariantList flat = adapter.schema();
        for (const QString &name : kHostileNames) {
            QVERIFY2(tables.contains(name), qPrintable(name));
            // primaryKeys() follows the order in the key, k2 before a, while columns() below
            // follows the order in the table.
            QCOMPARE(adapter.primaryKeys(name), (QStringList{QStringLiteral("k2"), QStringLiteral("a")}));
            const QVariantList cols = adapter.columns(name);
            QCOMPARE(namesOf(cols), (QStringList{QStringLiteral("a"), QStringLiteral("b c"), QStringLiteral("k2")}));
            // columns() reports Qt's type names, "int" and "QString", whereas schema() gives
            // "INTEGER" and "TEXT" for the same two columns further down.
            QCOMPARE(cols.at(0).toMap().value(QStringLiteral("type")).toString(), QStringLiteral("int"));
            QCOMPARE(cols.at(1).toMap().value(QStringLiteral("type")).toString(), QStringLiteral("QString"));

            const QVariantMap described = findByName(flat, name);
            QCOMPARE(described.value(QStringLiteral("type")).toString(), QStringLiteral("table"));
            const QVariantList dcols = described.value(QStringLiteral("columns")).toList();
            QCOMPARE(dcols.size(), 3);
            // In table order the flags must be true, false, true. Only "b c" may be null, as both
            // key columns are declared NOT NULL.
            QCOMPARE(dcols.at(0).toMap().value(QStringLiteral("pk")).toBool(), true);
            QCOMPARE(dcols.at(1).toMap().value(QStringLiteral("pk")).toBool(), false);
            QCOMPARE(dcols.at(1).toMap().value(QStringLiteral("nullable")).toBool(), true);
            QCOMPARE(dcols.at(2).toMap().value(QStringLiteral("pk")).toBool(), true);
            QCOMPARE(dcols.at(2).toMap().value(QStringLiteral("nullable")).toBool(), false);
            QCOMPARE(dcols.at(0).toMap().value(QStringLiteral("type")).toString(), QStringLiteral("INTEGER"));
            QCOMPARE(dcols.at(1).toMap().value(QStringLiteral("type")).toString(), QStringLiteral("TEXT"));
        }
        // The list has "Mixed" but not "mixed", so a lookup that ignored case would find columns
        // here. Unknown names give empty lists.
        QVERIFY(adapter.columns(QStringLiteral("mixed")).isEmpty());
        QVERIFY(adapter.columns(QStringLiteral("no such")).isEmpty());
        QVERIFY(adapter.primaryKeys(QStringLiteral("no such")).isEmpty());
        if (pg) {
            // The two tables named in'side differ in their columns, so each answer shows which one
            // was read: id and w for the qualified name, other for the bare one, which resolves to
            // public.
            QVERIFY(tables.contains(QStringLiteral("s'x.in'side")));
            QCOMPARE(namesOf(adapter.columns(QStringLiteral("s'x.in'side"))),
                     (QStringList{QStringLiteral("id"), QStringLiteral("w")}));
            QCOMPARE(adapter.primaryKeys(QStringLiteral("s'x.in'side")), QStringList{QStringLiteral("id")});
            QCOMPARE(namesOf(adapter.columns(QStringLiteral("in'side"))), QStringList{QStringLiteral("other")});
        }
        // Two of the names carry a CREATE TABLE pwn behind a closing quote. If any metadata query
        // had run such a name as SQL, the table would exist now and the count would be 1.
        const QVariant pwn = fx->scalar(
            pg ? QStringLiteral("SELECT count(*) FROM pg_class WHERE relname = 'pwn'")
               : QStringLiteral("SELECT count(*) FROM information_schema.tables WHERE table_name = 'pwn'"));
        QCOMPARE(pwn.toInt(), 0);
    }

    void schemasAndKeys_data() { serverRows(); }
    void schemasAndKeys()
    {
        QFETCH(QString, service);
        QFETCH(QString, driver);
        VORLA_REQUIRE_SERVICE(service.toLatin1().constData());
        ServerFixture *fx = fixture(service);
        const bool pg = fx->isPg();
        // sk_pair declares its key as (y, x) against the table order x, y, and sk_nokey has none.
        // Together with the child table and the view they cover the ways in which a column can be
        // part of a key or not.
        QStringList setup{
            QStringLiteral("CREATE TABLE IF NOT EXISTS sk_parent (id int PRIMARY KEY, label varchar(20) NOT NULL)"),
            QStringLiteral("CREATE TABLE IF NOT EXISTS sk_pair (x int NOT NULL, y int NOT NULL, note varchar(5), PRIMARY KEY (y, x))"),
            QStringLiteral("CREATE TABLE IF NOT EXISTS sk_nokey (n int)"),
        };
        if (pg) {
            // A foreign key that carries the name of another table's primary
            // key (constraint names are unique per table only).
            setup << QStringLiteral("CREATE TABLE IF NOT EXISTS sk_child (cid int, pid int, "
                                    "CONSTRAINT sk_parent_pkey FOREIGN KEY (pid) REFERENCES sk_parent (id))")
                  << QStringLiteral("CREATE OR REPLACE VIEW sk_view AS SELECT id FROM sk_parent");
        } else {
            setup << QStringLiteral("CREATE TABLE IF NOT EXISTS sk_child (cid int, pid int, FOREIGN KEY (pid) REFERENCES sk_parent (id))")
                  << QStringLiteral("CREATE OR REPLACE VIEW sk_view AS SELECT id FROM sk_parent");
        }
        QVERIFY2(fx->run(setup), qPrintable(fx->error()));

        QtSqlAdapter adapter;
        QVERIFY(adapter.open(fx->params(driver)));
        const QVariantList schemas = adapter.schemas();
        // On MariaDB a schema is a database, so the fixture's tables appear under the name of its
        // database instead of public.
        const QString schemaName = pg ? QStringLiteral("public") : fx->databaseName();
        const QVariantMap mine = findByName(schemas, schemaName);
        QVERIFY2(!mine.isEmpty(), qPrintable(namesOf(schemas).join(QLatin1Char(','))));
        // System schemas of both servers are checked on both. The ones a server does not have are
        // absent anyway, so no case by server is needed.
        for (const QString &excluded : {QStringLiteral("pg_catalog"), QStringLiteral("information_schema"),
                                        QStringLiteral("mysql"), QStringLiteral("performance_schema")})
            QVERIFY(!namesOf(schemas).contains(excluded));

        const QVariantList tables = mine.value(QStringLiteral("tables")).toList();
        // Every column exactly once, pk exactly on the key columns.
        const QHash<QString, QStringList> expectedColumns{
            {QStringLiteral("sk_parent"), {QStringLiteral("id"), QStringLiteral("label")}},
            {QStringLiteral("sk_pair"), {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("note")}},
            {QStringLiteral("sk_nokey"), {QStringLiteral("n")}},
            {QStringLiteral("sk_child"), {QStringLiteral("cid"), QStringLiteral("pid")}},
            {QStringLiteral("sk_view"), {QStringLiteral("id")}}};
        // Expected key columns as "table.column". sk_child.pid is left out since it only refers to
        // a key, and so is sk_view.id, although the view reads it from a key column.
        const QSet<QString> keys{QStringLiteral("sk_parent.id"), QStringLiteral("sk_pair.x"), QStringLiteral("sk_pair.y")};
        for (auto it = expectedColumns.cbegin(); it != expectedColumns.cend(); ++it) {
            const QVariantMap table = findByName(tables, it.key());
            QVERIFY2(!table.isEmpty(), qPrintable(it.key()));
            QCOMPARE(table.value(QStringLiteral("type")).toString(),
                     it.key() == QLatin1String("sk_view") ? QStringLiteral("view") : QStringLiteral("table"));
            const QVariantList cols = table.value(QStringLiteral("columns")).toList();
            // The exact list catches doubled columns. On PostgreSQL the foreign key of sk_child is
            // named sk_parent_pkey, like the primary key of sk_parent, so a join on the constraint
            // name alone could repeat sk_parent.id or mark columns wrongly.
            QCOMPARE(namesOf(cols), it.value());
            for (const QVariant &c : cols) {
                const QVariantMap col = c.toMap();
                const QString id = it.key() + QLatin1Char('.') + col.value(QStringLiteral("name")).toString();
                QVERIFY2(col.value(QStringLiteral("pk")).toBool() == keys.contains(id), qPrintable(id));
                // Holds for every column in these tables, including sk_child.pid, which does have
                // a foreign key. Code that starts to fill in this flag has to change this line as
                // well.
                QCOMPARE(col.value(QStringLiteral("fk")).toBool(), false);
            }
        }
        const QVariantMap label = findByName(findByName(tables, QStringLiteral("sk_parent")).value(QStringLiteral("columns")).toList(),
                                             QStringLiteral("label"));
        QCOMPARE(label.value(QStringLiteral("nullable")).toBool(), false);
        // schemas() passes on the type name the server itself uses, so one varchar(20) column
        // reads differently on the two servers.
        QCOMPARE(label.value(QStringLiteral("type")).toString(),
                 pg ? QStringLiteral("character varying") : QStringLiteral("varchar"));
        const QVariantMap note = findByName(findByName(tables, QStringLiteral("sk_pair")).value(QStringLiteral("columns")).toList(),
                                            QStringLiteral("note"));
        QCOMPARE(note.value(QStringLiteral("nullable")).toBool(), true);

        // The same flags in the flat schema, and the key order.
        const QVariantList flat = adapter.schema();
        // The columns come in table order x, y, note, so the first two carry the flag.
        // primaryKeys() returns y before x for the same table, because only there does the key
        // order count.
        const QVariantList pairCols = findByName(flat, QStringLiteral("sk_pair")).value(QStringLiteral("columns")).toList();
        QCOMPARE(pairCols.size(), 3);
        QVERIFY(pairCols.at(0).toMap().value(QStringLiteral("pk")).toBool());
        QVERIFY(pairCols.at(1).toMap().value(QStringLiteral("pk")).toBool());
        QVERIFY(!pairCols.at(2).toMap().value(QStringLiteral("pk")).toBool());
        QCOMPARE(adapter.primaryKeys(QStringLiteral("sk_pair")), (QStringList{QStringLiteral("y"), QStringLiteral("x")}));
        // The foreign key on pid must not be taken for a primary key.
        QVERIFY(adapter.primaryKeys(QStringLiteral("sk_child")).isEmpty());
        QCOMPARE(findByName(flat, QStringLiteral("sk_view")).value(QStringLiteral("type")).toString(), QStringLiteral("view"));
    }

    void systemViewCountsAsView()
    {
        VORLA_REQUIRE_SERVICE("mariadb");
        QVERIFY2(m_maria->run({QStringLiteral("CREATE TABLE IF NOT EXISTS sv_base (i int)")}), qPrintable(m_maria->error()));
        SystemViewAdapter adapter;
        // The name has to match the fixture's database, or the added row would be grouped under
        // another schema and not be found in the lookup below.
        adapter.schemaName = m_maria->databaseName();
        QVERIFY(adapter.open(m_maria->params()));
        const QVariantMap mine = findByName(adapter.schemas(), m_maria->databaseName());
        const QVariantList tables = mine.value(QStringLiteral("tables")).toList();
        QCOMPARE(findByName(tables, QStringLiteral("sysv")).value(QStringLiteral("type")).toString(), QStringLiteral("view"));
        // The ordinary table from the same answer keeps its type, so the view above is not simply
        // the result for every row.
        QCOMPARE(findByName(tables, QStringLiteral("sv_base")).value(QStringLiteral("type")).toString(), QStringLiteral("table"));
    }

    void selectOnlyRoleSeesKeys_data()
    {
        QTest::addColumn<QString>("service");
        QTest::newRow("pg") << "pg";
        QTest::newRow("mariadb") << "mariadb";
    }
    void selectOnlyRoleSeesKeys()
    {
        QFETCH(QString, service);
        VORLA_REQUIRE_SERVICE(service.toLatin1().constData());
        ServerFixture *fx = fixture(service);
        // An empty name means that the role could not be created, with the reason in error().
        const QString roUser = fx->readOnlyUser();
        QVERIFY2(!roUser.isEmpty(), qPrintable(fx->error()));
        // The owner creates the table first, as the grant below needs an existing one. The role
        // itself gets nothing but the right to read.
        QVERIFY2(fx->run({QStringLiteral("CREATE TABLE IF NOT EXISTS ro_pair (x int NOT NULL, y int NOT NULL, z int, PRIMARY KEY (x, y))")}),
                 qPrintable(fx->error()));
        QVERIFY2(fx->grantRead(QStringLiteral("ro_pair")), qPrintable(fx->error()));

        ConnectionParams p = fx->params();
        // Only the login changes. Server, database and driver stay those of the owner, so any
        // difference in the result comes from the rights of the role.
        p.username = roUser;
        p.password = fx->readOnlyPassword();
        QtSqlAdapter adapter;
        QSignalSpy errors(&adapter, &DatabaseAdapter::errorOccurred);
        QVERIFY2(adapter.open(p), errors.isEmpty() ? "" : qPrintable(errors.first().first().toString()));
        // The role cannot write, so this really is a SELECT-only session.
        QVERIFY(!adapter.execute(QStringLiteral("INSERT INTO ro_pair VALUES (1, 1, 1)")).success);

        // PostgreSQL's information_schema.table_constraints leaves out tables on which a role has
        // no right beyond SELECT. Key detection built on that view would work for the owner and
        // find no keys here.
        const QVariantMap mine = findByName(adapter.schemas(), fx->isPg() ? QStringLiteral("public") : fx->databaseName());
        const QVariantList cols = findByName(mine.value(QStringLiteral("tables")).toList(), QStringLiteral("ro_pair"))
                                      .value(QStringLiteral("columns")).toList();
        QCOMPARE(namesOf(cols), (QStringList{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")}));
        QVERIFY(cols.at(0).toMap().value(QStringLiteral("pk")).toBool());
        QVERIFY(cols.at(1).toMap().value(QStringLiteral("pk")).toBool());
        QVERIFY(!cols.at(2).toMap().value(QStringLiteral("pk")).toBool());
        // primaryKeys() is checked apart from the flags, since both answers have to hold for a
        // role that can only read.
        QCOMPARE(adapter.primaryKeys(QStringLiteral("ro_pair")), (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
    }
};

VORLA_TEST_MAIN(TestServerAdapter)
#include "tst_serveradapter.moc"
