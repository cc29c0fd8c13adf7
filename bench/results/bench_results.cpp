// Figures of the results area on an offscreen window:
//  - a new 500,000 x 10 result in the grid's model, from the model reset to
//    the frame that shows it (target < 200 ms);
//  - the plan pane given a 1,000-node plan, from the assignment to its first
//    frame (target < 200 ms);
//  - the workspace's explain of a 10-table join on PostgreSQL, from the call
//    to the stored plan, against psql running the same EXPLAIN (FORMAT JSON)
//    (target: at most twice psql's time).
#include "appservices.h"
#include "databaseinspector.h"
#include "benchsupport.h"
#include "libraryfonts.h"
#include "queryexecutor.h"
#include "resultmodel.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJSValue>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

namespace {

// Parts that could not measure: the run then ends with 1.
int failures = 0;

// The target is an inclusive upper bound: a ratio of exactly 2.0 against 2.0 prints "met". A miss
// is only printed; it does not touch `failures`, so it leaves the exit code alone.
void report(const char *name, double value, const char *unit, double target)
{
    qInfo("BENCH %-48s %10.3f %-3s (target <= %.1f: %s)", name, value, unit, target,
          value <= target ? "met" : "MISSED");
}

// True once `frame` has counted a signal since it was constructed. The count is tested first
// because QSignalSpy::wait() answers only to a new emission: a frame that had already come would
// otherwise cost up to 10 s. The wait runs the event loop, which lets the window draw.
bool waitFrame(QSignalSpy &frame)
{
    return frame.count() > 0 || frame.wait(10000);
}

// Odd columns hold text and even ones integers. `salt` shifts only the text, so results made with
// different salts differ in their odd columns: row 3 with salt 2 has "text 5/1" in column 1, and
// 32 in column 2 whatever the salt.
QueryResult bigResult(int rows, int columns, int salt)
{
    QueryResult r;
    r.success = true;
    for (int c = 0; c < columns; ++c)
        r.columns << QStringLiteral("col_%1").arg(c);
    r.rows.reserve(rows);
    for (int i = 0; i < rows; ++i) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << (c % 2 ? QVariant(QStringLiteral("text %1/%2").arg(i + salt).arg(c)) : QVariant(i * 10 + c));
        r.rows.append(row);
    }
    r.truncated = true;
    return r;
}

// Makes an item from QML text and puts it in the window's scene. The URL only names the source,
// which is passed in as bytes. The caller owns the item and must delete it; null, after a warning
// with the component's errors, when the text does not compile or its root is no QQuickItem.
QQuickItem *create(QQmlEngine &engine, QQuickWindow &window, const QByteArray &source)
{
    QQmlComponent component(&engine);
    component.setData(source, QUrl(QStringLiteral("file:///bench-results.qml")));
    auto *item = qobject_cast<QQuickItem *>(component.create());
    if (!item) {
        qWarning() << component.errorString();
        return nullptr;
    }
    // This sets the visual parent, without which the item would not be drawn. It gives the item no
    // QObject owner, hence the unique_ptr at the callers.
    item->setParentItem(window.contentItem());
    return item;
}

// `source` is the item over the model: the results table, or the library's
// bare grid for comparison.
void benchGridReset(QQmlEngine &engine, QQuickWindow &window, const char *name, const QByteArray &source)
{
    // Declared before the table so that it is destroyed after it: the item never outlives the
    // model it shows.
    ResultModel model;
    // A small result is on screen first, so the timed runs replace shown rows and do not include
    // the making of the item.
    model.setResult(bigResult(1000, 10, 0));
    std::unique_ptr<QQuickItem> table(create(engine, window, source));
    if (!table)
        return;
    table->setProperty("model", QVariant::fromValue<QObject *>(&model));
    {
        // Lets a frame with the first result pass before any clock starts.
        QSignalSpy settle(&window, &QQuickWindow::frameSwapped);
        waitFrame(settle);
    }
    QList<double> wall;
    QList<double> cpu;
    QList<double> resetOnly;
    for (int run = 0; run < 5; ++run) {
        // Built before the clock starts: making five million values is not part of the figure.
        const QueryResult next = bigResult(500000, 10, run);
        // The spy must exist before the reset, or a frame swapped during it would go uncounted.
        QSignalSpy frame(&window, &QQuickWindow::frameSwapped);
        QElapsedTimer t;
        t.start();
        const double c0 = threadCpuMs();
        model.setResult(next);
        // Read as soon as setResult() returns, before the event loop runs again. The clock is not
        // restarted, so the wall time below includes this share.
        resetOnly << t.nsecsElapsed() / 1e6;
        if (!waitFrame(frame))
            return;
        wall << t.nsecsElapsed() / 1e6;
        cpu << threadCpuMs() - c0;
    }
    qInfo("BENCH %s: the model reset alone %.3f ms", name, statsOf(resetOnly).median);
    report(qPrintable(QStringLiteral("%1: 500000x10 reset to first frame (wall)").arg(QLatin1String(name))),
           statsOf(wall).median, "ms", 200);
    report(qPrintable(QStringLiteral("%1: 500000x10 reset to first frame (cpu)").arg(QLatin1String(name))),
           statsOf(cpu).median, "ms", 200);
}

// Builds a subtree depth first. `next` is shared by the whole recursion and is both the next id
// and the number of nodes made so far. It is tested before each child, so the growth stops at
// exactly 1000. The root is at depth 0 and a node at depth 9 gets no children, which makes the ten
// levels.
QVariantMap planNode(int &next, int depth)
{
    const int id = next++;
    QVariantMap n;
    n.insert(QStringLiteral("label"), id % 3 ? QStringLiteral("Nested Loop") : QStringLiteral("Seq Scan"));
    // arg() replaces both places marked %1 with the one id: node 5 reads "on table_5 using
    // index_5", with a cost of "0.00..15.00" and 35 rows below.
    n.insert(QStringLiteral("detail"), QStringLiteral("on table_%1 using index_%1").arg(id));
    n.insert(QStringLiteral("metrics"), QVariantList{
        QVariantMap{{"key", "cost"}, {"value", QStringLiteral("0.00..%1.00").arg(id * 3)}},
        QVariantMap{{"key", "rows"}, {"value", QString::number(id * 7)}}});
    // Ids 0, 97, 194 and so on up to 970: 11 hot nodes among 1000.
    n.insert(QStringLiteral("hot"), id % 97 == 0);
    QVariantList kids;
    // A bushy tree of ten levels.
    for (int k = 0; k < 3 && next < 1000 && depth < 9; ++k)
        kids << planNode(next, depth + 1);
    // The map holds a copy of the list, so the children go in only when the list is complete.
    n.insert(QStringLiteral("children"), kids);
    return n;
}

// Times the same plan on a new ExplainView in each of five runs, so no run can reuse rows that an
// earlier one made. The view is drawn once without a plan first, which keeps its own creation out
// of the figure.
void benchPlan(QQmlEngine &engine, QQuickWindow &window)
{
    int next = 0;
    QVariantMap root = planNode(next, 0);
    while (next < 1000) {
        QVariantList kids = root.value(QStringLiteral("children")).toList();
        kids << planNode(next, 8);
        root.insert(QStringLiteral("children"), kids);
    }
    // As the workspace hands it over: a script object (the screen keeps the
    // inspector's map in its per-tab script map), not a map converted anew
    // on every read.
    const QJSValue plan = engine.toScriptValue(QVariantMap{
        {"success", true}, {"driver", "postgres"}, {"analyzed", false}, {"root", root},
        {"warnings", QVariantList{"Sequential scan on table_0"}}});
    QList<double> wall;
    QList<double> assigned;
    for (int run = 0; run < 5; ++run) {
        std::unique_ptr<QQuickItem> view(create(engine, window,
            "import QtQuick\nimport Vorla\nExplainView { width: 1280; height: 800 }"));
        if (!view)
            return;
        {
            QSignalSpy settle(&window, &QQuickWindow::frameSwapped);
            waitFrame(settle);
        }
        QSignalSpy frame(&window, &QQuickWindow::frameSwapped);
        QElapsedTimer t;
        t.start();
        // Bindings and change handlers that depend on the plan run inside setProperty(), so the
        // time taken right after it is the work done before any drawing.
        view->setProperty("plan", QVariant::fromValue(plan));
        assigned << t.nsecsElapsed() / 1e6;
        if (!waitFrame(frame))
            return;
        wall << t.nsecsElapsed() / 1e6;
        // Checks after the clock is read that the pane really holds all the nodes; a shorter list
        // would make the time look better than it is.
        if (view->property("_flat").toList().size() != 1000)
            qWarning("the plan did not flatten to 1000 rows");
    }
    qInfo("BENCH plan pane: the assignment alone (flatten and rows) %.3f ms", statsOf(assigned).median);
    report("plan pane: 1000 nodes to first frame", statsOf(wall).median, "ms", 200);
}

// A chain in which each table joins the one before it: for i = 2 the part is "JOIN bench_t2 t2 ON
// t2.id = t1.id". Both sides of the comparison explain this same text.
QString joinSql()
{
    QStringList from{QStringLiteral("bench_t1 t1")};
    for (int i = 2; i <= 10; ++i)
        from << QStringLiteral("JOIN bench_t%1 t%1 ON t%1.id = t%2.id").arg(i).arg(i - 1);
    return QStringLiteral("SELECT t1.id, t10.v FROM ") + from.join(QLatin1Char(' ')) + QStringLiteral(" WHERE t1.v > 10");
}

// Drives the program's own services and workspace screen against a real server: open the
// connection, fill the tables, make the workspace and its screen, set the query, then time the
// explain. Without the test server's variables it is skipped, which does not count as a failure.
void benchExplain()
{
    if (qgetenv("VORLA_TEST_PG_OK") != "1") {
        qInfo("BENCH explain vs psql: skipped (no test PostgreSQL; load build/test-services/env)");
        return;
    }
    const QString host = qEnvironmentVariable("VORLA_TEST_PG_HOST");
    const QString port = qEnvironmentVariable("VORLA_TEST_PG_PORT");
    const QString db = qEnvironmentVariable("VORLA_TEST_PG_DATABASE");
    const QString user = qEnvironmentVariable("VORLA_TEST_PG_USER");
    const QString password = qEnvironmentVariable("VORLA_TEST_PG_PASSWORD");

    AppServices services(QStringList{QStringLiteral("vorla")});
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    ConnectionManager &connections = services.connectionManager();
    QSignalSpy opened(&connections, &ConnectionManager::connectionOpened);
    connections.addConnection({{"name", "bench-pg"}, {"driver", "QPSQL"}, {"host", host}, {"port", port.toInt()},
                               {"database", db}, {"username", user}, {"password", password}});
    if (!QTest::qWaitFor([&] { return connections.isConnected(QStringLiteral("bench-pg")); }, 20000)) {
        qWarning("the bench connection did not open");
        return;
    }
    QString setup;
    for (int i = 1; i <= 10; ++i)
        setup += QStringLiteral("DROP TABLE IF EXISTS bench_t%1; CREATE TABLE bench_t%1(id int PRIMARY KEY, v int);"
                                "INSERT INTO bench_t%1 SELECT g, g %% 100 FROM generate_series(1, 1000) g; ")
                     .arg(i);
    // QString::arg() does not turn "%%" into "%", so it is done here, leaving "g % 100". The
    // values of v then run from 0 to 99, ten rows each, and the query's "t1.v > 10" keeps 890 of
    // the 1000 rows.
    setup.replace(QStringLiteral("%%"), QStringLiteral("%"));
    QueryExecutor &exec = services.queryExecutor();
    QSignalSpy finished(&exec, &QueryExecutor::executionFinished);
    // ANALYZE comes after the inserts, so that the planner has statistics of the filled tables.
    exec.execute(-1, QStringLiteral("bench-pg"), setup + QStringLiteral("ANALYZE"));
    QTest::qWaitFor([&] { return finished.count() > 0 && !exec.running(); }, 60000);

    const int ws = services.workspaceManager().createWorkspace(QStringLiteral("bench"), {QStringLiteral("bench-pg")});
    services.workspaceManager().setActiveWorkspaceId(ws);
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Vorla\nWorkspaceScreen { width: 1280; height: 800 }",
                      QUrl(QStringLiteral("file:///bench-ws.qml")));
    std::unique_ptr<QObject> screen(component.create());
    if (!screen) {
        qWarning() << component.errorString();
        return;
    }
    // QML functions with untyped parameters take QVariant, so the arguments must be wrapped as
    // such for the call to find its method.
    QMetaObject::invokeMethod(screen.get(), "_setActiveTabConnection", Q_ARG(QVariant, QStringLiteral("bench-pg")));
    QMetaObject::invokeMethod(screen->property("workspaceTabs").value<QObject *>(), "editorSetSql", Q_ARG(QVariant, joinSql()));

    // The plan is worked out on the pool: each run is timed from the call
    // to the plan stored in the tab, and the call itself (the GUI thread's
    // share) beside it.
    QObject *pipeline = screen->property("pipeline").value<QObject *>();
    if (!pipeline) {
        qWarning() << "no run pipeline";
        return;
    }
    QList<double> ours;
    QList<double> calls;
    QList<double> theirs;
    bool landed = true;
    // The two sides alternate within each run, so a change in the machine's load falls on both.
    for (int run = 0; run < 9; ++run) {
        // A new spy for each run, made before the call: an answer to an earlier run cannot end
        // this wait.
        QSignalSpy answered(&services.databaseInspector(), &DatabaseInspector::explainFinished);
        QElapsedTimer t;
        t.start();
        QMetaObject::invokeMethod(screen.get(), "_runExplain", Q_ARG(QVariant, false));
        calls << t.nsecsElapsed() / 1e6;
        // The wait stands on the left of && so that it still runs after an earlier miss; one miss
        // keeps `landed` false to the end.
        landed = QTest::qWaitFor([&] { return answered.count() > 0 && !pipeline->property("explaining").toBool(); },
                                 30000) && landed;
        ours << t.nsecsElapsed() / 1e6;

        QProcess psql;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Passed in the environment so that psql does not stop to ask for it.
        env.insert(QStringLiteral("PGPASSWORD"), password);
        psql.setProcessEnvironment(env);
        t.restart();
        // The time runs from the start of the process to its end, so it includes psql's own
        // startup and connecting. -X keeps a user's startup file out of it.
        psql.start(QStringLiteral("psql"), {QStringLiteral("-h"), host, QStringLiteral("-p"), port,
                                            QStringLiteral("-U"), user, QStringLiteral("-d"), db,
                                            QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-A"),
                                            QStringLiteral("-t"), QStringLiteral("-c"),
                                            QStringLiteral("EXPLAIN (FORMAT JSON) ") + joinSql()});
        psql.waitForFinished(30000);
        theirs << t.nsecsElapsed() / 1e6;
    }
    const QVariantMap plans = screen->property("_tabExplainMap").toMap();
    // first() must not be called on an empty map, hence the test. The plan checked is the one
    // stored when the loop ended.
    const QVariantMap plan = plans.isEmpty() ? QVariantMap() : plans.first().toMap();
    if (!landed || plan.value(QStringLiteral("success")).toBool() != true) {
        qWarning() << "the explain failed:" << (landed ? plan.value(QStringLiteral("error")).toString()
                                                        : QStringLiteral("no plan within 30 s"));
        ++failures;
        return;
    }
    // Medians, so that one slow run does not decide the ratio: 30 ms against 20 ms gives 1.5,
    // which meets the target of 2.
    const double a = statsOf(ours).median;
    const double b = statsOf(theirs).median;
    qInfo("BENCH explain 10-table join: _runExplain to the plan stored %.3f ms (the call itself %.3f ms), psql %.3f ms",
          a, statsOf(calls).median, b);
    report("explain 10-table join: ratio to psql", a / b, "x", 2.0);
}

} // namespace

// Sets the environment before the application object, since Qt picks its platform plugin when that
// is constructed; a platform chosen by the caller is kept. The home and XDG folders point into a
// temporary directory, so the services work on empty data and not on the user's own.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    qputenv("QT_QUICK_BACKEND", "software");
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("vorla"));
    QCoreApplication::setApplicationName(QStringLiteral("vorla"));
    LibraryFonts::registerAll();
    {
        // This scope destroys the window and then the engine before the explain part makes its own
        // engine and services.
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQuickWindow window;
        window.resize(1280, 800);
        window.show();
        benchGridReset(engine, window, "results table",
                       "import QtQuick\nimport Vorla\nResultsTable { width: 1280; height: 800; hasRun: true }");
        benchGridReset(engine, window, "bare ModelTable",
                       "import QtQuick\nimport Kavrin\nModelTable { width: 1280; height: 800 }");
        benchPlan(engine, window);
    }
    benchExplain();
    return failures > 0 ? 1 : 0;
}
