// schemas() and the flat schema() of QtSqlAdapter on 2000 tables x 10 columns
// (200 of them with a two-column key) on PostgreSQL and on MariaDB, with the
// server's own command-line client running the same three catalogue
// statements as the peer. Needs the environment of scripts/test-services:
//   set -a; . build/test-services/env; set +a; build/bench/connections/bench_catalogue
// Each figure is the median of 5 runs.
#include "largecatalogue.h"
#include "recordingadapter.h"
#include "testservices.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// Prepares both servers first and only then times them, so a missing server stops the run before a
// figure is taken. Each prepare() fills one Server with a fixture, a checked adapter and the SQL
// that adapter sent; main() then registers three benchmarks per server, which receive a pointer to
// that Server. The order matters: peer() replays statements, which are there only after prepare()
// has called schemas(), and the Servers must stay in place until RunSpecifiedBenchmarks() returns.
struct Server
{
    std::unique_ptr<ServerFixture> fixture;
    std::unique_ptr<QtSqlAdapter> adapter;
    QStringList statements;
};

Server g_pg;
Server g_maria;

bool prepare(Server &server, const char *service)
{
    if (!TestServices::available(service)) {
        std::fprintf(stderr, "%s is not available: start scripts/test-services\n", service);
        return false;
    }
    server.fixture = std::make_unique<ServerFixture>(service);
    if (!LargeCatalogue::create(*server.fixture)) {
        std::fprintf(stderr, "set-up failed: %s\n", qPrintable(server.fixture->error()));
        return false;
    }
    // Kept under its own type until the end, since the statements are read from it before it moves
    // into Server's QtSqlAdapter pointer.
    auto recorder = std::make_unique<RecordingAdapter>();
    if (!recorder->open(server.fixture->params()))
        return false;
    // Correctness first: every column and every key flag of the catalogue.
    const QString schemaName = server.fixture->isPg() ? QStringLiteral("public") : server.fixture->databaseName();
    int columns = 0;
    QSet<QString> keys;
    for (const QVariant &s : recorder->schemas()) {
        // Columns of other schemas must not enter the count, which is compared for equality below.
        if (s.toMap().value(QStringLiteral("name")).toString() != schemaName)
            continue;
        for (const QVariant &t : s.toMap().value(QStringLiteral("tables")).toList()) {
            const QString table = t.toMap().value(QStringLiteral("name")).toString();
            for (const QVariant &c : t.toMap().value(QStringLiteral("columns")).toList()) {
                ++columns;
                if (c.toMap().value(QStringLiteral("pk")).toBool())
                    keys.insert(table + QLatin1Char('.') + c.toMap().value(QStringLiteral("name")).toString());
            }
        }
    }
    // The count exposes a missing or repeated column, 2000 x 10 giving 20,000. The set compares
    // key columns by name, as table.column, so a flag on the wrong column fails even when the
    // number of keys is right.
    if (columns != LargeCatalogue::tableCount * LargeCatalogue::columnCount || keys != LargeCatalogue::keyColumns()) {
        std::fprintf(stderr, "%s: %d columns, %d key columns: wrong catalogue\n", service, columns, int(keys.size()));
        return false;
    }
    // Copied after schemas() and before the first schema() call, so no statement of the flat
    // schema gets into the peer's list.
    server.statements = recorder->statements;
    server.adapter = std::move(recorder);
    return true;
}

void schemas(benchmark::State &state, Server *server)
{
    // Freeing the returned tree is timed too, as the temporary dies within the iteration.
    for (auto _ : state)
        benchmark::DoNotOptimize(server->adapter->schemas());
}

void flatSchema(benchmark::State &state, Server *server)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(server->adapter->schema());
}

// The same three statements through psql or the mariadb client, output to
// /dev/null; process start and login are part of the peer's time.
void peer(benchmark::State &state, Server *server)
{
    ServerFixture &fx = *server->fixture;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QString program;
    QStringList args;
    if (fx.isPg()) {
        program = QStringLiteral("psql");
        env.insert(QStringLiteral("PGPASSWORD"), fx.env("PASSWORD"));
        args << QStringLiteral("-X") << QStringLiteral("-q")
             << QStringLiteral("host=%1 port=%2 user=%3 dbname=%4")
                    .arg(fx.env("HOST"), fx.env("PORT"), fx.env("USER"), fx.databaseName());
        for (const QString &sql : server->statements)
            args << QStringLiteral("-c") << sql;
    } else {
        program = QStringLiteral("mariadb");
        env.insert(QStringLiteral("MYSQL_PWD"), fx.env("PASSWORD"));
        // The client gets one -e text, so the statements are joined: a, b and c become a;b;c on
        // three lines, the last without a terminator.
        args << QStringLiteral("-h") << fx.env("HOST") << QStringLiteral("-P") << fx.env("PORT")
             << QStringLiteral("-u") << fx.env("USER") << fx.databaseName() << QStringLiteral("-e")
             << server->statements.join(QStringLiteral(";\n"));
    }
    for (auto _ : state) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start(program, args);
        // -1 lifts QProcess's default limit of 30 seconds.
        p.waitForFinished(-1);
        if (p.exitCode() != 0)
            state.SkipWithError("the client failed");
    }
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const struct
    {
        const char *label;
        Server *server;
    } servers[] = {{"pg", &g_pg}, {"mariadb", &g_maria}};
    for (const auto &s : servers) {
        if (!prepare(*s.server, s.label))
            return 1;
        const std::string label = s.label;
        // One iteration per repetition makes the median that of five single calls. Real time is
        // used because much of the work is done in the server or a child process, which this
        // process's CPU time leaves out.
        benchmark::RegisterBenchmark(("schemas/" + label).c_str(), schemas, s.server)
            ->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark(("peer_client/" + label).c_str(), peer, s.server)
            ->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark(("flat_schema/" + label).c_str(), flatSchema, s.server)
            ->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond)->UseRealTime();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Closed here, adapter before fixture, while app still exists: the globals themselves are
    // destroyed only after main() has returned.
    for (const auto &s : servers) {
        s.server->adapter.reset();
        s.server->fixture.reset();
    }
    return 0;
}
