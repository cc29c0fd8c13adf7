// The workspace controller in the whole window (offscreen):
//  - a 100,000 x 10 result in memory exported as CSV, from the dialog's
//    accept to the file written on the pool, against the sqlite3 shell writing the same rows
//    with -csv to a file (target: ratio <= 1.5); the same as XLSX (< 5 s);
//  - a cell click in 100,000 rows to the status bar's aggregates (< 100 ms);
//  - a PostgreSQL cell edit from the grid's commit to the value on screen,
//    against psql running the same UPDATE (target: ratio <= 3);
//  - the full export of 500,000 PostgreSQL rows: the whole time against
//    psql's \copy of the same rows, and the longest gap between two turns
//    of the GUI thread's event loop meanwhile.
// Source build/test-services/env first for PostgreSQL.
//
//   build/bench/workspace/bench_workspace
#include "apphost.h"
#include "benchsupport.h"
#include "serverfixture.h"
#include "testenv.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace apphost;

namespace {

constexpr int kRuns = 5;

double median(QList<double> values)
{
    return statsOf(std::move(values)).median;
}

// The peer's wall time with its output written to `outFile`.
double peerToFile(const QString &program, const QStringList &args, const QString &outFile,
                  const QProcessEnvironment &environment = {})
{
    QProcess p;
    if (!environment.isEmpty())
        p.setProcessEnvironment(environment);
    p.setStandardOutputFile(outFile);
    QElapsedTimer timer;
    timer.start();
    p.start(program, args);
    if (!p.waitForFinished(600000) || p.exitCode() != 0) {
        qWarning().noquote() << program << "failed:" << p.readAllStandardError();
        return -1;
    }
    return timer.nsecsElapsed() / 1e6;
}

const QString kSelect = QStringLiteral("SELECT * FROM rows100k");

} // namespace

class BenchWorkspace : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir{QStringLiteral(VORLA_BUILD_DIR "/bench-workspace-XXXXXX")};
    QString m_file;
    App m_app;
    QObject *m_ws = nullptr;

    QueryExecutor &executor() { return m_app.services->queryExecutor(); }

    bool connectTab(const QVariantMap &params)
    {
        return connectInWorkspace(m_app, m_ws, params);
    }

    bool run(const QString &sql)
    {
        call(wsPart(m_ws, "workspaceTabs"), "editorSetSql", sql);
        QSignalSpy finished(&executor(), &QueryExecutor::executionFinished);
        call(m_ws, "_runQuery");
        return QTest::qWaitFor([&] { return finished.size() == 1; }, 600000) && finished.at(0).at(0).toBool();
    }

    QObject *dialog(const char *name) const { return m_ws->property(name).value<QObject *>(); }

    // Accept to the file written: the dialog's accepted handler starts the
    // export on the pool and returns; the export is done when the results
    // area says none runs any more (its toast follows). -1 when it does not
    // end within two minutes. The accepted handler's own time, the GUI
    // thread's share, goes to `callMs`.
    double exportOnce(const char *dialogName, const QString &path, double *callMs = nullptr)
    {
        QObject *d = dialog(dialogName);
        QObject *exports = wsPart(m_ws, "exports");
        d->setProperty("selectedFile", QUrl::fromLocalFile(path));
        QElapsedTimer t;
        t.start();
        QMetaObject::invokeMethod(d, "accepted");
        if (callMs)
            *callMs = t.nsecsElapsed() / 1e6;
        if (!QTest::qWaitFor([&] { return !exports->property("exportRunning").toBool(); }, 120000))
            return -1;
        return t.nsecsElapsed() / 1e6;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("bench.sqlite"));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("benchws"));
            db.setDatabaseName(m_file);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE rows100k (id INTEGER PRIMARY KEY, a TEXT, b TEXT, c REAL, d INTEGER, "
                                          "e TEXT, f TEXT, g REAL, h INTEGER, i TEXT)")));
            QVERIFY(q.exec(QStringLiteral(
                "INSERT INTO rows100k WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 100000) "
                "SELECT x, 'name ' || x, 'note, with a comma ' || x, x * 0.25, x % 97, 'e' || x, 'quote \"' || x, "
                "x / 3.0, x * 7, 'last ' || x FROM n")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("benchws"));
        QVERIFY(m_app.start());
        m_ws = m_app.workspace();
        QVERIFY(m_ws);
        QVERIFY(connectTab({{"name", "bench-ws"}, {"driver", "QSQLITE"}, {"database", m_file}}));
        call(wsPart(m_ws, "pipeline"), "pickLimit", 0);
        QVERIFY(run(kSelect));
        QCOMPARE(executor().tabResultModel(m_ws->property("_currentTabId").toInt())->rowCount(), 100000);
    }

    void csvAgainstTheShell()
    {
        QList<double> ours, calls, peer;
        for (int i = 0; i < kRuns; ++i) {
            double call = 0;
            ours << exportOnce("_csvDialog", m_dir.filePath(QStringLiteral("ours.csv")), &call);
            QVERIFY(ours.last() >= 0);
            calls << call;
            peer << peerToFile(QStringLiteral("sqlite3"), {"-csv", "-header", m_file, kSelect},
                               m_dir.filePath(QStringLiteral("peer.csv")));
        }
        QVERIFY(QFileInfo(m_dir.filePath(QStringLiteral("ours.csv"))).size() > 1000000);
        const double ratio = median(ours) / median(peer);
        qInfo("BENCH CSV export of 100,000 x 10, accept to the file written: median %.1f ms (the accept on the GUI"
              " thread %.1f ms); sqlite3 -csv median %.1f ms; ratio %.2f (target <= 1.5): %s",
              median(ours), median(calls), median(peer), ratio, metOrMissed(ratio <= 1.5));
    }

    void xlsx()
    {
        QList<double> ours;
        for (int i = 0; i < 3; ++i) {
            ours << exportOnce("_xlsxDialog", m_dir.filePath(QStringLiteral("ours.xlsx")));
            QVERIFY(ours.last() >= 0);
        }
        QVERIFY(QFileInfo(m_dir.filePath(QStringLiteral("ours.xlsx"))).size() > 100000);
        qInfo("BENCH XLSX export of 100,000 x 10, accept to the file written: median %.1f ms (target < 5000): %s",
              median(ours), metOrMissed(median(ours) < 5000));
    }

    void cellClickToAggregates()
    {
        QObject *grid = wsPart(m_ws, "results")->property("table").value<QObject *>();
        QVERIFY(grid);
        // Past a few tens of thousands of rows the figures are worked out on
        // the pool: the click itself is the GUI thread's share, the figures
        // follow when they are in.
        QList<double> ours;
        QList<double> shown;
        for (int i = 0; i < kRuns * 2; ++i) {
            const int column = i % 2 ? 3 : 1; // a number column, then a text column
            grid->setProperty("_selCol", -1);
            QElapsedTimer t;
            t.start();
            grid->setProperty("_selCol", column);
            (void)m_ws->property("_sbCenter").toList();
            ours << t.nsecsElapsed() / 1e6;
            QVERIFY(QTest::qWaitFor([&] { return m_ws->property("_sbCenter").toList().size() == 3; }, 30000));
            shown << t.nsecsElapsed() / 1e6;
        }
        qInfo("BENCH cell click in 100,000 rows, GUI thread: median %.1f ms, max %.1f ms (target < 100): %s; "
              "to the status bar's aggregates: median %.1f ms, max %.1f ms",
              median(ours), statsOf(ours).max, metOrMissed(statsOf(ours).max < 100), median(shown), statsOf(shown).max);
    }

    void postgres()
    {
        if (qEnvironmentVariable("VORLA_TEST_PG_OK") != QLatin1String("1"))
            QSKIP("no PostgreSQL: source build/test-services/env");
        ServerFixture pg("pg");
        QVERIFY2(pg.create(), qPrintable(pg.error()));
        QVERIFY2(pg.run({QStringLiteral("CREATE TABLE people (id int PRIMARY KEY, email text)"),
                         QStringLiteral("INSERT INTO people SELECT x, 'e' || x FROM generate_series(1, 1000) x"),
                         QStringLiteral("CREATE TABLE rows500k AS SELECT x AS id, 'name ' || x AS name, x * 0.5 AS amount "
                                        "FROM generate_series(1, 500000) x")}),
                 qPrintable(pg.error()));
        const ConnectionParams p = pg.params();
        QVERIFY(connectTab({{"name", "bench-ws-pg"}, {"driver", "QPSQL"}, {"host", p.host}, {"port", p.port},
                            {"database", p.database}, {"username", p.username}, {"password", p.password}}));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PGPASSWORD"), p.password);
        const QStringList psql{"-X", "-q", "-h", p.host, "-p", QString::number(p.port), "-U", p.username, "-d", p.database};

        // A cell edit: commit to the value on screen, against psql's UPDATE.
        call(wsPart(m_ws, "pipeline"), "pickLimit", 1000);
        QVERIFY(run(QStringLiteral("SELECT * FROM people ORDER BY id")));
        ResultModel *model = executor().tabResultModel(m_ws->property("_currentTabId").toInt());
        // The key columns are looked up once the result is in; an edit
        // before that has no row to address.
        QObject *edits = wsPart(m_ws, "cellEdits");
        QVERIFY(QTest::qWaitFor([&] { return edits->property("editable").toBool(); }, 30000));
        // The peer writes another row: an edit checks that its row still
        // holds what the grid showed, and a peer's write to it would stop it.
        QList<double> ours, peer;
        for (int i = 0; i < kRuns; ++i) {
            const QString value = QStringLiteral("edited %1").arg(i);
            QElapsedTimer t;
            t.start();
            QMetaObject::invokeMethod(m_ws, "_applyInlineEdit", Q_ARG(QVariant, 4), Q_ARG(QVariant, 1),
                                      Q_ARG(QVariant, QStringLiteral("email")), Q_ARG(QVariant, value));
            QVERIFY(QTest::qWaitFor([&] { return model->cellValue(4, 1) == value; }, 30000));
            ours << t.nsecsElapsed() / 1e6;
            peer << peerMs(QStringLiteral("psql"),
                           psql + QStringList{"-c", QStringLiteral("UPDATE people SET email = 'peer %1' WHERE id = 6").arg(i)},
                           env);
        }
        const double editRatio = median(ours) / median(peer);
        qInfo("BENCH PostgreSQL cell edit, commit to value on screen: median %.1f ms; psql UPDATE median %.1f ms; "
              "ratio %.2f (target <= 3): %s", median(ours), median(peer), editRatio, metOrMissed(editRatio <= 3));

        // The full export of a cut result.
        QVERIFY(run(QStringLiteral("SELECT * FROM rows500k ORDER BY id")));
        QVERIFY(model->truncated());
        QElapsedTimer gap;
        double longest = 0;
        QTimer ticker;
        ticker.setInterval(5);
        connect(&ticker, &QTimer::timeout, this, [&] {
            longest = qMax(longest, gap.nsecsElapsed() / 1e6);
            gap.restart();
        });
        QSignalSpy done(&executor(), &QueryExecutor::exportFinished);
        QObject *csv = dialog("_csvDialog");
        csv->setProperty("selectedFile", QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("full.csv"))));
        QElapsedTimer whole;
        whole.start();
        gap.start();
        ticker.start();
        QMetaObject::invokeMethod(csv, "accepted");
        QVERIFY(QTest::qWaitFor([&] { return done.size() == 1; }, 600000));
        const double fullMs = whole.nsecsElapsed() / 1e6;
        ticker.stop();
        QCOMPARE(done.at(0).at(2).toInt(), 500000);
        const double copyMs = peerMs(QStringLiteral("psql"),
                                     psql + QStringList{"-c", QStringLiteral("\\copy (SELECT * FROM rows500k ORDER BY id) to '%1' csv header")
                                                                  .arg(m_dir.filePath(QStringLiteral("peer-full.csv")))},
                                     env);
        qInfo("BENCH full export of 500,000 PostgreSQL rows: %.0f ms; psql \\copy %.0f ms; ratio %.2f; "
              "longest GUI gap %.0f ms", fullMs, copyMs, fullMs / copyMs, longest);
    }
};

int main(int argc, char *argv[])
{
    TestEnv::prepare();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("vorla"));
    QCoreApplication::setApplicationName(QStringLiteral("vorla"));
    BenchWorkspace bench;
    return QTest::qExec(&bench, argc, argv);
}
#include "bench_workspace.moc"
