// ctest-labels: unit
#include "../connections/managerfixture.h"
#include "databaseadapter.h"
#include "databaseinspector.h"
#include "planrecords.h"
#include "testmain.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

// The inspector on real SQLite files and an in-memory database, reached the
// way the program reaches them: through the connection manager.
using PlanRecords::child;
using PlanRecords::sortedKeys;

namespace {
// Holds both kinds of quote, a backslash, markup and a character outside the BMP, so a layer that
// quotes or escapes wrongly changes the name and fails an exact comparison.
const QString kWeird = QStringLiteral("we\"ird'\\<img src=x>\U0001F600");
const QString kWeirdColumn = QStringLiteral("col\"'\\\U0001F600");

// Uses the adapter's quoting for SQLite, so the double quote inside the hostile names does not end
// the identifier early.
QString quoted(const QString &name)
{
    return DatabaseAdapter::quoteIdentifier(QStringLiteral("QSQLITE"), name);
}

// Runs statements on a file through a connection of its own.
bool build(const QString &file, const QStringList &statements, QString *error)
{
    bool ok = true;
    {
        // db and the query q live in this inner block because Qt requires that no object still
        // uses a connection when removeDatabase() is called on it.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture-writer"));
        db.setDatabaseName(file);
        ok = db.open();
        QSqlQuery q(db);
        // One transaction around the whole list means a single commit to disk, which matters for
        // the 1201 statements of foreignKeysOfManyTables().
        if (ok)
            ok = db.transaction();
        for (const QString &s : statements) {
            // Nothing more runs after a failure. The commit is skipped too, and closing the file
            // drops the open transaction, so a failed build leaves no partial schema behind.
            if (!ok)
                break;
            // error is written for a failing statement. A failed open, begin or commit shows in
            // the return value alone.
            if (!q.exec(s)) {
                *error = s + QStringLiteral(": ") + q.lastError().text();
                ok = false;
            }
        }
        if (ok)
            ok = db.commit();
        db.close();
    }
    // Frees the name, so that the next call can register it again.
    QSqlDatabase::removeDatabase(QStringLiteral("fixture-writer"));
    return ok;
}

// Fills in "main", SQLite's name for the primary database, on both sides. The columns are variants
// because a key may name no parent column, which is expected as null.
QVariantMap link(const QString &from, const QVariant &fromColumn, const QString &to, const QVariant &toColumn)
{
    return PlanRecords::link(QStringLiteral("main"), from, fromColumn, QStringLiteral("main"), to, toColumn);
}

// SQLite needs no host or login. The path may also be ":memory:".
QVariantMap sqliteMap(const QString &name, const QString &path)
{
    return {{QStringLiteral("name"), name},
            {QStringLiteral("driver"), QStringLiteral("QSQLITE")},
            {QStringLiteral("database"), path}};
}

} // namespace

// Qt Test runs the slots in the order they are declared, and they share the connections "file" and
// "memory". The tests leave the file's schema alone, and those that need other databases create
// late.db and many.db, so the counts in overviewOfAFile() hold.
class TestInspectorSqlite : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Kept as an absolute path because the overview's filePath is compared with it literally.
    QString m_file;
    // A pointer, so that it can be built after one wipe and destroyed before the next.
    std::unique_ptr<ManagerFixture> m_fx;
    // A child of this object that works on the manager inside m_fx, so it is of no use after
    // cleanupTestCase.
    DatabaseInspector *m_inspector = nullptr;

    // Dereferences m_fx unchecked, so it may be called from initTestCase onwards until the fixture
    // is reset.
    ConnectionManager &manager() { return *m_fx->manager; }

    // Opens a connection through the manager and waits until it is usable.
    bool connect(const QString &name, const QString &path)
    {
        // The connection opens later, from the event loop, which the wait below keeps running.
        // False means that it was not open after five seconds.
        manager().addConnection(sqliteMap(name, path));
        return QTest::qWaitFor([&] { return manager().isConnected(name); }, 5000);
    }

private slots:
    void initTestCase()
    {
        ManagerFixture::wipe();
        m_fx = std::make_unique<ManagerFixture>();
        m_fx->start();
        m_inspector = new DatabaseInspector(m_fx->manager.get(), this);

        m_file = QFileInfo(m_dir.filePath(QStringLiteral("fixture.db"))).absoluteFilePath();
        QString error;
        // Seven tables, one view, one index and one trigger, the numbers overviewOfAFile()
        // expects. implicit_ref names a parent table but no parent column, and child refers to
        // parent in the reverse order of its primary key.
        QVERIFY2(build(m_file,
                       {"CREATE TABLE users (id INTEGER PRIMARY KEY, name TEXT)",
                        "CREATE TABLE orders (id INTEGER PRIMARY KEY, user_id INTEGER REFERENCES users(id))",
                        "CREATE TABLE parent (a INTEGER, b TEXT, PRIMARY KEY (a, b))",
                        "CREATE TABLE child (id INTEGER PRIMARY KEY, pb TEXT, pa INTEGER,"
                        " FOREIGN KEY (pb, pa) REFERENCES parent(b, a))",
                        "CREATE TABLE audit (id INTEGER PRIMARY KEY, user_id INTEGER REFERENCES users(id),"
                        " order_id INTEGER REFERENCES orders(id))",
                        "CREATE TABLE implicit_ref (user_id INTEGER REFERENCES users)",
                        "CREATE TABLE " + quoted(kWeird) + " (" + quoted(kWeirdColumn)
                            + " INTEGER REFERENCES users(id))",
                        "CREATE VIEW user_names AS SELECT name FROM users",
                        "CREATE INDEX idx_orders_user ON orders(user_id)",
                        "CREATE TRIGGER orders_touch AFTER INSERT ON orders BEGIN SELECT 1; END",
                        "INSERT INTO users VALUES (1, 'a'), (2, 'b')"},
                       &error),
                 qPrintable(error));
        // Opened after build() has committed and closed the file, so the manager meets a finished
        // schema. The second connection is an empty database for the cases without tables or a
        // file.
        QVERIFY(connect(QStringLiteral("file"), m_file));
        QVERIFY(connect(QStringLiteral("memory"), QStringLiteral(":memory:")));
    }

    void cleanupTestCase()
    {
        // Destroys the manager before the wipe.
        m_fx.reset();
        ManagerFixture::wipe();
    }

    void overviewOfAFile()
    {
        QSignalSpy ready(m_inspector, &DatabaseInspector::resultReady);
        QSignalSpy errors(m_inspector, &DatabaseInspector::errorOccurred);
        // The signals are counted right after the call, so inspect() has to deliver its result
        // before it returns.
        m_inspector->inspect(QStringLiteral("file"));
        QCOMPARE(errors.size(), 0);
        QCOMPARE(ready.size(), 1);
        const QVariantMap info = ready.first().first().toMap();

        // Asks for the version over the adapter's own connection, so both answers come from the
        // same SQLite library.
        QSqlDatabase probe = QSqlDatabase::database(manager().adapter("file")->sqlConnectionName());
        QSqlQuery version(QStringLiteral("SELECT sqlite_version()"), probe);
        QVERIFY(version.next());
        // The whole map is compared, so a key that belongs to the server databases, such as
        // functionCount or collation, would fail here.
        QCOMPARE(info,
                 (QVariantMap{{"driver", "sqlite"},
                              {"version", "SQLite " + version.value(0).toString()},
                              {"databaseName", "main"},
                              {"encoding", "UTF-8"},
                              {"tableCount", 7},
                              {"viewCount", 1},
                              {"indexCount", 1}, // the key index SQLite made for parent is not counted
                              {"triggerCount", 1},
                              // A file without a journal holds exactly its pages.
                              {"size", DatabaseInspector::formatBytes(QFileInfo(m_file).size())},
                              {"filePath", m_file}}));
    }

    void overviewInMemory()
    {
        QSignalSpy ready(m_inspector, &DatabaseInspector::resultReady);
        m_inspector->inspect(QStringLiteral("memory"));
        QCOMPARE(ready.size(), 1);
        const QVariantMap info = ready.first().first().toMap();
        // The same ten keys as for a file. Version and size are not pinned, so here the set of
        // keys is what matters.
        QCOMPARE(sortedKeys(info), (QStringList{"databaseName", "driver", "encoding", "filePath", "indexCount", "size",
                                                "tableCount", "triggerCount", "version", "viewCount"}));
        QCOMPARE(info.value("filePath"), QVariant(QString()));
        // A missing key would give an invalid variant, so the type check makes sure that filePath
        // is there as an empty string.
        QCOMPARE(info.value("filePath").typeId(), QMetaType::QString);
        QCOMPARE(info.value("tableCount").toInt(), 0);
        QCOMPARE(info.value("databaseName").toString(), QStringLiteral("main"));
    }

    void context()
    {
        // The context shows the file's name without its directory and has no schema entry, while
        // the overview calls the same database "main".
        QCOMPARE(m_inspector->currentContext(QStringLiteral("file")), (QVariantMap{{"database", "fixture.db"}}));
        QCOMPARE(m_inspector->currentContext(QStringLiteral("memory")), (QVariantMap{{"database", ":memory:"}}));
    }

    // Still opening, then closed: not usable either time.
    void connectionNotOpen()
    {
        const QString path = m_dir.filePath(QStringLiteral("late.db"));
        manager().addConnection(sqliteMap(QStringLiteral("late"), path));
        // No event loop has run since the connection was added, so it is still opening. Round 0
        // depends on this.
        QVERIFY(!manager().isConnected(QStringLiteral("late")));
        // Round 0 meets the connection while it opens, round 1 after it was closed. Both must give
        // the same answers.
        for (int round = 0; round < 2; ++round) {
            // New spies in each round start from zero, so the counts do not add up across rounds.
            QSignalSpy loading(m_inspector, &DatabaseInspector::loadingChanged);
            QSignalSpy ready(m_inspector, &DatabaseInspector::resultReady);
            QSignalSpy errors(m_inspector, &DatabaseInspector::errorOccurred);
            m_inspector->inspect(QStringLiteral("late"));
            QCOMPARE(errors.size(), 1);
            QCOMPARE(errors.first().first().toString(), QStringLiteral("Not connected"));
            // The refusal comes before loading is announced, so a listener sees neither a busy
            // state nor a result.
            QCOMPARE(loading.size() + ready.size(), 0);
            QCOMPARE(m_inspector->foreignKeys(QStringLiteral("late")), QVariantList());
            QCOMPARE(m_inspector->currentContext(QStringLiteral("late")), QVariantMap());
            // This message ends in a full stop, unlike the one from the signal above, and both are
            // compared exactly.
            QCOMPARE(m_inspector->explain(QStringLiteral("late"), QStringLiteral("SELECT 1")),
                     (QVariantMap{{"success", false}, {"error", "Not connected."}}));
            if (round == 0) {
                // Waits with the event loop running until the opening finishes. The context that
                // follows shows that the earlier refusals came from the connection's state and not
                // from its settings.
                QTRY_VERIFY(manager().isConnected(QStringLiteral("late")));
                QCOMPARE(m_inspector->currentContext(QStringLiteral("late")),
                         (QVariantMap{{"database", "late.db"}}));
                manager().closeConnection(QStringLiteral("late"));
            }
        }
    }

    void foreignKeys()
    {
        const QVariantList links = m_inspector->foreignKeys(QStringLiteral("file"));
        // Tables by name; a two-column key in its own order; two keys of one
        // table one after the other as SQLite lists them; a key that names no
        // parent column points at the parent's primary key with a null column.
        const QVariantList expected{link("audit", "order_id", "orders", "id"),
                                    link("audit", "user_id", "users", "id"),
                                    link("child", "pb", "parent", "b"),
                                    link("child", "pa", "parent", "a"),
                                    link("implicit_ref", "user_id", "users", QVariant::fromValue(nullptr)),
                                    link("orders", "user_id", "users", "id"),
                                    link(kWeird, kWeirdColumn, "users", "id")};
        // Lists compare in order, so the sequence counts as well. In audit, order_id comes before
        // user_id although the table declares user_id first.
        QCOMPARE(links, expected);
        // Index 4 is the entry of implicit_ref. Its null must reach the caller as null and not as
        // an empty column name.
        QVERIFY(links.at(4).toMap().value("toColumn").isNull());
        QCOMPARE(m_inspector->foreignKeys(QStringLiteral("memory")), QVariantList());
    }

    // More tables than a capped answer holds are all examined.
    void foreignKeysOfManyTables()
    {
        const QString path = m_dir.filePath(QStringLiteral("many.db"));
        QStringList statements{"CREATE TABLE p (id INTEGER PRIMARY KEY)"};
        // The numbers are padded to four digits so that order by name equals order by number:
        // t0002 comes before t0010, whereas t10 would sort before t2.
        for (int i = 0; i < 1200; ++i)
            statements << QStringLiteral("CREATE TABLE t%1 (p_id INTEGER REFERENCES p(id))").arg(i, 4, 10, QLatin1Char('0'));
        QString error;
        QVERIFY2(build(path, statements, &error), qPrintable(error));
        QVERIFY(connect(QStringLiteral("many"), path));
        const QVariantList links = m_inspector->foreignKeys(QStringLiteral("many"));
        // The file has 1201 tables, but p holds no key of its own and adds no link. Checking both
        // ends of the list shows that neither was cut off.
        QCOMPARE(links.size(), 1200);
        QCOMPARE(links.first().toMap(), link("t0000", "p_id", "p", "id"));
        QCOMPARE(links.last().toMap(), link("t1199", "p_id", "p", "id"));
    }

    void explainPlans_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<bool>("hot");
        QTest::addColumn<QStringList>("warnings");
        // In these rows hot and a warning go together: a scan of the whole table gets both, a
        // search by key or index gets neither.
        QTest::newRow("full scan") << "SELECT * FROM users" << "SCAN" << "users" << true
                                   << QStringList{"Full scan: SCAN users"};
        // Spaces on both sides and a closing semicolon must not make this count as two statements.
        QTest::newRow("key lookup, semicolon kept") << "  SELECT * FROM users WHERE id = 1;  " << "SEARCH"
                                                    << "users USING INTEGER PRIMARY KEY (rowid=?)" << false
                                                    << QStringList();
        QTest::newRow("hostile name") << "SELECT * FROM " + quoted(kWeird) << "SCAN" << kWeird << true
                                      << QStringList{"Full scan: SCAN " + kWeird};
        // The query reads user_id alone, so idx_orders_user can answer it without touching the
        // table, and the range condition makes it a search.
        QTest::newRow("covering index") << "SELECT user_id FROM orders WHERE user_id > 0" << "SEARCH"
                                        << "orders USING COVERING INDEX idx_orders_user (user_id>?)" << false
                                        << QStringList();
    }
    void explainPlans()
    {
        QFETCH(QString, sql);
        // Asking for analysis changes nothing on SQLite: both passes must succeed with the same
        // plan and report analyzed as false.
        for (bool analyze : {false, true}) {
            const QVariantMap result = m_inspector->explain(QStringLiteral("file"), sql, analyze);
            QVERIFY2(result.value("success").toBool(), qPrintable(result.value("error").toString()));
            QCOMPARE(result.value("driver").toString(), QStringLiteral("sqlite"));
            QCOMPARE(result.value("analyzed").toBool(), false);
            const QVariantMap root = result.value("root").toMap();
            // This root is a heading, and the rows of the plan hang below it, so the first real
            // step is child 0.
            QCOMPARE(root.value("label").toString(), QStringLiteral("QUERY PLAN"));
            const QVariantMap first = child(root, 0);
            QTEST(first.value("label").toString(), "label");
            QTEST(first.value("detail").toString(), "detail");
            QTEST(first.value("hot").toBool(), "hot");
            QTEST(result.value("warnings").toStringList(), "warnings");
            // Each of these plans has one row, so the text is that row alone. The label is its
            // first word and the detail the rest, as in "SCAN" and "users".
            QCOMPARE(result.value("text").toString(),
                     first.value("label").toString() + QLatin1Char(' ') + first.value("detail").toString());
        }
    }

    // A subquery's rows hang below the row that runs it.
    void explainNests()
    {
        const QVariantMap result = m_inspector->explain(
            QStringLiteral("file"), QStringLiteral("SELECT * FROM users WHERE id IN (SELECT user_id FROM audit)"));
        QVERIFY2(result.value("success").toBool(), qPrintable(result.value("error").toString()));
        const QVariantMap root = result.value("root").toMap();
        QVariantMap scanAudit;
        // Looks exactly two levels below the root and leaves open which row holds the subquery. If
        // the scan is not found there, scanAudit stays empty and the label check fails.
        for (const QVariant &top : root.value("children").toList()) {
            for (const QVariant &below : top.toMap().value("children").toList()) {
                if (below.toMap().value("detail").toString() == QLatin1String("audit"))
                    scanAudit = below.toMap();
            }
        }
        QCOMPARE(scanAudit.value("label").toString(), QStringLiteral("SCAN"));
        QVERIFY(result.value("warnings").toStringList().contains(QStringLiteral("Full scan: SCAN audit")));
        // The line break directly before SCAN shows that the text is flat: nested rows get a line
        // of their own without indentation.
        QVERIFY(result.value("text").toString().contains(QStringLiteral("\nSCAN audit")));
    }

    void explainRefusesOrPassesOnFailures()
    {
        // Two statements: nothing runs, so no table appears.
        QCOMPARE(m_inspector->explain(QStringLiteral("file"), QStringLiteral("SELECT 1; CREATE TABLE x(i int)")),
                 (QVariantMap{{"success", false}, {"error", "Explain takes one statement."}}));
        // Looks through the adapter's own connection, where a table made by the second statement
        // would be visible even before a commit.
        QSqlDatabase probe = QSqlDatabase::database(manager().adapter("file")->sqlConnectionName());
        QSqlQuery q(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'x'"), probe);
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 0);

        // The database's own error text, unchanged.
        const QString expected = manager()
                                     .adapter(QStringLiteral("file"))
                                     ->execute(QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM nope"))
                                     .error;
        // Makes sure that the reference is a real error about the missing table, since two empty
        // texts would also compare equal.
        QVERIFY(expected.contains(QStringLiteral("nope")));
        QCOMPARE(m_inspector->explain(QStringLiteral("file"), QStringLiteral("SELECT * FROM nope")),
                 (QVariantMap{{"success", false}, {"error", expected}}));
    }
};

// The moc include after this line is needed because the Q_OBJECT class is defined in a .cpp file.
VORLA_TEST_MAIN(TestInspectorSqlite)
#include "tst_inspectorsqlite.moc"
