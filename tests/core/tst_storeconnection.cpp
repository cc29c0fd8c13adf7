// The conventions every local store follows: numbered connection names, the
// default file, the open and close order, and the format version stamp.
#include "storeconnection.h"
#include "testmain.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

namespace {
// A store as the real ones are built: its own counter and connection name
// pattern, a schema statement, and the shared open/close helper.
class ProbeStore
{
public:
    explicit ProbeStore(const QString &databasePath)
        : m_conn(StoreConnection::numberedName(QStringLiteral("vorla_probe_%1"), s_counter), databasePath)
    {
        m_conn.execAll({QStringLiteral("CREATE TABLE IF NOT EXISTS probe_items (id INTEGER PRIMARY KEY, name TEXT)")});
    }
    QString connectionName() const { return m_conn.connectionName(); }
    QString path() const { return m_conn.path(); }
    QSqlDatabase database() const { return m_conn.database(); }

private:
    static int s_counter;
    StoreConnection m_conn;
};
int ProbeStore::s_counter = 0;

// Used only by the numbering test, so its counter starts at 0 there.
class CountedStore
{
public:
    explicit CountedStore(const QString &databasePath)
        : m_conn(StoreConnection::numberedName(QStringLiteral("vorla_counted_%1"), s_counter), databasePath)
    {
    }
    QString connectionName() const { return m_conn.connectionName(); }

private:
    static int s_counter;
    StoreConnection m_conn;
};
int CountedStore::s_counter = 0;

// One value read through a connection of the test's own.
QVariant scalar(const QString &path, const QString &sql)
{
    const QString name = QStringLiteral("tst_reader");
    QVariant value;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(sql) && q.next())
                value = q.value(0);
        }
    }
    QSqlDatabase::removeDatabase(name);
    return value;
}

int userVersionOf(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    return q.exec(QStringLiteral("PRAGMA user_version")) && q.next() ? q.value(0).toInt() : -1;
}

int userVersion(const QString &path)
{
    return scalar(path, QStringLiteral("PRAGMA user_version")).toInt();
}

bool prepareFile(const QString &path, const QStringList &statements)
{
    const QString name = QStringLiteral("tst_writer");
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ok = db.open();
        for (const QString &sql : statements) {
            QSqlQuery q(db);
            ok = ok && q.exec(sql);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}
} // namespace

class TestStoreConnection : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Every leftover connection name points at a missing close.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("still in use")));
        QTest::failOnWarning(QRegularExpression(QStringLiteral("duplicate connection name")));
    }

    void userVersionStamp_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("objectsBefore"); // what the fixture holds
        QTest::addColumn<int>("expected");

        QTest::newRow("new file") << QStringList{} << QString() << 1;
        QTest::newRow("user table at version 0 stays 0")
            << QStringList{"CREATE TABLE mine (a INTEGER)"} << "mine" << 0;
        QTest::newRow("user table at version 7 stays 7")
            << QStringList{"CREATE TABLE mine (a INTEGER)", "PRAGMA user_version = 7"} << "mine" << 7;
        // AUTOINCREMENT leaves sqlite_sequence behind once its table is gone.
        QTest::newRow("only internal tables")
            << QStringList{"CREATE TABLE gone (id INTEGER PRIMARY KEY AUTOINCREMENT, v TEXT)",
                           "INSERT INTO gone (v) VALUES ('x')", "DROP TABLE gone"}
            << "sqlite_sequence" << 1;
    }

    void userVersionStamp()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, objectsBefore);
        QFETCH(int, expected);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("store.db"));
        if (!before.isEmpty()) {
            QVERIFY(prepareFile(path, before));
            QCOMPARE(scalar(path, QStringLiteral("SELECT group_concat(name) FROM sqlite_master")).toString(),
                     objectsBefore);
        }
        const int versionBefore = QFileInfo::exists(path) ? userVersion(path) : 0;
        {
            ProbeStore store(path);
            QCOMPARE(store.path(), path);
            QVERIFY(store.database().isOpen());
        }
        QCOMPARE(userVersion(path), expected);
        if (!before.isEmpty() && objectsBefore != QLatin1String("sqlite_sequence"))
            QCOMPARE(versionBefore, expected); // a file with tables is never touched
    }

    // A store of a file kept with a write-ahead log syncs the disk at
    // checkpoints only, as the log's own store does: at the default each of
    // its commits waited for the disk on the GUI thread. A file with a
    // rollback journal keeps the full sync it needs to stay whole.
    void syncFollowsTheJournal_data()
    {
        QTest::addColumn<QString>("journal");
        QTest::addColumn<int>("synchronous"); // 1 normal, 2 full
        QTest::newRow("write-ahead log") << "WAL" << 1;
        QTest::newRow("rollback journal") << "DELETE" << 2;
    }
    void syncFollowsTheJournal()
    {
        QFETCH(QString, journal);
        QFETCH(int, synchronous);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("store.db"));
        QCOMPARE(scalar(path, QStringLiteral("PRAGMA journal_mode=%1").arg(journal)).toString(), journal.toLower());
        ProbeStore store(path);
        QSqlQuery q(store.database());
        QVERIFY(q.exec(QStringLiteral("PRAGMA synchronous")) && q.next());
        QCOMPARE(q.value(0).toInt(), synchronous);
    }

    // A store's schema runs in one transaction after its leading PRAGMAs:
    // the PRAGMAs still take effect (foreign_keys is a no-op inside a
    // transaction, journal_mode fails there), every statement is committed
    // for other connections to see, and one that fails loses only itself.
    void schemaStatements_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QString>("tables");      // seen by another connection
        QTest::addColumn<QString>("pragma");      // read on the store's connection
        QTest::addColumn<QString>("pragmaValue");

        QTest::newRow("foreign keys then tables")
            << QStringList{"PRAGMA foreign_keys = ON", "CREATE TABLE a (id INTEGER PRIMARY KEY)",
                           "CREATE TABLE b (a_id INTEGER REFERENCES a(id))"}
            << "a,b" << "PRAGMA foreign_keys" << "1";
        QTest::newRow("journal mode then a table")
            << QStringList{"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", "CREATE TABLE a (x)"}
            << "a" << "PRAGMA journal_mode" << "wal";
        QTest::newRow("a failing statement keeps the others")
            << QStringList{"CREATE TABLE a (x)", "CREATE TABL broken (x)", "CREATE TABLE c (x)",
                           "CREATE INDEX i ON missing (x)", "CREATE TABLE d (x)"}
            << "a,c,d" << "PRAGMA foreign_keys" << "0";
        QTest::newRow("only pragmas")
            << QStringList{"PRAGMA foreign_keys = ON"} << "" << "PRAGMA foreign_keys" << "1";
    }

    void schemaStatements()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFETCH(QString, tables);
        QFETCH(QString, pragma);
        QFETCH(QString, pragmaValue);
        const QString path = dir.filePath(QStringLiteral("store.db"));
        {
            StoreConnection store(QStringLiteral("vorla_schema"), path);
            QFETCH(QStringList, statements);
            store.execAll(statements);
            // None is left open: a new one begins.
            QVERIFY(store.database().transaction());
            QVERIFY(store.database().rollback());
            QSqlQuery q(store.database());
            QVERIFY(q.exec(pragma) && q.next());
            QCOMPARE(q.value(0).toString(), pragmaValue);
            QCOMPARE(scalar(path, QStringLiteral("SELECT coalesce(group_concat(name), '') FROM (SELECT name FROM "
                                                 "sqlite_master WHERE type = 'table' ORDER BY name)"))
                         .toString(),
                     tables);
        }
    }

    void fileThatCannotBeOpenedGoesToMemory()
    {
        // The store still constructs, works on a database in memory, and
        // closes cleanly; nothing is made where the file would be.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("no/such/folder/store.db"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^vorla: .*unable to open")));
        {
            ProbeStore store(path);
            QVERIFY(store.database().isOpen());
            QVERIFY(QSqlDatabase::contains(store.connectionName()));
            QSqlQuery q(store.database());
            QVERIFY(q.exec(QStringLiteral("INSERT INTO probe_items (name) VALUES ('x')")));
            QCOMPARE(userVersionOf(store.database()), 1);
        }
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("no"))));
        StoreConnection::forgetProblems();
    }

    void emptyPathIsTheDefaultFile()
    {
        const QString appData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QVERIFY(appData.endsWith(QStringLiteral("/vorla/vorla")));
        // The folder and its parents do not exist yet: opening creates them.
        QDir(QFileInfo(appData).path()).removeRecursively();
        QVERIFY(!QFileInfo::exists(appData));
        {
            ProbeStore store{QString()};
            QCOMPARE(store.path(), appData + QStringLiteral("/vorla.db"));
            QVERIFY(store.database().isOpen());
        }
        QVERIFY(QFileInfo(appData).isDir());
        QVERIFY(QFileInfo::exists(appData + QStringLiteral("/vorla.db")));
        QCOMPARE(userVersion(appData + QStringLiteral("/vorla.db")), 1);
    }

    void namesAreNumberedPerClass()
    {
        QTemporaryDir dir;
        const QString a = dir.filePath(QStringLiteral("a.db"));
        const QString b = dir.filePath(QStringLiteral("b.db"));
        auto first = std::make_unique<CountedStore>(a);
        auto second = std::make_unique<CountedStore>(b);
        QCOMPARE(first->connectionName(), QStringLiteral("vorla_counted_1"));
        QCOMPARE(second->connectionName(), QStringLiteral("vorla_counted_2"));
        // Another class keeps its own count.
        ProbeStore other(a);
        QVERIFY(!other.connectionName().startsWith(QStringLiteral("vorla_counted_")));

        second.reset();
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("vorla_counted_2")));
        CountedStore third(b);
        QCOMPARE(third.connectionName(), QStringLiteral("vorla_counted_3"));
        QVERIFY(QSqlDatabase::contains(QStringLiteral("vorla_counted_1")));
    }

    void closeRemovesTheName()
    {
        QTemporaryDir dir;
        QString name;
        {
            ProbeStore store(dir.filePath(QStringLiteral("c.db")));
            name = store.connectionName();
            QVERIFY(QSqlDatabase::connectionNames().contains(name));
            // A query on the store, as its operations run them.
            QSqlQuery q(store.database());
            QVERIFY(q.exec(QStringLiteral("INSERT INTO probe_items (name) VALUES ('x')")));
        }
        QVERIFY(!QSqlDatabase::connectionNames().contains(name));
        // A second store on the same file opens under its own name.
        ProbeStore again(dir.filePath(QStringLiteral("c.db")));
        QVERIFY(again.connectionName() != name);
        QSqlQuery q(again.database());
        QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM probe_items")) && q.next());
        QCOMPARE(q.value(0).toInt(), 1);
    }
};

VORLA_TEST_MAIN(TestStoreConnection)
#include "tst_storeconnection.moc"
