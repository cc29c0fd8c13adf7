// ctest-labels: fb
#include "../query/executorfixture.h"
#include "databaseinspector.h"
#include "testmain.h"

// The database window's overview of the private Firebird 3 server: the
// engine's version, the file and its size from the monitoring tables, the
// counts of the user's objects from the system tables, each beside what a
// second session reads there.
class TestInspectorFirebird : public QObject
{
    Q_OBJECT

private:
    // Created after the service check and lent by raw pointer to the ExecutorRig, which is local
    // to the test and so is gone first.
    std::unique_ptr<LogManager> m_log;

    // Relies on resultReady being emitted before inspect() returns; a later signal would leave the
    // map empty. The context object ends the connection on return, which matters because the
    // lambda writes to a local variable.
    QVariantMap overview(DatabaseInspector &inspector, const QString &connection)
    {
        QVariantMap info;
        QObject context;
        connect(&inspector, &DatabaseInspector::resultReady, &context, [&info](const QVariantMap &m) { info = m; });
        inspector.inspect(connection);
        return info;
    }

private slots:
    void initTestCase()
    {
        VORLA_REQUIRE_SERVICE("fb");
        m_log = std::make_unique<LogManager>();
    }

    void overviewReadsTheServer()
    {
        const ConnectionParams p = serverParams("FB", QStringLiteral("QIBASE"), QStringLiteral("firebird"));
        SecondSession admin(p);
        // Firebird folds unquoted names to upper case, so the names match what the system tables
        // hold.
        const QString table = uniqueName("overview").toUpper();
        const QString view = uniqueName("overview_v").toUpper();
        QVERIFY(admin.exec(QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY, v INTEGER)").arg(table)));
        QVERIFY(admin.exec(QStringLiteral("CREATE INDEX %1_V ON %1 (v)").arg(table)));
        QVERIFY(admin.exec(QStringLiteral("CREATE VIEW %1 AS SELECT id FROM %2").arg(view, table)));
        ExecutorRig rig(m_log.get());
        QVERIFY(rig.connections().open(p));
        DatabaseInspector inspector(rig.connections().manager());
        const QVariantMap info = overview(inspector, p.name);
        QCOMPARE(info.value("driver").toString(), QStringLiteral("firebird"));
        QVERIFY2(info.value("version").toString().startsWith(QLatin1String("Firebird 3.")),
                 qPrintable(info.value("version").toString()));
        QCOMPARE(info.value("filePath").toString(), p.database);
        QCOMPARE(info.value("databaseName").toString(), QFileInfo(p.database).fileName());
        // The file size is the number of pages times the page size: 250 pages of 8192 bytes would
        // be 2048000 bytes. It is read after the overview with no writes by this test between, as
        // a grown file would give another text.
        const qint64 bytes = admin.value(QStringLiteral("SELECT MON$PAGES * MON$PAGE_SIZE FROM MON$DATABASE")).toLongLong();
        QVERIFY(bytes > 0);
        QCOMPARE(info.value("size").toString(), DatabaseInspector::formatBytes(bytes));
        const auto count = [&admin](const char *sql) { return admin.value(QString::fromLatin1(sql)).toInt(); };
        // RDB$RELATIONS lists views beside tables, and a null RDB$VIEW_BLR leaves the tables.
        // COALESCE also admits rows whose system flag is null.
        QCOMPARE(info.value("tableCount").toInt(),
                 count("SELECT COUNT(*) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                       "AND RDB$VIEW_BLR IS NULL"));
        // The database may hold other objects, so the one table, view and index made above give
        // just a lower bound.
        QVERIFY(info.value("tableCount").toInt() >= 1);
        QVERIFY(info.value("viewCount").toInt() >= 1);
        QVERIFY(info.value("indexCount").toInt() >= 1);
        QVERIFY(info.contains("triggerCount"));
        QVERIFY(info.contains("functionCount"));
        // This test's session and the window's own at least.
        QVERIFY(info.value("activeConnections").toInt() >= 2);
        // Firebird pads names in its system tables with blanks, hence the TRIM.
        QCOMPARE(info.value("encoding").toString(),
                 admin.value(QStringLiteral("SELECT TRIM(RDB$CHARACTER_SET_NAME) FROM RDB$DATABASE")));

        // A table made by another session counts at the next look.
        const QString later = uniqueName("overview_later").toUpper();
        // The same inspector and connection are used again, so a cached count or an old
        // transaction snapshot would miss the new table.
        QVERIFY(admin.exec(QStringLiteral("CREATE TABLE %1 (id INTEGER)").arg(later)));
        QCOMPARE(overview(inspector, p.name).value("tableCount").toInt(), info.value("tableCount").toInt() + 1);
        // The view depends on the table, and Firebird refuses to drop a table in that state, so
        // the view goes first.
        for (const QString &drop : {QStringLiteral("VIEW ") + view, QStringLiteral("TABLE ") + later,
                                    QStringLiteral("TABLE ") + table})
            admin.exec(QStringLiteral("DROP ") + drop);
    }
};

VORLA_TEST_MAIN(TestInspectorFirebird)
#include "tst_inspectorfirebird.moc"
