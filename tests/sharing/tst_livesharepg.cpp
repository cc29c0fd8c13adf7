// ctest-labels: pg
#include "appservices.h"
#include "../query/executorfixture.h"
#include "livesharefixture.h"
#include "testmain.h"

// Live share over real PostgreSQL runs that take their time (pg_sleep): what
// a viewer who joins during a run sees, and that the runs of a connection
// whose profile forbids sharing stay hidden however the share and the run
// overlap, retries after a reconnect included.
class TestLiveSharePg : public ExecutorTestBase
{
    Q_OBJECT

private:
    std::unique_ptr<LiveShareServer> m_server;
    ConnectionParams m_forbidden;

    static QString initFrame() { return QStringLiteral(R"({"allowDownload":false,"type":"init"})"); }

private slots:
    void initTestCase() { m_log = std::make_unique<LogManager>(); }

    void init()
    {
        VORLA_REQUIRE_SERVICE("pg");
        m_params = pgParams(QStringLiteral("allowed"));
        startRig();
        m_forbidden = pgParams(QStringLiteral("Prod db"));
        QVERIFY(m_connections->open(m_forbidden));
        m_server = std::make_unique<LiveShareServer>();
        AppServices::linkLiveShare(*m_ex, *m_server);
    }

    void cleanup()
    {
        m_server.reset();
        endRig(m_rig);
    }

    void joinDuringRun()
    {
        m_server->start();
        m_ex->execute(-1, m_params.name, QStringLiteral("SELECT pg_sleep(1.5)::text AS slept, 7 AS n"));
        QVERIFY(m_ex->running());
        Viewer viewer;
        QVERIFY(viewer.open(socketUrl(*m_server, shareToken(*m_server))));
        QVERIFY(m_ex->running());
        QTRY_VERIFY_WITH_TIMEOUT(!m_ex->running(), 30000);
        QVERIFY(viewer.waitFrames(4));
        QTest::qWait(100);
        QCOMPARE(viewer.frames.size(), 4);
        QCOMPARE(viewer.frames.at(0), initFrame());
        QCOMPARE(viewer.frames.at(1), QStringLiteral(R"({"columns":["slept","n"],"type":"columns"})"));
        QCOMPARE(viewer.frames.at(2), QStringLiteral(R"({"rows":[["",7]],"truncated":false,"type":"rows"})"));
        QVERIFY(viewer.frames.at(3).contains(R"("rowCount":1,"rowsAffected")"));
    }

    // The forbidden connection's run starts before the share; the user moves
    // to an allowed tab and starts sharing; the run ends unseen. A retry of
    // that run after a reconnect is just as hidden; the allowed tab's run is
    // shown in full.
    void forbiddenRunStaysHidden()
    {
        m_server->setBlockedConnections({m_forbidden.name});
        m_ex->execute(-1, m_forbidden.name, QStringLiteral("SELECT pg_sleep(1.5)::text AS secret"));
        QVERIFY(m_ex->running());
        m_server->start();
        Viewer viewer;
        QVERIFY(viewer.open(socketUrl(*m_server, shareToken(*m_server))));
        QTRY_VERIFY_WITH_TIMEOUT(!m_ex->running(), 30000);
        QTest::qWait(200);
        QCOMPARE(viewer.frames, QStringList{initFrame()});

        // The connection drops; the refused run and its retry after the
        // reconnect stay hidden as well.
        ConnectionManager *manager = m_connections->manager();
        manager->closeConnection(m_forbidden.name);
        QVERIFY(!manager->isConnected(m_forbidden.name));
        QSignalSpy refused(m_ex, &QueryExecutor::executionError);
        m_ex->execute(-1, m_forbidden.name, QStringLiteral("SELECT pg_sleep(0.2)::text AS secret"));
        QCOMPARE(refused.count(), 1);
        QSignalSpy reopened(manager, &ConnectionManager::connectionOpened);
        manager->reconnect(m_forbidden.name);
        QTRY_VERIFY_WITH_TIMEOUT(manager->isConnected(m_forbidden.name) && !reopened.isEmpty(), 30000);
        QVERIFY(runToEnd(*m_ex, -1, m_forbidden.name, QStringLiteral("SELECT pg_sleep(0.2)::text AS secret")).finished);
        // A run that fails on the forbidden connection is hidden too.
        QVERIFY(runToEnd(*m_ex, -1, m_forbidden.name, QStringLiteral("SELECT secret_column")).finished);
        QTest::qWait(200);
        QCOMPARE(viewer.frames, QStringList{initFrame()});

        const RunOutcome shown = runToEnd(*m_ex, -1, m_params.name, QStringLiteral("SELECT 1 AS one"));
        QVERIFY(shown.finished);
        QVERIFY(viewer.waitFrames(5));
        QCOMPARE(viewer.frames.at(1), QStringLiteral(R"({"sql":"SELECT 1 AS one","type":"query"})"));
        QCOMPARE(viewer.frames.at(3), QStringLiteral(R"({"rows":[[1]],"truncated":false,"type":"rows"})"));
        for (const QString &f : std::as_const(viewer.frames))
            QVERIFY2(!f.contains("secret") && !f.contains(m_forbidden.name), qPrintable(f));
    }

    // Secrets are masked in the connection's own dialect.
    void dollarQuotedPassword()
    {
        LiveShareServer server;
        server.setDriverLookup([](const QString &) { return QStringLiteral("QPSQL"); });
        server.start();
        Viewer viewer;
        QVERIFY(viewer.open(socketUrl(server, shareToken(server))));
        server.onExecutionStarted(m_params.name, QStringLiteral("ALTER ROLE r PASSWORD $pw$s3cr3t$pw$"));
        QVERIFY(viewer.waitFrames(2));
        QCOMPARE(viewer.frames.at(1), QStringLiteral(R"({"sql":"ALTER ROLE r PASSWORD '***'","type":"query"})"));
    }
};

VORLA_TEST_MAIN(TestLiveSharePg)
#include "tst_livesharepg.moc"
