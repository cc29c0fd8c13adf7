// DatabaseInspector::inspect() on a database of 2000 tables (ten columns and a
// primary key each, an index on every table and a trigger on every tenth):
// PostgreSQL through QPSQL, MariaDB through QMARIADB and a SQLite file. Each
// figure is the time of one call on the calling (GUI) thread, median of 5.
// Needs the environment of scripts/test-services:
//   set -a; . build/test-services/env; set +a; build/bench/inspect/bench_overview
#include "adapterprovider.h"
#include "databaseinspector.h"
#include "largecatalogue.h"
#include "qtsqladapter.h"
#include "testservices.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {
// Builds the same large catalogue on PostgreSQL, MariaDB and SQLite, checks once that the
// inspector counts it correctly, and then times repeated inspections. For each target, main()
// calls prepare(), which fills the database, opens one adapter on it and hangs an inspector on
// that adapter. A benchmark is registered only after the check passes, and the first failure ends
// the program with 1. The benchmarks run after all three targets are ready and reach them through
// pointers to the global Target objects. main() then takes each target apart from the inspector
// down to the fixture.
struct OneAdapter : AdapterProvider
{
    // The sole owner of the connection. adapter() returns it for any name, so the "bench" passed
    // to inspect() selects nothing here.
    std::unique_ptr<QtSqlAdapter> held = std::make_unique<QtSqlAdapter>();
    DatabaseAdapter *adapter(const QString &) override { return held.get(); }
    void invalidateSchema(const QString &) override {}
};

struct Target
{
    // Stays null for SQLite, which needs no server. The members are declared in order of
    // dependency: the inspector holds a raw pointer to the provider, and the provider's adapter is
    // connected to the fixture's database.
    std::unique_ptr<ServerFixture> fixture;
    std::unique_ptr<OneAdapter> provider;
    std::unique_ptr<DatabaseInspector> inspector;
};

Target g_pg;
Target g_maria;
Target g_sqlite;
// Points at a local of main(), so it is valid only while main() runs; prepare() reads it for the
// SQLite file.
QTemporaryDir *g_dir = nullptr;

QString tableName(int i)
{
    return LargeCatalogue::tableName(i);
}

bool extendServer(ServerFixture &fx)
{
    if (fx.isPg()) {
        // The FOR range includes its upper bound, hence tableCount - 1: 2000 tables run from t0000
        // to t1999. The block spells the names itself, so they have to match the tables
        // LargeCatalogue has already created.
        return fx.run({QStringLiteral("CREATE FUNCTION touch() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RETURN NEW; END $$"),
                       QStringLiteral(R"(
DO $$
BEGIN
  FOR i IN 0..%1 LOOP
    EXECUTE format('CREATE INDEX ON %I (c3)', 't' || lpad(i::text, 4, '0'));
    IF i % 10 = 0 THEN
      EXECUTE format('CREATE TRIGGER touch BEFORE INSERT ON %I FOR EACH ROW EXECUTE FUNCTION touch()',
                     't' || lpad(i::text, 4, '0'));
    END IF;
  END LOOP;
END $$)").arg(LargeCatalogue::tableCount - 1)});
    }
    // MariaDB prepares no CREATE TRIGGER, so the statements come from here.
    QStringList statements;
    for (int i = 0; i < LargeCatalogue::tableCount; ++i) {
        // MariaDB scopes index names to their table, so ix_c3 can repeat; trigger names are shared
        // by the whole schema and therefore carry the table name.
        statements << QStringLiteral("CREATE INDEX ix_c3 ON %1 (c3)").arg(tableName(i));
        if (i % 10 == 0)
            statements << QStringLiteral("CREATE TRIGGER touch_%1 BEFORE INSERT ON %1 FOR EACH ROW SET NEW.c3 = NEW.c3")
                              .arg(tableName(i));
    }
    return fx.run(statements);
}

bool buildSqlite(const QString &file)
{
    bool ok;
    {
        // The inner scope destroys the query and the handle before removeDatabase(), which would
        // otherwise warn that the connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-writer"));
        db.setDatabaseName(file);
        // One transaction around all the statements spares SQLite a commit to disk for each of the
        // thousands of CREATEs.
        ok = db.open() && db.transaction();
        QSqlQuery q(db);
        for (int i = 0; ok && i < LargeCatalogue::tableCount; ++i) {
            const QString t = tableName(i);
            // The two-column key is listed as c1, c0, against the order of the columns in the
            // table. The && chain stops at the first failing statement, so lastError() below
            // belongs to that one.
            ok = q.exec(QStringLiteral("CREATE TABLE %1 (c0 int NOT NULL, c1 int NOT NULL, c2 text, c3 int, c4 varchar(20),"
                                       " c5 numeric, c6 date, c7 boolean, c8 bigint, c9 text, PRIMARY KEY (%2))")
                            .arg(t, LargeCatalogue::twoColumnKey(i) ? QStringLiteral("c1, c0") : QStringLiteral("c0")))
                && q.exec(QStringLiteral("CREATE INDEX ix_%1 ON %1 (c3)").arg(t))
                && (i % 10 != 0
                    || q.exec(QStringLiteral("CREATE TRIGGER touch_%1 AFTER INSERT ON %1 BEGIN SELECT 1; END").arg(t)));
            if (!ok)
                std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
        }
        // After a failure nothing is committed, and close() drops the half-built catalogue.
        ok = ok && db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-writer"));
    return ok;
}

bool prepare(Target &target, const char *service, const QString &driver)
{
    ConnectionParams params;
    // A null service selects the SQLite file; otherwise it names the server to connect to.
    if (service) {
        if (!TestServices::available(service)) {
            std::fprintf(stderr, "%s is not available: start scripts/test-services\n", service);
            return false;
        }
        target.fixture = std::make_unique<ServerFixture>(service);
        // extendServer() puts indexes and triggers on the tables that create() makes, so it runs
        // second and only if that succeeded.
        if (!LargeCatalogue::create(*target.fixture) || !extendServer(*target.fixture)) {
            std::fprintf(stderr, "set-up failed: %s\n", qPrintable(target.fixture->error()));
            return false;
        }
        params = target.fixture->params(driver);
    } else {
        params.driver = driver;
        params.database = g_dir->filePath(QStringLiteral("bench.db"));
        if (!buildSqlite(params.database))
            return false;
    }
    params.name = QStringLiteral("bench");
    target.provider = std::make_unique<OneAdapter>();
    if (!target.provider->held->open(params)) {
        std::fprintf(stderr, "%s: the connection did not open\n", qPrintable(driver));
        return false;
    }
    target.inspector = std::make_unique<DatabaseInspector>(target.provider.get());

    // Correctness first: the counts of the catalogue that was built.
    QVariantMap info;
    // The lambda writes to a local, so it must be disconnected before prepare() returns; this also
    // keeps it out of the timed calls. The counts are read straight after inspect(), which relies
    // on resultReady being emitted before that call returns.
    const QMetaObject::Connection heard = QObject::connect(
        target.inspector.get(), &DatabaseInspector::resultReady, [&info](const QVariantMap &m) { info = m; });
    target.inspector->inspect(QStringLiteral("bench"));
    QObject::disconnect(heard);
    const int indexes = info.value("indexCount").toInt();
    std::printf("%s: %d tables, %d indexes, %d triggers, size %s\n", qPrintable(driver),
                info.value("tableCount").toInt(), indexes, info.value("triggerCount").toInt(),
                qPrintable(info.value("size").toString()));
    // PostgreSQL lists the key indexes too; SQLite and MariaDB do not.
    const int expectedIndexes = LargeCatalogue::tableCount * (driver == QLatin1String("QPSQL") ? 2 : 1);
    // For 2000 tables this asks for 4000 indexes on PostgreSQL, 2000 on the others, and 200
    // triggers everywhere (tables 0, 10, ... 1990).
    return info.value("tableCount").toInt() == LargeCatalogue::tableCount && indexes == expectedIndexes
        && info.value("triggerCount").toInt() == LargeCatalogue::tableCount / 10;
}

void inspect(benchmark::State &state, Target *target)
{
    for (auto _ : state)
        target->inspector->inspect(QStringLiteral("bench"));
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir;
    g_dir = &dir;
    const struct
    {
        const char *label;
        Target *target;
        const char *service;
        const char *driver;
    } targets[] = {{"postgres", &g_pg, "pg", "QPSQL"},
                   {"mariadb", &g_maria, "mariadb", "QMARIADB"},
                   {"sqlite", &g_sqlite, nullptr, "QSQLITE"}};
    for (const auto &t : targets) {
        if (!prepare(*t.target, t.service, QString::fromLatin1(t.driver)))
            return 1;
        // One iteration in each of five repetitions makes every sample a single call, and only the
        // aggregates are printed. Real time is used because waiting for a server costs this
        // process no CPU time.
        benchmark::RegisterBenchmark((std::string("inspect_2000_tables/") + t.label).c_str(), inspect, t.target)
            ->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond)->UseRealTime();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The adapters have to close before their servers' fixtures go, and all of it before the
    // application object and the temporary directory leave scope.
    for (const auto &t : targets) {
        t.target->inspector.reset();
        t.target->provider.reset();
        t.target->fixture.reset();
    }
    return 0;
}
