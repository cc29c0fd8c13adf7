// What the workspace screen asks PostgreSQL on its own, read from the
// server's statement log: a tab switch asks nothing (the primary key of a
// table is read once per connection and table, the database context only
// when the active connection changes), and a run that moves the search path
// asks for the context exactly once.
// ctest-labels: qml pg
#include "apphost.h"
#include "../connections/serverfixture.h"
#include "testmain.h"
#include "testservices.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>

using namespace apphost;

namespace {

// The log from `offset` on, once `sentinel` has reached it.
QString logAfter(qint64 offset, const QString &sentinel)
{
    QString text;
    QTest::qWaitFor([&] {
        QFile f(TestServices::value("PG_LOG"));
        if (!f.open(QIODevice::ReadOnly))
            return false;
        f.seek(offset);
        text = QString::fromUtf8(f.readAll());
        return text.contains(sentinel);
    }, 20000);
    return text;
}

qint64 logSize()
{
    return QFileInfo(TestServices::value("PG_LOG")).size();
}

} // namespace

class TestWorkspaceServerQueries : public QObject
{
    Q_OBJECT

    App m_app;
    QObject *m_ws = nullptr;
    std::unique_ptr<ServerFixture> m_pg;
    int m_sentinels = 0;

    QueryExecutor &executor() { return m_app.services->queryExecutor(); }

    bool run(const QString &sql)
    {
        call(wsPart(m_ws, "workspaceTabs"), "editorSetSql", sql);
        QSignalSpy finished(&executor(), &QueryExecutor::executionFinished);
        call(m_ws, "_runQuery");
        return QTest::qWaitFor([&] { return finished.size() == 1 && !executor().running(); }, 30000)
            && finished.at(0).at(0).toBool();
    }

    // A statement of its own, sent past the screen, that marks a point in
    // the log.
    QString sentinel()
    {
        const QString mark = QStringLiteral("wsq sentinel %1").arg(++m_sentinels);
        ServerFixture &pg = *m_pg;
        pg.run({QStringLiteral("SELECT '%1'").arg(mark)});
        return mark;
    }

private slots:
    void initTestCase()
    {
        VORLA_REQUIRE_SERVICE("pg");
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
        m_pg = std::make_unique<ServerFixture>("pg");
        QVERIFY2(m_pg->create(), qPrintable(m_pg->error()));
        const ConnectionParams p = m_pg->params();
        QVERIFY2(m_pg->run({QStringLiteral("CREATE TABLE wsq_people (id int PRIMARY KEY, email text)"),
                            QStringLiteral("INSERT INTO wsq_people VALUES (1, 'a'), (2, 'b')"),
                            QStringLiteral("ALTER DATABASE \"%1\" SET log_statement = 'all'").arg(p.database)}),
                 qPrintable(m_pg->error()));
        QVERIFY(m_app.start());
        auto &cm = m_app.services->connectionManager();
        cm.addConnection({{"name", "wsq"}, {"driver", "QPSQL"}, {"host", p.host}, {"port", p.port},
                          {"database", p.database}, {"username", p.username}, {"password", p.password}});
        QTRY_VERIFY_WITH_TIMEOUT(cm.isConnected(QStringLiteral("wsq")), 20000);
        m_ws = m_app.workspace();
        QVERIFY(m_ws);
        QTRY_COMPARE(m_ws->property("activeConnection").toString(), QStringLiteral("wsq"));
    }

    void tabSwitchesAskNothing()
    {
        QVERIFY(run(QStringLiteral("SELECT * FROM wsq_people ORDER BY id")));
        call(m_ws, "_newQueryTab", QStringLiteral("wsq"));
        QVERIFY(run(QStringLiteral("SELECT * FROM wsq_people WHERE id = 2")));
        QCOMPARE(m_ws->property("_currentPkCols").toStringList(), QStringList{QStringLiteral("id")});
        QVERIFY(m_ws->property("_resultEditable").toBool());

        const qint64 from = logSize();
        for (int i = 0; i < 100; ++i)
            call(m_ws, "_switchQueryTab", i % 2);
        QCOMPARE(m_ws->property("_currentPkCols").toStringList(), QStringList{QStringLiteral("id")});
        const QString log = logAfter(from, sentinel());
        QVERIFY(log.contains(QStringLiteral("wsq sentinel")));
        // The catalogue names are bound: a key lookup would carry the table
        // name as a parameter; the context asks for the current schema.
        QCOMPARE(log.count(QStringLiteral("'wsq_people'")), 0);
        QCOMPARE(log.count(QStringLiteral("current_schema()")), 0);

        // With the schema read afresh, the key is looked up once for both tabs.
        m_app.services->connectionManager().refreshSchema(QStringLiteral("wsq"));
        const qint64 again = logSize();
        for (int i = 0; i < 100; ++i)
            call(m_ws, "_switchQueryTab", i % 2);
        QCOMPARE(m_ws->property("_currentPkCols").toStringList(), QStringList{QStringLiteral("id")});
        const QString fresh = logAfter(again, sentinel());
        QVERIFY(fresh.contains(QStringLiteral("wsq sentinel")));
        QCOMPARE(fresh.count(QStringLiteral("'wsq_people'")), 1);
    }

    void searchPathAsksOnce()
    {
        // A change of the pool is answered on the next turn of the event
        // loop: let an earlier one land first.
        QCoreApplication::processEvents();
        qint64 from = logSize();
        QVERIFY(logAfter(from, sentinel()).contains(QStringLiteral("wsq sentinel")));
        from = logSize();
        QVERIFY(run(QStringLiteral("SELECT 1")));
        QString log = logAfter(from, sentinel());
        QVERIFY(log.contains(QStringLiteral("wsq sentinel")));
        QCOMPARE(log.count(QStringLiteral("current_schema()")), 0);

        from = logSize();
        QVERIFY(run(QStringLiteral("SET search_path TO pg_catalog, public")));
        log = logAfter(from, sentinel());
        QVERIFY(log.contains(QStringLiteral("wsq sentinel")));
        QCOMPARE(log.count(QStringLiteral("current_schema()")), 1);
        // The run went to a clone, which starts at the default schema.
        const QVariantMap context = m_ws->property("_dbContext").toMap();
        QCOMPARE(context.value("schema").toString(), QStringLiteral("public"));

        from = logSize();
        QVERIFY(!run(QStringLiteral("SET search_path TO public; SELECT * FROM wsq_missing")));
        log = logAfter(from, sentinel());
        QVERIFY(log.contains(QStringLiteral("wsq sentinel")));
        QCOMPARE(log.count(QStringLiteral("current_schema()")), 0);
    }
};

VORLA_TEST_MAIN(TestWorkspaceServerQueries)
#include "tst_wsserverqueries.moc"
