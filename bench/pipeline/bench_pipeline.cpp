// The workspace's run pipeline in the whole window (offscreen):
//  - 100,000 rows x 5 columns with no row limit through `_runQuery` until the
//    tab's model, the history and the activity log are written, against the
//    sqlite3 shell (-batch, output to /dev/null) on the same file, and against
//    psql (-At -o /dev/null) on PostgreSQL;
//  - the GUI-thread work of `_runQuery` before the worker takes over (row
//    limit, parameters, splitting, guard) for a 1 MB script of 10,000
//    statements;
//  - the screen's handler of executionFinished for 500,000 rows, the model's
//    reset excluded.
// Source build/test-services/env first for PostgreSQL and the keyring.
//
//   build/bench/pipeline/bench_pipeline
#include "apphost.h"
#include "benchsupport.h"
#include "serverfixture.h"
#include "testenv.h"

#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace apphost;

namespace {

constexpr int kRuns = 5;

double median(QList<double> values)
{
    return statsOf(std::move(values)).median;
}

QString verdict(bool met)
{
    return met ? QStringLiteral("met") : QStringLiteral("MISSED");
}

bool execSqlite(const QString &file, const QStringList &statements)
{
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("benchfix"));
        db.setDatabaseName(file);
        ok = db.open();
        QSqlQuery q(db);
        for (const QString &s : statements)
            ok = ok && q.exec(s);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("benchfix"));
    return ok;
}

// n rows of five columns: an integer key, two texts, a real and an integer.
QString fillRows(const QString &table, int n)
{
    return QStringLiteral("INSERT INTO %1 WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < %2) "
                          "SELECT x, 'name ' || x, 'note of row ' || x, x * 0.5, x % 97 FROM c")
        .arg(table)
        .arg(n);
}

const QString kSelect100k = QStringLiteral("SELECT id, name, note, amount, bucket FROM rows100k");
const QString kSelect500k = QStringLiteral("SELECT id, name, note, amount, bucket FROM rows500k");

} // namespace

class BenchPipeline : public QObject
{
    Q_OBJECT

    // On the project's disk, as the sqlite3 shell reads it too.
    QTemporaryDir m_dir{QStringLiteral(VORLA_BUILD_DIR "/bench-pipeline-XXXXXX")};
    QString m_file;
    App m_app;
    QObject *m_ws = nullptr;
    // Wall time when executionFinished reaches a receiver connected after the
    // window: QML handlers of a signal run before every plain connection, so
    // the screen's handler has finished by then.
    QElapsedTimer m_wall;
    double m_wallAfter = 0;

    QueryExecutor &executor() { return m_app.services->queryExecutor(); }

    bool start()
    {
        if (!m_app.start())
            return false;
        connect(&executor(), &QueryExecutor::executionFinished, this,
                [this] { m_wallAfter = m_wall.nsecsElapsed() / 1e6; });
        m_ws = m_app.workspace();
        return m_ws != nullptr;
    }

    // The screen's receiver of the executor's signals.
    bool addConnection(const QVariantMap &params)
    {
        return connectInWorkspace(m_app, m_ws, params);
    }

    // One run of `sql` in the active tab through `_runQuery`, to the end of
    // the screen's handler; the wall time in ms, or -1.
    double runOnce(const QString &sql)
    {
        call(wsPart(m_ws, "workspaceTabs"), "editorSetSql", sql);
        QSignalSpy finished(&executor(), &QueryExecutor::executionFinished);
        m_wall.start();
        call(m_ws, "_runQuery");
        if (!QTest::qWaitFor([&] { return finished.size() == 1; }, 600000) || !finished.at(0).at(0).toBool())
            return -1;
        return m_wallAfter;
    }

    bool outcomeWritten(int rows, const QString &sql)
    {
        const int tab = m_ws->property("_currentTabId").toInt();
        const QVariantList history = m_app.services->historyManager().entries(1);
        const QVariantList log = m_app.services->logManager().entries();
        return executor().tabResultModel(tab)->rowCount() == rows && !history.isEmpty()
            && history.constFirst().toMap().value("sql").toString() == sql
            && history.constFirst().toMap().value("rowCount").toInt() == rows && !log.isEmpty()
            && log.constLast().toMap().value("detail").toMap().value("sql").toString() == sql;
    }

    void endToEnd(const QString &label, const QString &connection, double peer, const QString &peerName)
    {
        QVERIFY(addConnection(connection == "bench-sqlite"
                                  ? QVariantMap{{"name", connection}, {"driver", "QSQLITE"}, {"database", m_file}}
                                  : m_pgParams));
        call(wsPart(m_ws, "pipeline"), "pickLimit", 0);
        QList<double> ours;
        for (int i = 0; i < kRuns; ++i) {
            const double ms = runOnce(kSelect100k);
            QVERIFY(ms > 0);
            QVERIFY(outcomeWritten(100000, kSelect100k));
            ours << ms;
        }
        const double ratio = median(ours) / peer;
        qInfo().noquote() << QStringLiteral("%1, 100,000 x 5 through _runQuery to model, history and log: "
                                            "median %2 ms; %3 median %4 ms; ratio %5 (target <= 3): %6")
                                 .arg(label)
                                 .arg(median(ours), 0, 'f', 1)
                                 .arg(peerName)
                                 .arg(peer, 0, 'f', 1)
                                 .arg(ratio, 0, 'f', 2)
                                 .arg(verdict(ratio <= 3.0));
    }

    QVariantMap m_pgParams;
    std::unique_ptr<ServerFixture> m_pg;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("bench.sqlite"));
        const QString columns = QStringLiteral("(id INTEGER PRIMARY KEY, name TEXT, note TEXT, amount REAL, bucket INTEGER)");
        QVERIFY(execSqlite(m_file, {"CREATE TABLE rows100k " + columns, fillRows("rows100k", 100000),
                                    "CREATE TABLE rows500k " + columns, fillRows("rows500k", 500000)}));
        QVERIFY(start());
    }

    void sqliteAgainstTheShell()
    {
        QList<double> peer;
        for (int i = 0; i < kRuns; ++i)
            peer << peerMs(QStringLiteral("sqlite3"), {"-batch", m_file, kSelect100k});
        QVERIFY(median(peer) > 0);
        endToEnd(QStringLiteral("SQLite"), QStringLiteral("bench-sqlite"), median(peer), QStringLiteral("sqlite3 -batch"));
    }

    void postgresAgainstPsql()
    {
        if (qEnvironmentVariable("VORLA_TEST_PG_OK") != QLatin1String("1"))
            QSKIP("no PostgreSQL: source build/test-services/env");
        m_pg = std::make_unique<ServerFixture>("pg");
        QVERIFY2(m_pg->create(), qPrintable(m_pg->error()));
        QVERIFY2(m_pg->run({QStringLiteral("CREATE TABLE rows100k (id int PRIMARY KEY, name text, note text, "
                                           "amount float8, bucket int)"),
                            QStringLiteral("INSERT INTO rows100k SELECT x, 'name ' || x, 'note of row ' || x, "
                                           "x * 0.5, x % 97 FROM generate_series(1, 100000) x")}),
                 qPrintable(m_pg->error()));
        const ConnectionParams p = m_pg->params();
        m_pgParams = {{"name", "bench-pg"}, {"driver", "QPSQL"}, {"host", p.host}, {"port", p.port},
                      {"database", p.database}, {"username", p.username}, {"password", p.password}};
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("PGPASSWORD"), p.password);
        QList<double> peer;
        for (int i = 0; i < kRuns; ++i)
            peer << peerMs(QStringLiteral("psql"),
                           {"-X", "-At", "-o", "/dev/null", "-h", p.host, "-p", QString::number(p.port), "-U",
                            p.username, "-d", p.database, "-c", kSelect100k},
                           e);
        QVERIFY(median(peer) > 0);
        endToEnd(QStringLiteral("PostgreSQL"), QStringLiteral("bench-pg"), median(peer), QStringLiteral("psql -At"));
    }

    // Everything `_runQuery` does on the GUI thread for a 1 MB script of
    // 10,000 statements, with a profile whose rules the guard must apply to
    // each statement; execute's own start and the started handler included.
    void guiWorkBeforeExecute()
    {
        auto &pm = m_app.services->profileManager();
        pm.addProfile({{"name", "bench"}, {"confirmDrop", true}, {"confirmDelete", true}});
        const QString profile = pm.profiles().constLast().toMap().value("id").toString();
        QVERIFY(addConnection({{"name", "bench-guarded"}, {"driver", "QSQLITE"}, {"database", m_file},
                               {"profileId", profile}}));
        QString script;
        const QString filler(62, QLatin1Char('x'));
        for (int i = 0; i < 10000; ++i)
            script += QStringLiteral("SELECT '%1' AS filler, %2 AS n FROM rows100k WHERE id = %2;\n").arg(filler).arg(i % 1000);
        QVERIFY(script.size() >= 1000000);
        QList<double> wall, cpu;
        for (int i = 0; i < kRuns; ++i) {
            call(wsPart(m_ws, "workspaceTabs"), "editorSetSql", script);
            QSignalSpy finished(&executor(), &QueryExecutor::executionFinished);
            QElapsedTimer t;
            const double c0 = threadCpuMs();
            t.start();
            call(m_ws, "_runQuery");
            wall << t.nsecsElapsed() / 1e6;
            cpu << threadCpuMs() - c0;
            QVERIFY(executor().running());
            QVERIFY(QTest::qWaitFor([&] { return finished.size() == 1; }, 600000));
        }
        qInfo().noquote() << QStringLiteral("GUI-thread work of _runQuery for %1 bytes, 10,000 statements: "
                                            "median %2 ms wall, %3 ms thread CPU (target < 150): %4")
                                 .arg(script.size())
                                 .arg(median(wall), 0, 'f', 1)
                                 .arg(median(cpu), 0, 'f', 1)
                                 .arg(verdict(median(wall) < 150));
    }

    // What the program does on the GUI thread when a run of 500,000 rows
    // reports its end: the run's `finished` signal, sent again with the
    // outcome the real run reported, reaches every handler (the screen's
    // tab state, marks and context) as the run reaches them; the model
    // already holds the rows and its reset came before.
    void finishHandlerFor500kRows()
    {
        QVERIFY(addConnection({{"name", "bench-finish"}, {"driver", "QSQLITE"}, {"database", m_file}}));
        call(wsPart(m_ws, "pipeline"), "pickLimit", 0);
        QueryRun &run = m_app.services->queryRun();
        QSignalSpy reported(&run, &QueryRun::finished);
        // The first run also loads the connection's foreign keys, once.
        QVERIFY(runOnce(kSelect500k) > 0);
        QVERIFY(outcomeWritten(500000, kSelect500k));
        QTRY_COMPARE(reported.size(), 1);
        const QList<QVariant> args = reported.takeFirst();
        const int runId = args.at(0).toInt();
        const int tabId = args.at(1).toInt();
        QVariantMap outcome = args.at(2).toMap();
        QCOMPARE(outcome.value("rowCount").toInt(), 500000);
        QObject *tabs = wsPart(m_ws, "workspaceTabs");
        QList<double> wall, cpu;
        for (int i = 0; i < 20; ++i) {
            // A figure of its own each time, so that the tab's state is
            // written anew.
            outcome.insert(QStringLiteral("elapsedMs"), 1000 + i);
            QElapsedTimer t;
            const double c0 = threadCpuMs();
            t.start();
            emit run.finished(runId, tabId, outcome);
            wall << t.nsecsElapsed() / 1e6;
            cpu << threadCpuMs() - c0;
            const QVariantMap state = call(tabs, "field", tabId, QStringLiteral("state")).toMap();
            QCOMPARE(state.value("rowCount").toInt(), 500000);
            QCOMPARE(state.value("elapsedMs").toInt(), 1000 + i);
        }
        qInfo().noquote() << QStringLiteral("The run's finished signal for 500,000 rows, model reset excluded: "
                                            "median %1 ms wall (p95 %2), %3 ms thread CPU (target < 20): %4")
                                 .arg(median(wall), 0, 'f', 2)
                                 .arg(statsOf(wall).p95, 0, 'f', 2)
                                 .arg(median(cpu), 0, 'f', 2)
                                 .arg(verdict(median(wall) < 20));
        // The history store's own write, which the run makes before it
        // reports the end.
        QList<double> store;
        for (int i = 0; i < 20; ++i) {
            QElapsedTimer t;
            t.start();
            m_app.services->historyManager().add(QStringLiteral("bench-finish"), kSelect500k, true, 500000, 1234);
            store << t.nsecsElapsed() / 1e6;
        }
        qInfo().noquote() << QStringLiteral("  the run's history write before it, HistoryManager.add alone: median %1 ms wall (p95 %2)")
                                 .arg(median(store), 0, 'f', 2)
                                 .arg(statsOf(store).p95, 0, 'f', 2);
    }

    void cleanupTestCase()
    {
        m_ws = nullptr;
        m_app.stop();
        m_pg.reset();
    }
};

int main(int argc, char *argv[])
{
    TestEnv::prepare();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("vorla"));
    QCoreApplication::setApplicationName(QStringLiteral("vorla"));
    BenchPipeline bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_pipeline.moc"
