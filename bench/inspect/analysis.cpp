// The inspector's analysis figures, each beside its target and, for the
// server reads, beside the server's own client running the same statements
// in one session (started in the same run):
//   tableStats + tableDdl of a 300-column table among 2000 tables (PostgreSQL,
//     peer psql -X), metrics() on PostgreSQL, MariaDB (peer mariadb) and
//     SQLite (peer sqlite3);
//   SchemaDiff::compare on 20 schemas x 500 tables x 30 columns, identical and
//     with one changed column per table;
//   SchemaSnapshotManager capture and diffLive of 2000 tables x 10 columns;
//   HealthAlertManager::checkAndNotify with 50 rules.
// Medians of several calls on the calling thread. Needs the environment of
// scripts/test-services for the server rows:
//   set -a; . build/test-services/env; set +a; build/bench/inspect/bench_analysis
#include "adapterprovider.h"
#include "benchsupport.h"
#include "databaseinspector.h"
#include "healthalertmanager.h"
#include "largecatalogue.h"
#include "qtsqladapter.h"
#include "schemadiff.h"
#include "schemasnapshotmanager.h"
#include "testservices.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <memory>

namespace {
// Hands the one adapter it holds to whoever asks, whatever the connection name, so the "db" passed
// to the inspector below is only a placeholder. The adapter belongs to this object and callers get
// a plain pointer, so the provider must outlive the inspector; the functions below declare it
// first for that. The adapter has to be opened before the inspector is used, and a request to
// invalidate the schema does nothing.
struct OneAdapter : AdapterProvider
{
    QtSqlAdapter held;
    DatabaseAdapter *adapter(const QString &) override { return &held; }
    void invalidateSchema(const QString &) override {}
};

// Wall-clock time of each call, the first included. The median keeps one slow first call out of
// the figure: 90, 12, 11, 12 and 13 ms give 12. Callers pass an odd number of runs, so the middle
// value is a measured one.
double medianMs(int runs, const std::function<void()> &work)
{
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        times << t.nsecsElapsed() / 1e6;
    }
    return statsOf(times).median;
}

// The calling thread's CPU time: pure work is not blurred by the machine's load.
double medianCpuMs(int runs, const std::function<void()> &work)
{
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        // Only this thread's time is read, so the work must stay on the calling thread; time spent
        // waiting or on another thread would be missing from the figure.
        const double start = threadCpuMs();
        work();
        times << threadCpuMs() - start;
    }
    return statsOf(times).median;
}

// Each run starts the client anew, so its start and log-in are part of the peer's work, while the
// inspector's adapter stays open between calls.
double medianPeer(int runs, const QString &program, const QStringList &args, const QProcessEnvironment &env = {})
{
    QList<double> times;
    for (int i = 0; i < runs; ++i)
        times << peerMs(program, args, env);
    return statsOf(times).median;
}

// Without a peer the default of -1 leaves the ratio out, and so does a peer time of 0, which could
// not be divided by. 12 ms beside a peer of 8 ms prints ratio 1.50, met for a target of 2.0. The
// time must be below its target, while the ratio may equal its own.
void report(const char *what, double ms, double targetMs, double peer = -1, double ratioTarget = 0)
{
    std::printf("%-52s %9.2f ms  (target < %.0f ms: %s)", what, ms, targetMs, ms < targetMs ? "met" : "MISSED");
    if (peer > 0)
        std::printf("  peer %8.2f ms  ratio %.2f (target <= %.1f: %s)", peer, ms / peer, ratioTarget,
                    ms / peer <= ratioTarget ? "met" : "MISSED");
    std::printf("\n");
    // Standard output may be buffered while the error messages are not; flushing each row keeps
    // the two in order and shows the row before the next long measurement.
    std::fflush(stdout);
}

// Builds the nested list of schemas, tables and columns that the comparison and the snapshots
// take. Column c0 is the primary key and not nullable. changedColumn turns that one column of
// every table into a bigint; the default of -1 matches no column, so all are integers.
QVariantList schemaList(int schemas, int tables, int columns, int changedColumn = -1)
{
    QVariantList list;
    for (int s = 0; s < schemas; ++s) {
        QVariantList tableList;
        for (int t = 0; t < tables; ++t) {
            QVariantList columnList;
            for (int c = 0; c < columns; ++c) {
                columnList << QVariantMap{{"name", QStringLiteral("c%1").arg(c)},
                                          {"type", c == changedColumn ? QStringLiteral("bigint") : QStringLiteral("integer")},
                                          {"pk", c == 0},
                                          {"nullable", c != 0},
                                          {"fk", false}};
            }
            tableList << QVariantMap{{"name", QStringLiteral("t%1").arg(t)}, {"type", "table"}, {"columns", columnList}};
        }
        list << QVariantMap{{"name", QStringLiteral("s%1").arg(s)}, {"tables", tableList}};
    }
    return list;
}

void pureFigures(const QString &storePath)
{
    const QVariantList base = schemaList(20, 500, 30);
    // Differs from base in c7 of each table and nowhere else: 20 x 500 gives 10,000 changed
    // columns among 300,000.
    const QVariantList changed = schemaList(20, 500, 30, 7);
    report("SchemaDiff::compare 20x500x30, identical (CPU)", medianCpuMs(5, [&] { SchemaDiff::compare(base, base); }), 500);
    report("SchemaDiff::compare 20x500x30, a change per table (CPU)", medianCpuMs(5, [&] { SchemaDiff::compare(base, changed); }),
           500);

    SchemaSnapshotManager snapshots{storePath};
    const QVariantList live = schemaList(1, 2000, 10);
    // Each of the five captures overwrites this, so diffLive compares with the last snapshot. The
    // capture must therefore come first; and as live does not change in between, the two sides
    // describe the same schema.
    qlonglong id = -1;
    report("SchemaSnapshotManager::capture 2000x10", medianMs(5, [&] { id = snapshots.capture("bench", "db", live); }),
           300);
    std::printf("  schema_json of 2000x10: %lld bytes\n",
                qlonglong(QJsonDocument(QJsonArray::fromVariantList(live)).toJson(QJsonDocument::Compact).size()));
    report("SchemaSnapshotManager::diffLive 2000x10", medianMs(5, [&] { snapshots.diffLive(id, live); }), 300);

    HealthAlertManager alerts(nullptr, storePath);
    QVariantMap values;
    for (int i = 0; i < 50; ++i) {
        // The rule and the value must carry the same metric name to meet in the check. Odd metrics
        // alert above 50 and even ones below 50, 25 of each; the numbers stored here are replaced
        // before the first check.
        const QString metric = QStringLiteral("metric %1").arg(i);
        alerts.addRule("db", metric, i % 2 ? "gt" : "lt", 50);
        values.insert(metric, i);
    }
    int flip = 0;
    report("HealthAlertManager::checkAndNotify, 50 rules", medianMs(21, [&] {
               // Alternate the values so every call announces edges.
               for (auto it = values.begin(); it != values.end(); ++it)
                   *it = (flip % 2) ? 0 : 100;
               // Counted up after the values are set, so the first call sees 100 everywhere and
               // the second 0. Metric 3, a "gt" rule, is over its limit at 100 and back under it
               // at 0, while metric 2, a "lt" rule, does the opposite. With constant values, later
               // calls would have no change to announce.
               ++flip;
               alerts.checkAndNotify("db", values);
           }),
           5);
}

// psql takes the password from PGPASSWORD, so it does not stop to ask for one. The rest of the
// system environment is kept, PATH included.
QProcessEnvironment pgEnv()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PGPASSWORD", TestServices::value("PG_PASSWORD"));
    return env;
}

// A failed set-up or open is reported on the error stream and ends this function only; main goes
// on with the next server.
void postgresFigures()
{
    ServerFixture fx("pg");
    QStringList columns;
    // Every third column, starting with c0, is a varchar(40), the others are int: 100 texts and
    // 200 integers. The primary key c0 is thus a text.
    for (int i = 0; i < 300; ++i)
        columns << QStringLiteral("c%1 %2").arg(i).arg(i % 3 ? "int" : "varchar(40)");
    if (!LargeCatalogue::create(fx)
        || !fx.run({QStringLiteral("CREATE TABLE wide (%1, PRIMARY KEY (c0))").arg(columns.join(", ")),
                    QStringLiteral("ANALYZE wide")})) {
        std::fprintf(stderr, "postgres set-up failed: %s\n", qPrintable(fx.error()));
        return;
    }
    OneAdapter provider;
    if (!provider.held.open(fx.params())) {
        std::fprintf(stderr, "postgres did not open\n");
        return;
    }
    DatabaseInspector inspector(&provider);
    // -X leaves out the user's psqlrc, whose settings could change the output or add statements,
    // and -q leaves out the notices. The password is not among the arguments; it comes from pgEnv.
    const QStringList psql{"-X", "-q", "-h", fx.env("HOST"), "-p", fx.env("PORT"), "-U", fx.env("USER"),
                           "-d", fx.databaseName()};
    // The statements tableStats/tableDdl run, with the values written in.
    const QString resolve = QStringLiteral(
        "SELECT n.nspname FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
        "WHERE c.relname = 'wide' AND c.relkind IN ('r','p','v','m','f') AND n.nspname NOT IN "
        "('pg_catalog','information_schema','pg_toast') ORDER BY (c.oid = to_regclass(quote_ident(c.relname))) "
        "IS NOT TRUE, n.nspname LIMIT 1;");
    // The schema lookup goes first, then the table's figures, then one row per column that has
    // statistics. All are in one -c string, so psql runs them in a single session and logs in
    // once.
    const QString statsSql = resolve
        + QStringLiteral("SELECT c.reltuples::bigint, c.relpages, pg_size_pretty(pg_total_relation_size(c.oid)), "
                         "pg_size_pretty(pg_relation_size(c.oid)), pg_size_pretty(pg_indexes_size(c.oid)), s.n_live_tup, "
                         "s.n_dead_tup, to_char(COALESCE(s.last_vacuum, s.last_autovacuum), 'YYYY-MM-DD HH24:MI'), "
                         "to_char(COALESCE(s.last_analyze, s.last_autoanalyze), 'YYYY-MM-DD HH24:MI') FROM pg_class c "
                         "JOIN pg_namespace n ON n.oid = c.relnamespace LEFT JOIN pg_stat_user_tables s ON s.relid = c.oid "
                         "WHERE n.nspname = 'public' AND c.relname = 'wide';"
                         "SELECT attname, n_distinct, null_frac, avg_width, correlation FROM pg_stats WHERE "
                         "schemaname = 'public' AND tablename = 'wide' ORDER BY attname;");
    // The lookup again, then the columns in table order, then the key. Unnesting conkey with its
    // ordinality keeps the key's own order: a key on (b, a) comes back as b, a even if a is the
    // earlier column.
    const QString ddlSql = resolve
        + QStringLiteral("SELECT column_name, data_type, column_default, is_nullable FROM information_schema.columns "
                         "WHERE table_name = 'wide' AND table_schema = 'public' ORDER BY ordinal_position;"
                         "SELECT a.attname FROM pg_constraint con JOIN pg_class c ON c.oid = con.conrelid JOIN "
                         "pg_namespace n ON n.oid = c.relnamespace CROSS JOIN LATERAL unnest(con.conkey) WITH ORDINALITY "
                         "AS k(attnum, pos) JOIN pg_attribute a ON a.attrelid = con.conrelid AND a.attnum = k.attnum "
                         "WHERE con.contype = 'p' AND n.nspname = 'public' AND c.relname = 'wide' ORDER BY k.pos;");
    // The adapter stays open over the 11 calls, so opening the connection is in none of them.
    const double stats = medianMs(11, [&] { inspector.tableStats("db", "wide"); });
    report("tableStats, 300 columns among 2000 tables (pg)", stats, 50,
           medianPeer(5, "psql", psql + QStringList{"-c", statsSql}, pgEnv()), 2.0);
    const double ddl = medianMs(11, [&] { inspector.tableDdl("db", "wide"); });
    report("tableDdl, 300 columns among 2000 tables (pg)", ddl, 50,
           medianPeer(5, "psql", psql + QStringList{"-c", ddlSql}, pgEnv()), 2.0);
    // pg_stat_database has a row for each database of the server, so the filter on
    // current_database() brings it down to one. The inner count is of this database's sessions
    // that are waiting for a lock.
    const QString metricsSql = QStringLiteral(
        "SELECT numbackends, xact_commit, xact_rollback, blks_read, blks_hit, tup_returned + tup_fetched, "
        "pg_database_size(current_database()), (SELECT count(*) FROM pg_stat_activity WHERE datname = "
        "current_database() AND wait_event_type = 'Lock') FROM pg_stat_database WHERE datname = current_database()");
    report("metrics (pg)", medianMs(21, [&] { inspector.metrics("db"); }), 20,
           medianPeer(5, "psql", psql + QStringList{"-c", metricsSql}, pgEnv()), 2.0);
    // Closed while the fixture is still there, so no session of the adapter is left in the
    // database when fx goes.
    provider.held.close();
}

void mariadbFigures()
{
    ServerFixture fx("mariadb");
    if (!fx.create()) {
        std::fprintf(stderr, "mariadb set-up failed: %s\n", qPrintable(fx.error()));
        return;
    }
    OneAdapter provider;
    if (!provider.held.open(fx.params(QStringLiteral("QMARIADB")))) {
        std::fprintf(stderr, "mariadb did not open\n");
        return;
    }
    DatabaseInspector inspector(&provider);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The mariadb client reads its password from this variable, which keeps it out of the
    // arguments and avoids a prompt.
    env.insert("MYSQL_PWD", fx.env("PASSWORD"));
    // -e runs both statements in one session and then exits. In a database without tables SUM
    // gives NULL, which COALESCE turns into 0.
    const QStringList args{"-h", fx.env("HOST"), "-P", fx.env("PORT"), "-u", fx.env("USER"), fx.databaseName(), "-e",
                           "SHOW GLOBAL STATUS; SELECT COALESCE(SUM(DATA_LENGTH + INDEX_LENGTH),0) FROM "
                           "information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()"};
    report("metrics (mariadb, QMARIADB)", medianMs(21, [&] { inspector.metrics("db"); }), 20,
           medianPeer(5, "mariadb", args, env), 2.0);
    provider.held.close();
}

void sqliteFigures(const QString &file)
{
    {
        // The handle lives in its own block because removeDatabase, after it, needs every copy of
        // the connection to be gone; otherwise Qt warns that the connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "bench-seed");
        db.setDatabaseName(file);
        db.open();
        // SQLite leaves a new database file empty until something is written. The table gives it
        // pages to count, one for the schema and one for the table itself.
        QSqlQuery(db).exec("CREATE TABLE t (a int, b text)");
        db.close();
    }
    QSqlDatabase::removeDatabase("bench-seed");
    OneAdapter provider;
    ConnectionParams p;
    p.name = "file";
    p.driver = "QSQLITE";
    p.database = file;
    if (!provider.held.open(p))
        return;
    DatabaseInspector inspector(&provider);
    report("metrics (sqlite)", medianMs(21, [&] { inspector.metrics("db"); }), 20,
           medianPeer(5, "sqlite3", {file, "PRAGMA page_count; PRAGMA page_size;"}), 2.0);
    provider.held.close();
}
} // namespace

int main(int argc, char **argv)
{
    // Qt needs the application object before it loads the SQL driver plugins, so this comes ahead
    // of all figures.
    QCoreApplication app(argc, argv);
    // Both SQLite files live here and are deleted with the directory when main returns, so every
    // run starts with an empty store.
    QTemporaryDir dir;
    pureFigures(dir.filePath("vorla.db"));
    sqliteFigures(dir.filePath("metrics.db"));
    if (TestServices::available("pg"))
        postgresFigures();
    else
        std::fprintf(stderr, "pg is not available: start scripts/test-services\n");
    if (TestServices::available("mariadb"))
        mariadbFigures();
    else
        std::fprintf(stderr, "mariadb is not available: start scripts/test-services\n");
    // Missed targets and absent servers do not change the exit status; they show only in the
    // printed text.
    return 0;
}
