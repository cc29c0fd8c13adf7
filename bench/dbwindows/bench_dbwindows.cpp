// The schema difference list on a comparison of 2,000 tables of 20 columns
// each, in a QML engine as the windows run it: the display rows (with the
// filter on and off) and the summary badges, against the comparison itself
// (SchemaDiff::compare in C++) on the same two schema lists. Also one health
// sample's work for a PostgreSQL-sized card set: the series of every card and
// the alert values over a full history of 40 samples. Then one whole health
// poll of the database window on the GUI thread (metrics, every card's series
// with its history full, checkAndNotify with 5 rules) on the loopback
// PostgreSQL and MariaDB, against the bare DatabaseInspector.metrics call in
// the same run. On two PostgreSQL databases of 2,000 tables of 10 columns:
// the comparison window's opening to its rows (the cache drop included),
// against pg_dump --schema-only of both; and a capture in the snapshots
// window to the new snapshot selected with its drift, against
// ConnectionManager.schemas alone after a cache drop. Medians of several
// runs; the stores live in a temporary HOME.
//
//   set -a; . build/test-services/env; set +a
//   build/bench/dbwindows/bench_dbwindows
#include "appservices.h"
#include "benchsupport.h"
#include "connectionmanager.h"
#include "databaseinspector.h"
#include "healthalertmanager.h"
#include "libraryfonts.h"
#include "schemadiff.h"
#include "serviceslots.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {
// Times script functions on generated data first, then whole windows against live servers. main()
// loads this QtObject, hands it data through its properties and calls its functions by name; the
// measured ones leave their result in count, which the next call overwrites, so it has to be read
// in between. The fill functions build their input beforehand, outside the timing. healthPoll()
// and largeSchemas() create real windows in the same engine and reach the services through
// ServiceSlots. All timings go through medianMs(), and each is printed beside a peer figure where
// there is one.
const QByteArray kHost =
    "import QtQml\n"
    "import \"qrc:/qt/qml/Vorla/src/qml/schema/schemadiff.js\" as SchemaDiff\n"
    "import \"qrc:/qt/qml/Vorla/src/qml/schema/health.js\" as Health\n"
    "import \"qrc:/qt/qml/Vorla/src/qml/schema/schemagraph.js\" as SchemaGraph\n"
    "QtObject {\n"
    "    property var report\n"
    "    property var samples: []\n"
    "    property int count: 0\n"
    "    function flatOn() { count = SchemaDiff.flatten(report, true).length }\n"
    "    function flatOff() { count = SchemaDiff.flatten(report, false).length }\n"
    "    function badges() { count = SchemaDiff.badges(report, null).length }\n"
    "    property var graphSchemas\n"
    "    property var graphLinks\n"
    "    function fillGraph() {\n"
    "        var tables = [], links = []\n"
    "        for (var i = 0; i < 150; ++i) tables.push({ name: 't' + i, type: 'table' })\n"
    "        for (var k = 0; k < 10000; ++k)\n"
    "            links.push({ fromSchema: 'public', fromTable: 't' + (k % 150), fromColumn: 'c' + k,\n"
    "                         toSchema: 'public', toTable: 't' + ((k * 7 + 1) % 150), toColumn: 'id' })\n"
    "        graphSchemas = [{ name: 'public', tables: tables }]\n"
    "        graphLinks = links\n"
    "    }\n"
    "    function buildGraph() {\n"
    "        count = SchemaGraph.build(graphSchemas, graphLinks, 'public', false, 150, { related: 'a', unrelated: 'b' }).edges.length\n"
    "    }\n"
    "    function fillSamples() {\n"
    "        var list = []\n"
    "        for (var i = 0; i < 40; ++i)\n"
    "            list.push({ t: i * 3000, m: { driver: 'postgres', serverMetrics: true, connections: i, commits: i * 50,\n"
    "                        tuples: i * 900, blksHit: i * 1000, blksRead: i * 3, blocked: 0, dbSize: 8e6 } })\n"
    "        samples = list\n"
    "    }\n"
    "    function healthSample() {\n"
    "        var defs = Health.defs('postgres', null)\n"
    "        var n = 0\n"
    "        for (var i = 0; i < defs.length; ++i) {\n"
    "            var pts = Health.series(defs[i], samples)\n"
    "            Health.fmtValue(defs[i], pts)\n"
    "            Health.delta(pts)\n"
    "            n += pts.length\n"
    "        }\n"
    "        Health.alertValues(defs, samples)\n"
    "        count = n\n"
    "    }\n"
    "}\n";

// Calls run once untimed and then times each of the rounds on its own, so run is executed rounds +
// 1 times: 8 by default. A function with side effects has to bear that repetition. With an odd
// number of rounds the median is one of the measured values.
double medianMs(const std::function<void()> &run, int rounds = 7)
{
    QList<double> ms;
    run(); // warm up: the engine compiles hot functions on later calls
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        run();
        ms << t.nsecsElapsed() / 1e6;
    }
    return statsOf(ms).median;
}

// 2,000 tables of 20 columns; the right side changes every tenth table's
// types, drops every fiftieth table and adds 40 of its own.
QVariantList schemas(bool right)
{
    QVariantList tables;
    for (int t = 0; t < 2000; ++t) {
        // Leaves out t = 0, 50, ... 1950, which is 40 tables. They are also multiples of 10, so of
        // the 200 tables chosen for type changes below only 160 remain on the right side.
        if (right && t % 50 == 0)
            continue;
        QVariantList columns;
        for (int c = 0; c < 20; ++c) {
            // Picks columns 0, 4, 8, 12 and 16, five in each changed table. With 160 such tables
            // the two sides differ in 800 column types, besides the dropped and added tables.
            const bool changed = right && t % 10 == 0 && c % 4 == 0;
            columns << QVariantMap{{QStringLiteral("name"), QStringLiteral("col_%1").arg(c)},
                                   {QStringLiteral("type"), changed ? QStringLiteral("bigint") : QStringLiteral("integer")},
                                   {QStringLiteral("pk"), c == 0}, {QStringLiteral("fk"), false},
                                   {QStringLiteral("nullable"), c != 0}};
        }
        tables << QVariantMap{{QStringLiteral("name"), QStringLiteral("table_%1").arg(t)},
                              {QStringLiteral("type"), QStringLiteral("table")}, {QStringLiteral("columns"), columns}};
    }
    if (right) {
        // The extra_ names match nothing on the left, so these 40 count as additions. They make up
        // for the 40 dropped tables, and both sides hold 2,000 entries.
        for (int t = 0; t < 40; ++t)
            tables << QVariantMap{{QStringLiteral("name"), QStringLiteral("extra_%1").arg(t)},
                                  {QStringLiteral("type"), QStringLiteral("view")}, {QStringLiteral("columns"), QVariantList{}}};
    }
    return {QVariantMap{{QStringLiteral("name"), QStringLiteral("public")}, {QStringLiteral("tables"), tables}}};
}

// Prints one result row. The target is a strict bound, so a time equal to it is MISSED. A ratio
// above 1 means slower than the peer; a peer time of zero prints 0.00 instead of dividing by it.
void line(const char *what, double ms, double target, double peer)
{
    std::printf("%-44s %9.2f ms   target < %.0f ms  %s   peer %.2f ms  ratio %.2f\n", what, ms, target,
                ms < target ? "met" : "MISSED", peer, peer > 0 ? ms / peer : 0.0);
}
} // namespace

// Connects, sets up the rules, opens the window, fills its history and then times polls. The
// engine must already have the import path for Vorla. Every rule of the named connection is
// removed before and after the measurement, so the name must not be one whose rules matter.
void healthPoll(QQmlEngine &engine, const char *label, const QVariantMap &params, const QStringList &rules)
{
    ConnectionManager *cm = ServiceSlots::connectionManager;
    const QString name = params.value(QStringLiteral("name")).toString();
    cm->addConnection(params);
    // Waits up to 400 x 50 ms = 20 seconds and stops as soon as the connection is up. qWait()
    // keeps the event loop running meanwhile, which a plain sleep would block.
    for (int i = 0; i < 400 && !cm->isConnected(name); ++i)
        QTest::qWait(50);
    if (!cm->isConnected(name)) {
        std::printf("%s: not connected, skipped\n", label);
        return;
    }
    HealthAlertManager *alerts = ServiceSlots::healthAlertManager;
    // Rules left under this name would add to the five and raise the measured work.
    for (const QVariant &r : alerts->rulesFor(name))
        alerts->removeRule(r.toMap().value(QStringLiteral("id")).toLongLong());
    // A limit of 1e12 is far above what a test server's figures reach, so the rules are checked on
    // each poll without setting off alerts.
    for (const QString &metric : rules)
        alerts->addRule(name, metric, QStringLiteral("gt"), 1e12);
    QQmlComponent component(&engine);
    component.setData("import Vorla\nDatabaseWindow {}\n", QUrl(QStringLiteral("qrc:/bench/dbwindow.qml")));
    std::unique_ptr<QObject> window(component.create());
    if (!window) {
        std::printf("%s\n", qPrintable(component.errorString()));
        return;
    }
    // The argument is wrapped as a QVariant because an untyped parameter of a QML function has
    // that type; with a QString here the call would not find openFor.
    QMetaObject::invokeMethod(window.get(), "openFor", Q_ARG(QVariant, name));
    // Fill the history, so every series runs over 40 samples.
    for (int i = 0; i < 40; ++i)
        QMetaObject::invokeMethod(window.get(), "_poll");
    // The window lives in this thread, so invokeMethod() calls _poll directly and returns when it
    // is done; the time covers the whole function.
    const double poll = medianMs([&] { QMetaObject::invokeMethod(window.get(), "_poll"); }, 21);
    // Measured while the window is still open and on the same connection, so the ratio shows what
    // the window adds to the bare call.
    const double bare = medianMs([&] { ServiceSlots::databaseInspector->metrics(name); }, 21);
    std::printf("%-44s %9.2f ms   target < 20 ms  %s   peer metrics() %.2f ms  ratio %.2f\n", label, poll,
                poll < 20 ? "met" : "MISSED", bare, bare > 0 ? poll / bare : 0.0);
    // The window goes first, so that it is no longer there when its rules are taken away.
    window.reset();
    for (const QVariant &r : alerts->rulesFor(name))
        alerts->removeRule(r.toMap().value(QStringLiteral("id")).toLongLong());
}

// Starts from the full system environment, which the child needs to find its program and
// libraries, and adds the password in the variable that psql and pg_dump both read through libpq.
// This keeps it off the command line.
QProcessEnvironment pgEnv()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGPASSWORD"), env.value(QStringLiteral("VORLA_TEST_PG_PASSWORD")));
    return env;
}

// Holds only options that psql and pg_dump have in common, as both are started with this list.
// Options of one program are added by the caller.
QStringList pgArgs(const QString &database)
{
    const QProcessEnvironment env = pgEnv();
    return {QStringLiteral("-h"), env.value(QStringLiteral("VORLA_TEST_PG_HOST")), QStringLiteral("-p"),
            env.value(QStringLiteral("VORLA_TEST_PG_PORT")), QStringLiteral("-U"),
            env.value(QStringLiteral("VORLA_TEST_PG_USER")), QStringLiteral("-d"), database};
}

// Runs a script fed through standard input, since one of thousands of CREATE TABLE statements
// could exceed the length limit of an argument. ON_ERROR_STOP makes psql quit with a non-zero code
// at the first SQL error; without it the exit code would be 0 and the result true. Closing the
// write channel sends the end of input that lets psql finish. The wait is limited to 600,000 ms,
// or ten minutes.
bool psql(const QString &database, const QString &script)
{
    QProcess p;
    p.setProcessEnvironment(pgEnv());
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(QStringLiteral("psql"), QStringList{QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
                                                QStringLiteral("ON_ERROR_STOP=1")} + pgArgs(database));
    p.waitForStarted();
    p.write(script.toUtf8());
    p.closeWriteChannel();
    return p.waitForFinished(600000) && p.exitCode() == 0;
}

// Two databases of 2,000 tables of 10 columns; the second has every tenth
// table's third column widened.
bool makeLargeSchemas()
{
    const QString base = QString::fromLocal8Bit(qgetenv("VORLA_TEST_PG_DATABASE"));
    for (const char *db : {"dbw_bench_a", "dbw_bench_b"}) {
        // Sent through the base database, as PostgreSQL refuses to drop the database a session is
        // connected to. FORCE ends other sessions still open on it. The result is not checked
        // here: if the old database is still there, the CREATE below fails.
        psql(base, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE);").arg(QLatin1String(db)));
        if (!psql(base, QStringLiteral("CREATE DATABASE %1;").arg(QLatin1String(db))))
            return false;
        // One transaction spares a commit per table, and a failed script leaves no tables behind.
        QString script = QStringLiteral("BEGIN;\n");
        for (int t = 0; t < 2000; ++t) {
            script += QStringLiteral("CREATE TABLE t%1 (id integer PRIMARY KEY").arg(t);
            // Starts at 1 because id is already the first column: id and c1 to c9 make ten.
            for (int c = 1; c < 10; ++c) {
                // Only c3 of t0, t10, ... t1990 in the second database is bigint, so the two
                // differ in 200 columns.
                const bool wide = qstrcmp(db, "dbw_bench_b") == 0 && t % 10 == 0 && c == 3;
                script += QStringLiteral(", c%1 %2").arg(c).arg(wide ? QStringLiteral("bigint") : QStringLiteral("integer"));
            }
            script += QStringLiteral(");\n");
        }
        script += QStringLiteral("COMMIT;\n");
        if (!psql(QLatin1String(db), script))
            return false;
    }
    return true;
}

void largeSchemas(QQmlEngine &engine)
{
    if (!makeLargeSchemas()) {
        std::printf("large schemas: fixture failed, skipped\n");
        return;
    }
    ConnectionManager *cm = ServiceSlots::connectionManager;
    QVariantMap params{{"driver", "QPSQL"}, {"host", qgetenv("VORLA_TEST_PG_HOST")},
                       {"port", qgetenv("VORLA_TEST_PG_PORT").toInt()}, {"username", qgetenv("VORLA_TEST_PG_USER")},
                       {"password", qgetenv("VORLA_TEST_PG_PASSWORD")}};
    // The connection gets the same name as its database. The windows below are given that name as
    // a connection, and pgArgs() takes it as a database.
    for (const char *db : {"dbw_bench_a", "dbw_bench_b"}) {
        params.insert(QStringLiteral("name"), QString::fromLatin1(db));
        params.insert(QStringLiteral("database"), QString::fromLatin1(db));
        cm->addConnection(params);
        for (int i = 0; i < 400 && !cm->isConnected(QLatin1String(db)); ++i)
            QTest::qWait(50);
    }
    QQmlComponent diffComponent(&engine);
    diffComponent.setData("import Vorla\nSchemaDiffWindow {}\n", QUrl(QStringLiteral("qrc:/bench/diff.qml")));
    std::unique_ptr<QObject> diff(diffComponent.create());
    if (!diff) {
        std::printf("%s\n", qPrintable(diffComponent.errorString()));
        return;
    }
    const auto compareOnce = [&] {
        // B first, then A: one comparison of the two, the caches dropped by it.
        diff->setProperty("_connA", QString());
        diff->setProperty("_connB", QStringLiteral("dbw_bench_b"));
        // A QML property given the value it already holds emits no change signal. Without the
        // reset at the top, later rounds would set both names to what they were and measure
        // nothing.
        diff->setProperty("_connA", QStringLiteral("dbw_bench_a"));
    };
    const double ours = medianMs(compareOnce, 5);
    // Read straight after the last round with no event loop in between, so the rows have to be in
    // place when setProperty() returns.
    const int rows = diff->property("_flat").toList().size();
    const QStringList dumpA = QStringList{QStringLiteral("--schema-only")} + pgArgs(QStringLiteral("dbw_bench_a"));
    const QStringList dumpB = QStringList{QStringLiteral("--schema-only")} + pgArgs(QStringLiteral("dbw_bench_b"));
    // The two dumps run one after the other, and the peer figure is their sum, process starts
    // included. The results of peerMs() are not used, since medianMs() times the whole function.
    const double peer = medianMs([&] {
        peerMs(QStringLiteral("pg_dump"), dumpA, pgEnv());
        peerMs(QStringLiteral("pg_dump"), dumpB, pgEnv());
    }, 5);
    std::printf("%-44s %9.2f ms   %d rows   peer pg_dump x2 %.2f ms  ratio %.2f (target <= 1.5: %s)\n",
                "compare 2,000 x 10 (pg)", ours, rows, peer, ours / peer, ours / peer <= 1.5 ? "met" : "MISSED");

    QQmlComponent snapComponent(&engine);
    snapComponent.setData("import Vorla\nSchemaSnapshotsWindow {}\n", QUrl(QStringLiteral("qrc:/bench/snap.qml")));
    std::unique_ptr<QObject> snap(snapComponent.create());
    QMetaObject::invokeMethod(snap.get(), "openWith", Q_ARG(QVariant, QStringLiteral("dbw_bench_a")));
    const double capture = medianMs([&] { QMetaObject::invokeMethod(snap.get(), "_capture"); }, 5);
    // The refresh belongs inside the round: without it, schemas() could answer from the cache that
    // the warm-up call had filled.
    const double schemas = medianMs([&] {
        cm->refreshSchema(QStringLiteral("dbw_bench_a"));
        cm->schemas(QStringLiteral("dbw_bench_a"));
    }, 5);
    std::printf("%-44s %9.2f ms   peer schemas() after a cache drop %.2f ms  ratio %.2f\n",
                "capture 2,000 tables, selected with drift", capture, schemas, capture / schemas);
}

int main(int argc, char **argv)
{
    // Declared first and so destroyed last: the directory stays until the services and the engine,
    // which may have files open in it, are gone. useBenchHome() comes before the application so
    // that paths derived from HOME are not worked out too early.
    QTemporaryDir home;
    useBenchHome(home.path());
    QGuiApplication app(argc, argv);
    // Qt builds its settings and data paths from these two names, so they are set before the
    // services are created.
    QCoreApplication::setOrganizationName(QStringLiteral("vorla"));
    QCoreApplication::setApplicationName(QStringLiteral("vorla"));
    LibraryFonts::registerAll();
    // Created before the engine and so destroyed after it: QML objects can use the services until
    // their own end.
    AppServices services(QStringList{QStringLiteral("vorla")});
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(kHost, QUrl(QStringLiteral("qrc:/bench/dbwindows.qml")));
    std::unique_ptr<QObject> host(component.create());
    if (!host) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    const QVariantList left = schemas(false);
    const QVariantList right = schemas(true);
    QVariantMap report;
    // Each round overwrites report with the result for the same input, so the one left over serves
    // as input for the measurements below.
    const double compareMs = medianMs([&] { report = SchemaDiff::compare(left, right); });
    host->setProperty("report", report);

    const auto call = [&](const char *fn) { QMetaObject::invokeMethod(host.get(), fn); };
    const double on = medianMs([&] { call("flatOn"); });
    const int rowsOn = host->property("count").toInt();
    const double off = medianMs([&] { call("flatOff"); });
    const int rowsOff = host->property("count").toInt();
    const double badges = medianMs([&] { call("badges"); });
    std::printf("2,000 tables x 20 columns: %d rows with differences only, %d without\n", rowsOn, rowsOff);
    line("rows, differences only", on, 200, compareMs);
    line("rows, everything", off, 200, compareMs);
    line("badges", badges, 200, compareMs);
    // The sum of two medians already taken, not a further run.
    line("rows (everything) and badges", off + badges, 200, compareMs);

    // Link k goes from table k % 150 to (k * 7 + 1) % 150: k = 0 gives t0 to t1, k = 1 gives t1 to
    // t8, and k = 150 gives t0 to t1 again. The 10,000 links thus cover 150 different table pairs,
    // each with 66 or 67 links, and no table links to itself.
    call("fillGraph");
    const double graph = medianMs([&] { call("buildGraph"); });
    std::printf("graph of 150 tables and 10,000 links: %d edges\n", host->property("count").toInt());
    line("graph build", graph, 50, compareMs);

    // Makes 40 samples, 3000 apart in t, whose counters rise in equal steps: commits, for example,
    // go 0, 50, 100 up to 1950.
    call("fillSamples");
    const double health = medianMs([&] { call("healthSample"); }, 21);
    std::printf("%-44s %9.3f ms   (six cards' series, texts and alert values over 40 samples)\n",
                "health figures of one poll", health);

    // What ran so far needs no server. Without this variable the run ends with code 0 after those
    // figures, leaving out the MariaDB poll and the large schemas as well.
    const QByteArray pgPort = qgetenv("VORLA_TEST_PG_PORT");
    if (pgPort.isEmpty()) {
        std::printf("health poll: source build/test-services/env first\n");
        return 0;
    }
    const QStringList pgRules{QStringLiteral("Active connections"), QStringLiteral("Rows read / sec"),
                              QStringLiteral("Commits / sec"), QStringLiteral("Cache hit ratio"), QStringLiteral("Lock waits")};
    healthPoll(engine, "health poll (postgres, 5 rules)",
               {{"name", "bench-pg"}, {"driver", "QPSQL"}, {"host", qgetenv("VORLA_TEST_PG_HOST")},
                {"port", pgPort.toInt()}, {"database", qgetenv("VORLA_TEST_PG_DATABASE")},
                {"username", qgetenv("VORLA_TEST_PG_USER")}, {"password", qgetenv("VORLA_TEST_PG_PASSWORD")}},
               pgRules);
    // The two servers report different metrics, so each has its own five names; the number is
    // equal to keep the rule checking comparable.
    const QStringList myRules{QStringLiteral("Threads connected"), QStringLiteral("Queries / sec"),
                              QStringLiteral("Rows read / sec"), QStringLiteral("Buffer pool hit"), QStringLiteral("Commits / sec")};
    healthPoll(engine, "health poll (mariadb, 5 rules)",
               {{"name", "bench-maria"}, {"driver", "QMARIADB"}, {"host", qgetenv("VORLA_TEST_MARIADB_HOST")},
                {"port", qgetenv("VORLA_TEST_MARIADB_PORT").toInt()}, {"database", qgetenv("VORLA_TEST_MARIADB_DATABASE")},
                {"username", qgetenv("VORLA_TEST_MARIADB_USER")}, {"password", qgetenv("VORLA_TEST_MARIADB_PASSWORD")}},
               myRules);
    largeSchemas(engine);
    return 0;
}
