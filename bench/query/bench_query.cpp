// Query execution benchmarks: end to end against the sqlite3, psql and
// mariadb clients (PostgreSQL both on the worker's libpq reader and through
// Qt's driver), memory per cell, sort and filter of the result model,
// GUI-thread time of a run, cancel latency, what a read-only profile adds to
// a run, and 200,000 rows through an SSH tunnel against the same rows direct
// and against psql through it. Data lives on the project's disk (a folder
// below the build directory) and on the loopback servers of
// scripts/test-services (source build/test-services/env first).
//
//   build/bench/query/bench_query              all of them
//   build/bench/query/bench_query sortModel    one of them
#include "adapterprovider.h"
#include "benchsupport.h"
#include "knownhosts.h"
#include "logmanager.h"
#include "queryexecutor.h"
#include "qtsqladapter.h"
#include "resultmodel.h"
#include "sshtunnel.h"
#include "workpool.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

// Rows in the benchmark table and in the in-memory model. The seeding statements spell the same
// number out as 500000 (seq_1_to_500000 for MariaDB), so a change here has to be made there too,
// or the row count check in endToEnd() fails.
constexpr int kRows = 500000;
// Five columns per row, so 2,500,000 cells. Being a double, it keeps the per-cell divisions out of
// integer arithmetic.
constexpr double kCells = kRows * 5.0;
// Folder of this run, set at the start of main() before the test object exists. The SQLite
// database and the temporary CSV are placed in it, and main() deletes it at the end.
QString g_root;

// An unset variable gives an empty string, so a missing port turns into 0 in serverParams().
QString env(const QByteArray &name)
{
    return QString::fromLocal8Bit(qgetenv(name.constData()));
}

// Takes the list by value, so sorting leaves the caller's order alone. An even count averages the
// two middle values: {4, 1, 3, 2} sorts to 1, 2, 3, 4 and gives (2 + 3) / 2 = 2.5. An empty list
// gives 0.
double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

QString verdict(bool met)
{
    return met ? QStringLiteral("met") : QStringLiteral("MISSED");
}

// Hands the executor its connections by name and owns the adapters behind them. The executor gets
// a plain pointer to this object, so it has to be destroyed first.
class Adapters : public AdapterProvider
{
public:
    ~Adapters() override { qDeleteAll(m_adapters); }
    bool open(const ConnectionParams &p)
    {
        // The adapter enters the map after a successful open; a failed one is deleted here, so
        // adapter() returns nullptr for that name.
        auto *adapter = new QtSqlAdapter;
        if (!adapter->open(p)) {
            delete adapter;
            return false;
        }
        // The key is the name that execute() is later given. The connections opened in this
        // program use distinct names: sqlite, pg, mariadb and pg-ssh.
        m_adapters.insert(p.name, adapter);
        return true;
    }
    DatabaseAdapter *adapter(const QString &name) override { return m_adapters.value(name); }
    void invalidateSchema(const QString &) override {}

private:
    QMap<QString, DatabaseAdapter *> m_adapters;
};

// Outcome of one run. The defaults describe a failed run, until the finish signal fills in success
// and rows.
struct Timed
{
    bool success = false;
    double ms = 0;
    int rows = 0;
};

// execute() to executionFinished.
Timed runOnce(QueryExecutor &ex, int tab, const QString &connection, const QString &sql, bool readOnly = false)
{
    Timed t;
    QEventLoop loop;
    // The handler does not look at which tab finished, so one run at a time may be in flight on
    // this executor. It is connected before execute() and captures locals of this function, which
    // is why it is disconnected before they go out of scope.
    QMetaObject::Connection c = QObject::connect(&ex, &QueryExecutor::executionFinished, &loop,
                                                 [&](bool ok, qlonglong, int rows, int) {
                                                     t.success = ok;
                                                     t.rows = rows;
                                                     loop.quit();
                                                 });
    QElapsedTimer timer;
    timer.start();
    ex.execute(tab, connection, sql, {{QStringLiteral("readOnly"), readOnly}});
    loop.exec();
    // Read once the loop has returned, so the time covers the work on this thread up to and
    // including the delivery of the finish signal, not just the worker's share.
    t.ms = timer.nsecsElapsed() / 1e6;
    QObject::disconnect(c);
    return t;
}


// A loopback server of scripts/test-services by its variable prefix.
ConnectionParams serverParams(const QByteArray &prefix, const QString &driver, const QString &name)
{
    ConnectionParams p;
    p.name = name;
    p.driver = driver;
    p.host = env("VORLA_TEST_" + prefix + "_HOST");
    p.port = env("VORLA_TEST_" + prefix + "_PORT").toInt();
    p.username = env("VORLA_TEST_" + prefix + "_USER");
    p.password = env("VORLA_TEST_" + prefix + "_PASSWORD");
    p.database = env("VORLA_TEST_" + prefix + "_DATABASE");
    return p;
}

ConnectionParams pgParams()
{
    return serverParams("PG", QStringLiteral("QPSQL"), QStringLiteral("pg"));
}

ConnectionParams mariadbParams()
{
    return serverParams("MARIADB", QStringLiteral("QMARIADB"), QStringLiteral("mariadb"));
}

// Runs setup statements on a connection of its own, apart from the adapters being measured. A
// failed open skips every statement, and the first failing statement is logged and skips the ones
// after it. The result is true if the open and each statement succeeded.
bool execAll(const ConnectionParams &p, const QStringList &statements)
{
    const QString name = QStringLiteral("bench-setup");
    bool ok = true;
    {
        // The inner block ends the life of the query and the database handle before
        // removeDatabase(). Qt warns that the connection is still in use if a handle to it is
        // alive at that point.
        QSqlDatabase db = QSqlDatabase::addDatabase(p.driver, name);
        if (p.driver != QLatin1String("QSQLITE")) {
            db.setHostName(p.host);
            db.setPort(p.port);
            db.setUserName(p.username);
            db.setPassword(p.password);
        }
        db.setDatabaseName(p.database);
        ok = db.open();
        QSqlQuery q(db);
        for (const QString &s : statements) {
            if (ok && !q.exec(s)) {
                qWarning().noquote() << s.left(80) << q.lastError().text();
                ok = false;
            }
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// psql printing the rows unaligned and without headers to /dev/null.
// `p` gives the role and the database, `host` and `port` the way there.
double psqlMs(const ConnectionParams &p, const QString &host, int port, const QString &sql)
{
    // The password travels in the environment, as psql has no option for it and would otherwise
    // prompt. -X keeps a personal psqlrc from changing the output or the time.
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("PGPASSWORD"), p.password);
    return peerMs(QStringLiteral("psql"), {"-X", "-q", "-A", "-t", "-o", "/dev/null", "-h", host, "-p",
                                           QString::number(port), "-U", p.username, "-d", p.database, "-c", sql},
                  e);
}

// CPU time of the child processes waited for so far (user and system), in
// milliseconds: a peer's own cost, which the load of the machine moves less
// than its wall time.
double childrenCpuMs()
{
    // RUSAGE_CHILDREN counts children that have ended and been waited for, and it keeps growing,
    // so callers take the difference around one peer run. With 1 s 250000 us of user and 0 s 50000
    // us of system time the sum is 1000 + 300 = 1300 ms.
    rusage usage {};
    getrusage(RUSAGE_CHILDREN, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// The machine's load over the last minute, as /proc/loadavg gives it.
QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    // The line starts with the one-minute average, so "0.42 0.38 0.30 1/512 1234" gives "0.42".
    return QString::fromLatin1(file.readLine()).section(QLatin1Char(' '), 0, 0);
}

// Shared by our runs and by the sqlite3, psql and mariadb clients, so both sides read the same
// five columns. The tunnel benchmark appends a LIMIT to it, so it must not end in a semicolon.
const QString kSelect = QStringLiteral("SELECT i, big, d, t, ts FROM vorla_bench_rows");
// Ten times the rows of the benchmark table, made by recursion without a table, to keep SQLite
// busy when the cancel arrives.
const QString kSqliteSource = QStringLiteral(
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000000) SELECT i FROM n");
const QString kPgSource = QStringLiteral("SELECT generate_series(1, 5000000) AS i");
// The same rows with some work for the server on each: the cancel trials
// press Stop 60 to 117 ms into the run, and the bare series reaches the
// executor's ceiling of rows within about 110 ms.
const QString kPgCancelSource = QStringLiteral("SELECT i, md5(i::text) AS h FROM generate_series(1, 5000000) AS i");

} // namespace

// Qt Test runs initTestCase() first, then the private slots in the order of their declaration,
// then cleanupTestCase(). They share one executor, whose row limit and row reader stay as the last
// caller left them, so a benchmark that depends on the limit sets it before its runs.
class BenchQuery : public QObject
{
    Q_OBJECT

private:
    // The executor is built on the other two objects. Members are destroyed in reverse order of
    // declaration, so with this order the executor goes first and the log last.
    std::unique_ptr<LogManager> m_log;
    std::unique_ptr<Adapters> m_adapters;
    std::unique_ptr<QueryExecutor> m_ex;
    ConnectionParams m_sqlite;
    // True once the server was announced by the environment, the table was filled and the adapter
    // opened. The benchmarks of a server whose flag is false are skipped.
    bool m_pg = false;
    bool m_mariadb = false;

    // Brings the memory of a tab's result back before the next measurement. Closing the tab may
    // leave work to deleteLater() and to the pool: the first is carried out at once instead of at
    // the next turn of an event loop, the second is waited for. Without these steps an old result
    // could still be in memory, or being freed, while the next run is timed.
    void releaseTab(int tab)
    {
        m_ex->closeTab(tab);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WorkPool::instance()->waitForDone();
    }

    // The worker's share of a run, from the log entry it leaves: until the
    // first row, and the reading of the rows.
    QPair<double, double> lastSplit() const
    {
        // Reads the newest entry, so it has to be called right after the run, before anything else
        // is logged. A missing key reads as 0.
        const QVariantMap detail = m_log->entries().last().toMap().value(QStringLiteral("detail")).toMap();
        return {detail.value(QStringLiteral("execMs")).toDouble(), detail.value(QStringLiteral("fetchMs")).toDouble()};
    }

    // Our run and the peer's, taken in turns so that a change of load falls
    // on both; a target of 0 reports the ratio only.
    void endToEnd(const QString &label, const QString &connection, const std::function<double()> &peerRun,
                  const QString &peerName, double target)
    {
        // Later checks expect all 500,000 rows, and an earlier benchmark may have left a limit of
        // 1000 on the shared executor.
        m_ex->setRowLimit(0);
        QList<double> times;
        QList<double> peer;
        QList<double> exec;
        QList<double> fetch;
        QList<double> cpu;
        QList<double> peerCpu;
        for (int i = 0; i < 5; ++i) {
            // The peer has ended by the time peerRun() returns, so the growth of the children's
            // CPU time is this one run's cost.
            const double childrenBefore = childrenCpuMs();
            peer << peerRun();
            peerCpu << childrenCpuMs() - childrenBefore;
            QVERIFY2(peer.last() > 0, "the peer failed");
            const double cpuBefore = processCpuMs();
            const Timed t = runOnce(*m_ex, 100 + i, connection, kSelect);
            cpu << processCpuMs() - cpuBefore;
            QVERIFY(t.success);
            QCOMPARE(t.rows, kRows);
            times << t.ms;
            exec << lastSplit().first;
            fetch << lastSplit().second;
            // Each run gets a tab of its own, 100 to 104, closed before the next one, so that the
            // timed runs do not have to replace or sit beside an earlier result.
            releaseTab(100 + i);
        }
        // Medians are taken per side and then divided. With 660 ms against 600 ms the ratio is
        // 1.10, which meets a target of 1.2.
        const double ours = median(times);
        const double theirs = median(peer);
        const QString goal = target > 0
            ? QStringLiteral(" (target <= %1: %2)").arg(target).arg(verdict(ours / theirs <= target))
            : QString();
        qInfo().noquote() << QStringLiteral("%1: execute() to executionFinished, %2 rows x 5, median of 5: %3 ms "
                                            "(worker: %4 ms to the first row, %5 ms reading rows); %6: %7 ms; "
                                            "ratio %8%9; load average %10")
                                 .arg(label).arg(kRows).arg(ours, 0, 'f', 1).arg(median(exec), 0, 'f', 0)
                                 .arg(median(fetch), 0, 'f', 0).arg(peerName).arg(theirs, 0, 'f', 1)
                                 .arg(ours / theirs, 0, 'f', 2).arg(goal).arg(loadAverage());
        // The client's own work without the server's: every thread of ours
        // against the peer process, medians of the same runs.
        qInfo().noquote() << QStringLiteral("%1: CPU time of the run %2 ms, of %3 %4 ms, ratio %5")
                                 .arg(label).arg(median(cpu), 0, 'f', 1).arg(peerName).arg(median(peerCpu), 0, 'f', 1)
                                 .arg(median(cpu) / median(peerCpu), 0, 'f', 2);
    }

    // The CSV export of a tab's rows, per cell.
    double csvBytesPerCell(int tab)
    {
        // Needs the tab still open, as it exports the tab's own model. The size includes
        // separators and line ends. If the export fails the result is NaN, every comparison with
        // it is false, and the target in memory() is reported as MISSED.
        const QString path = g_root + QStringLiteral("/memory.csv");
        if (!m_ex->tabResultModel(tab)->exportCsv(QUrl::fromLocalFile(path)))
            return qQNaN();
        const double bytes = double(QFileInfo(path).size());
        QFile::remove(path);
        return bytes / kCells;
    }

    // Compares two baselines with the state during, after and past the run. The order matters:
    // warm up, settle the heap, take the baselines, reset the peak, run, read the peak and the
    // heap, and then export the CSV, since the export allocates memory itself and could raise the
    // peak.
    void memory(const QString &label, const QString &connection, bool withTarget)
    {
        m_ex->setRowLimit(0);
        // Warm the driver and the clone path once.
        QVERIFY(runOnce(*m_ex, -1, connection, QStringLiteral("SELECT 1")).success);
        releaseTab(200);
        const size_t heapBefore = heapInUse();
        const qint64 rssBefore = statusKb("VmRSS:");
        resetPeakRss();
        const Timed t = runOnce(*m_ex, 200, connection, kSelect);
        QVERIFY(t.success);
        const qint64 peak = statusKb("VmHWM:");
        // Growth of the peak over the resident size before the run, from kB to bytes per cell:
        // 100,000 kB more is 102,400,000 bytes over 2,500,000 cells, or about 41 bytes.
        const double perCell = (peak - rssBefore) * 1024.0 / kCells;
        // What the result holds once the run is over (a driver's buffer is
        // gone by then).
        const double heldPerCell = (double(heapInUse()) - double(heapBefore)) / kCells;
        const double csvPerCell = csvBytesPerCell(200);
        releaseTab(200);
        const size_t heapAfter = heapInUse();
        // A ratio of 1 means that closing the tab returned everything. The target allows 10 %
        // either way: 20 MiB before and 21.5 MiB after is 1.075 and passes, 23 MiB is 1.15 and
        // does not.
        const double heapRatio = double(heapAfter) / double(heapBefore);
        QString line = QStringLiteral("%1: peak RSS during the run %2 MiB above %3 MiB before: %4 bytes per cell")
                           .arg(label).arg((peak - rssBefore) / 1024.0, 0, 'f', 1).arg(rssBefore / 1024.0, 0, 'f', 1)
                           .arg(perCell, 0, 'f', 1);
        // The rows held against the same rows as CSV, the size they have as
        // text.
        line += QStringLiteral(", %1 times the %2 bytes per cell of their CSV").arg(perCell / csvPerCell, 0, 'f', 2)
                    .arg(csvPerCell, 0, 'f', 1);
        if (withTarget)
            line += QStringLiteral(" (target <= 2.5: %1)").arg(verdict(perCell <= 2.5 * csvPerCell));
        line += QStringLiteral("; the rows hold %1 bytes per cell after the run").arg(heldPerCell, 0, 'f', 1);
        line += QStringLiteral("; heap in use after closeTab %1 MiB vs %2 MiB before (%3 %, target within 10 %: %4)")
                    .arg(heapAfter / 1048576.0, 0, 'f', 1).arg(heapBefore / 1048576.0, 0, 'f', 1)
                    .arg((heapRatio - 1) * 100, 0, 'f', 1).arg(verdict(qAbs(heapRatio - 1) <= 0.10));
        qInfo().noquote() << line;
    }

    // Starts a long query, cancels it from a timer and measures until the finish signal. The
    // source has to run longer than the latest cancel, otherwise the trial measures no cancel at
    // all.
    void cancelLatency(const QString &label, const QString &connection, const QString &source)
    {
        m_ex->setRowLimit(0);
        QList<double> latencies;
        for (int i = 0; i < 20; ++i) {
            QEventLoop loop;
            QElapsedTimer sinceCancel;
            bool cancelledOk = false;
            QMetaObject::Connection c = QObject::connect(
                m_ex.get(), &QueryExecutor::executionFinished, &loop, [&](bool ok, qlonglong, int, int) {
                    latencies << sinceCancel.nsecsElapsed() / 1e6;
                    // A cancelled run reports failure. Success means that the query reached its
                    // end before the cancel took effect, and the check after the loop rejects the
                    // trial.
                    cancelledOk = !ok;
                    loop.quit();
                });
            m_ex->execute(-1, connection, source);
            // The delay grows by 3 ms per trial, from 60 ms to 60 + 19 * 3 = 117 ms, so the
            // cancels fall on different moments of the run. The clock starts just before cancel(),
            // so the time of the call itself counts.
            QTimer::singleShot(60 + i * 3, m_ex.get(), [&] {
                sinceCancel.start();
                m_ex->cancel();
            });
            loop.exec();
            QObject::disconnect(c);
            QVERIFY2(cancelledOk, "the run ended before the cancel");
        }
        const double med = median(latencies);
        const double max = *std::max_element(latencies.cbegin(), latencies.cend());
        qInfo().noquote() << QStringLiteral("%1: cancel() to executionFinished over 20 trials: median %2 ms "
                                            "(target < 50: %3), max %4 ms (target < 200: %5)")
                                 .arg(label).arg(med, 0, 'f', 1).arg(verdict(med < 50)).arg(max, 0, 'f', 1)
                                 .arg(verdict(max < 200));
    }

    // 500,000 rows of the five result types as PostgreSQL delivers them.
    static QueryResult modelRows()
    {
        QueryResult r;
        r.success = true;
        r.columns = QStringList{"i", "num", "d", "t", "ts"};
        // A fixed seed gives the same rows in every run, so sort and filter times can be compared
        // between runs.
        QRandomGenerator rng(42);
        const QDateTime base(QDate(2024, 1, 1), QTime(0, 0));
        r.rows.reserve(kRows);
        for (int i = 0; i < kRows; ++i) {
            // One row in 100 begins with "hit", which makes 5,000 of them for filterModel() to
            // look for.
            const bool hit = i % 100 == 0;
            // Column 1 holds numbers as text and column 3 plain text, the two columns that
            // sortModel() sorts. A random 1234 is padded to seven digits, as in "row-0001234". The
            // cast keeps the product of the row number and 1500 in 64 bits, should the row count
            // grow past the 32-bit range.
            r.rows << QVariantList{i, QString::number(rng.bounded(1000000) / 7.0, 'f', 3), i * 0.5,
                                   QStringLiteral("%1-%2").arg(hit ? "hit" : "row").arg(rng.bounded(10000000), 7, 10, QLatin1Char('0')),
                                   base.addMSecs(qint64(i) * 1500)};
        }
        return r;
    }

private slots:
    void initTestCase()
    {
        m_log = std::make_unique<LogManager>();
        m_adapters = std::make_unique<Adapters>();
        m_ex = std::make_unique<QueryExecutor>(m_adapters.get(), m_log.get());

        // SQLite needs no server, so its table is a hard requirement here, while the two servers
        // are optional.
        m_sqlite.name = QStringLiteral("sqlite");
        m_sqlite.driver = QStringLiteral("QSQLITE");
        m_sqlite.database = g_root + QStringLiteral("/rows.db");
        QVERIFY(execAll(m_sqlite, {
            "CREATE TABLE vorla_bench_rows (i INTEGER, big INTEGER, d REAL, t TEXT, ts TEXT)",
            "INSERT INTO vorla_bench_rows WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500000) "
            "SELECT i, i * 1000003, i * 0.5, printf('name-%07d', i), datetime(1704067200 + i, 'unixepoch') FROM n"}));
        QVERIFY(m_adapters->open(m_sqlite));

        if (qgetenv("VORLA_TEST_PG_OK") == "1") {
            // The cast to bigint is needed: the last value of big is 500000 * 1000003 =
            // 500,001,500,000, and PostgreSQL fails with an error when a 32-bit integer overflows.
            // The float8 cast makes d a double instead of a numeric.
            m_pg = execAll(pgParams(), {
                "DROP TABLE IF EXISTS vorla_bench_rows",
                "CREATE TABLE vorla_bench_rows AS SELECT i, i::bigint * 1000003 AS big, i * 0.5::float8 AS d, "
                "'name-' || lpad(i::text, 7, '0') AS t, timestamp '2024-01-01' + i * interval '1 second' AS ts "
                "FROM generate_series(1, 500000) i"}) && m_adapters->open(pgParams());
        }
        if (qgetenv("VORLA_TEST_MARIADB_OK") == "1") {
            // The rows come from MariaDB's Sequence engine, which serves seq_1_to_500000 without a
            // stored table. Writing 0.5e0 makes d a DOUBLE, where 0.5 would make it a DECIMAL.
            m_mariadb = execAll(mariadbParams(), {
                "DROP TABLE IF EXISTS vorla_bench_rows",
                "CREATE TABLE vorla_bench_rows AS SELECT seq AS i, seq * 1000003 AS big, seq * 0.5e0 AS d, "
                "CONCAT('name-', LPAD(seq, 7, '0')) AS t, TIMESTAMP'2024-01-01 00:00:00' + INTERVAL seq SECOND AS ts "
                "FROM seq_1_to_500000"}) && m_adapters->open(mariadbParams());
        }
        if (!m_pg || !m_mariadb)
            qWarning("PostgreSQL or MariaDB is not available: source build/test-services/env first");
    }

    void cleanupTestCase()
    {
        // The executor holds a pointer to the adapters, so it goes first. The tables are dropped
        // afterwards over execAll()'s own connection; the SQLite file disappears with the run's
        // folder.
        m_ex.reset();
        m_adapters.reset();
        if (m_pg)
            execAll(pgParams(), {"DROP TABLE IF EXISTS vorla_bench_rows"});
        if (m_mariadb)
            execAll(mariadbParams(), {"DROP TABLE IF EXISTS vorla_bench_rows"});
    }

    void endToEndSqlite()
    {
        endToEnd(QStringLiteral("SQLite"), m_sqlite.name,
                 [this] { return peerMs(QStringLiteral("sqlite3"), {m_sqlite.database, kSelect}); },
                 QStringLiteral("sqlite3 client"), 1.2);
    }

    void endToEndPostgres()
    {
        if (!m_pg)
            QSKIP("no PostgreSQL");
        const ConnectionParams p = pgParams();
        const auto psql = [&] { return psqlMs(p, p.host, p.port, kSelect); };
        endToEnd(QStringLiteral("PostgreSQL (rows read on libpq)"), p.name, psql, QStringLiteral("psql -At"), 1.3);
        // The same rows through Qt's own driver, for the record.
        m_ex->setQtSqlRows(true);
        endToEnd(QStringLiteral("PostgreSQL (rows read through Qt SQL)"), p.name, psql, QStringLiteral("psql -At"),
                 1.3);
        // The executor is shared, so the later PostgreSQL benchmarks would otherwise run through
        // Qt's driver too.
        m_ex->setQtSqlRows(false);
    }

    // MariaDB's rows stream on Connector/C as the server sends them.
    void endToEndMariadb()
    {
        if (!m_mariadb)
            QSKIP("no MariaDB");
        const ConnectionParams p = mariadbParams();
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        // The client reads the password from this variable, which keeps it out of the argument
        // list and avoids a prompt.
        e.insert(QStringLiteral("MYSQL_PWD"), p.password);
        endToEnd(QStringLiteral("MariaDB"), p.name, [&] {
            return peerMs(QStringLiteral("mariadb"),
                          {"--batch", "--skip-column-names", "-h", p.host, "-P", QString::number(p.port), "-u",
                           p.username, "-D", p.database, "-e", kSelect},
                          e);
        }, QStringLiteral("mariadb client"), 1.3);
    }

    // What a read-only profile costs a run: the one session statement on
    // the worker's clone. Runs with and without it alternate, so that a
    // change of load falls on both.
    void readOnlyRunCost()
    {
        if (!m_pg)
            QSKIP("no PostgreSQL");
        m_ex->setRowLimit(1000);
        // One run outside the measurement, so that the cost of first use does not land on the
        // first of the alternating runs.
        QVERIFY(runOnce(*m_ex, -1, QStringLiteral("pg"), QStringLiteral("SELECT 1")).success);
        QList<double> plain;
        QList<double> held;
        for (int i = 0; i < 100; ++i) {
            for (const bool readOnly : {false, true}) {
                const Timed t = runOnce(*m_ex, -1, QStringLiteral("pg"), QStringLiteral("SELECT 1"), readOnly);
                QVERIFY(t.success);
                (readOnly ? held : plain) << t.ms;
            }
        }
        // The statement alone, on an open session: one round trip.
        DatabaseAdapter *adapter = m_adapters->adapter(QStringLiteral("pg"));
        const QString statement = DatabaseAdapter::readOnlySessionStatement(QStringLiteral("QPSQL"));
        QList<double> alone;
        for (int i = 0; i < 100; ++i) {
            QElapsedTimer t;
            t.start();
            QVERIFY(adapter->execute(statement).success);
            alone << t.nsecsElapsed() / 1e6;
        }
        // The statement changed the session that the adapter keeps open for the rest of the
        // program, so it is set back to read-write here.
        QVERIFY(adapter->execute(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ WRITE")).success);
        const double without = median(plain);
        const double with = median(held);
        qInfo().noquote() << QStringLiteral("PostgreSQL, SELECT 1, median of 100 runs: %1 ms without a read-only "
                                            "profile, %2 ms with it (%3 ms more, ratio %4); the session statement "
                                            "alone on an open session: median %5 ms")
                                 .arg(without, 0, 'f', 2).arg(with, 0, 'f', 2).arg(with - without, 0, 'f', 2)
                                 .arg(with / without, 0, 'f', 2).arg(median(alone), 0, 'f', 3);
    }

    // 200,000 rows x 5 columns through the loopback sshd's tunnel against
    // the same rows direct, and psql through the same tunnel as the peer.
    void endToEndThroughTunnel()
    {
        if (!m_pg || qgetenv("VORLA_TEST_SSH_OK") != "1")
            QSKIP("no PostgreSQL or sshd");
        QFile known(env("VORLA_TEST_SSH_KNOWN_HOSTS"));
        QVERIFY(known.open(QIODevice::ReadOnly));
        // The server's key is recorded before the tunnel starts, so that the connection meets a
        // host that is already known.
        QVERIFY(appendKnownHost(QString::fromUtf8(known.readAll())));
        const ConnectionParams direct = pgParams();
        SshTunnel tunnel;
        QString error;
        const QVariantMap config{{"host", env("VORLA_TEST_SSH_HOST")}, {"port", env("VORLA_TEST_SSH_PORT").toInt()},
                                 {"username", env("VORLA_TEST_SSH_USER")}, {"keyPath", env("VORLA_TEST_SSH_KEY")}};
        const int localPort = tunnel.start(config, direct.host, direct.port, error);
        QVERIFY2(localPort > 0, qPrintable(error));
        // The same role and database as the direct connection, reached through the local end of
        // the tunnel. It needs a name of its own, because the name picks the adapter and, in the
        // loop below, the list a time goes to.
        ConnectionParams tunnelled = direct;
        tunnelled.name = QStringLiteral("pg-ssh");
        tunnelled.host = QStringLiteral("127.0.0.1");
        tunnelled.port = localPort;
        QVERIFY(m_adapters->open(tunnelled));

        const QString sql = kSelect + QStringLiteral(" LIMIT 200000");
        m_ex->setRowLimit(0);
        QList<double> near;
        QList<double> far;
        QList<double> peer;
        for (int i = 0; i < 5; ++i) {
            peer << psqlMs(direct, QStringLiteral("127.0.0.1"), localPort, sql);
            QVERIFY2(peer.last() > 0, "psql failed");
            for (const QString &connection : {direct.name, tunnelled.name}) {
                const Timed t = runOnce(*m_ex, 300 + i, connection, sql);
                QVERIFY(t.success);
                QCOMPARE(t.rows, 200000);
                (connection == direct.name ? near : far) << t.ms;
                releaseTab(300 + i);
            }
        }
        // Two different questions: what the tunnel adds to our own run, and how we compare with
        // psql when both go through it. With medians of 200 ms direct, 280 ms tunnelled and 250 ms
        // for psql, the ratios are 1.40 and 1.12, and both targets are met.
        const double ratio = median(far) / median(near);
        const double peerRatio = median(far) / median(peer);
        qInfo().noquote() << QStringLiteral("PostgreSQL, 200000 rows x 5 columns, median of 5: %1 ms direct, %2 ms "
                                            "through the SSH tunnel (overhead ratio %3, target <= 1.5: %4); psql -At "
                                            "through the same tunnel %5 ms: ratio %6 (target <= 1.3: %7); load "
                                            "average %8")
                                 .arg(median(near), 0, 'f', 0).arg(median(far), 0, 'f', 0).arg(ratio, 0, 'f', 2)
                                 .arg(verdict(ratio <= 1.5)).arg(median(peer), 0, 'f', 0).arg(peerRatio, 0, 'f', 2)
                                 .arg(verdict(peerRatio <= 1.3)).arg(loadAverage());
    }

    void memoryPerCell()
    {
        memory(QStringLiteral("SQLite"), m_sqlite.name, true);
        if (m_pg)
            memory(QStringLiteral("PostgreSQL"), pgParams().name, true);
        if (m_mariadb)
            memory(QStringLiteral("MariaDB"), mariadbParams().name, true);
    }

    void sortModel()
    {
        ResultModel model;
        model.setResult(modelRows());
        for (int column : {1, 3}) {
            for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
                QList<double> times;
                for (int i = 0; i < 5; ++i) {
                    // Undone outside the timed part, so every trial sorts from the unsorted state
                    // and not from rows that are already in order.
                    model.clearSort();
                    QElapsedTimer t;
                    t.start();
                    model.sort(column, order);
                    times << t.nsecsElapsed() / 1e6;
                }
                const double ms = median(times);
                qInfo().noquote() << QStringLiteral("sort of %1 rows, %2 column, %3: median %4 ms (target < 1000: %5)")
                                         .arg(kRows).arg(column == 1 ? "numeric-text" : "text")
                                         .arg(order == Qt::AscendingOrder ? "ascending" : "descending")
                                         .arg(ms, 0, 'f', 1).arg(verdict(ms < 1000));
            }
        }
    }

    void filterModel()
    {
        ResultModel model;
        model.setResult(modelRows());
        // No generated value contains "zzzz", so the search finds no early match in any row.
        // "HIT-" is in another case than the "hit-" of the data; the number of rows in view is
        // printed with the time.
        for (const QString &term : {QStringLiteral("zzzz"), QStringLiteral("HIT-")}) {
            QList<double> times;
            int count = 0;
            for (int i = 0; i < 5; ++i) {
                // Clearing the filter first, outside the timed part, makes the next call a real
                // change over all rows instead of a repeat of the same term.
                model.setFilterText(QString());
                QElapsedTimer t;
                t.start();
                model.setFilterText(term);
                times << t.nsecsElapsed() / 1e6;
                count = model.count();
            }
            const double ms = median(times);
            qInfo().noquote() << QStringLiteral("filter of %1 x 5 by \"%2\" (%3 rows in view): median %4 ms "
                                                "(target < 500: %5)")
                                     .arg(kRows).arg(term).arg(count).arg(ms, 0, 'f', 1).arg(verdict(ms < 500));
        }
    }

    void guiThreadTime()
    {
        // The longest stretch in which the GUI thread did not get to a 1 ms
        // timer during a run: the finish handler (and model reset).
        for (const QString &connection : {m_sqlite.name, QStringLiteral("pg")}) {
            if (connection == QLatin1String("pg") && !m_pg)
                continue;
            m_ex->setRowLimit(0);
            // Fills tab 300, so that the measured execute() below also has to deal with a result
            // of 500,000 rows already in the tab.
            QVERIFY(runOnce(*m_ex, 300, connection, kSelect).success);
            // execute() on a tab that holds 500,000 rows.
            QElapsedTimer gap;
            double longest = 0;
            QTimer ticker;
            ticker.setInterval(1);
            QObject::connect(&ticker, &QTimer::timeout, [&] {
                // Each tick measures the time since the one before. Ticks come about 1 ms apart
                // while the thread is free; if something holds it for 30 ms, the next tick sees
                // about 30 ms and keeps it as the longest.
                longest = qMax(longest, gap.nsecsElapsed() / 1e6);
                gap.restart();
            });
            QEventLoop loop;
            QObject::connect(m_ex.get(), &QueryExecutor::executionFinished, &loop, &QEventLoop::quit);
            QElapsedTimer call;
            call.start();
            m_ex->execute(300, connection, kSelect);
            const double executeMs = call.nsecsElapsed() / 1e6;
            // Started after execute() has returned, so the time of that call is reported on its
            // own and not counted as a stall.
            gap.start();
            ticker.start();
            loop.exec();
            // A stall is noticed at the next tick, and the finish handler runs at the very end,
            // when the first loop is about to quit. Another 20 ms of event loop lets that tick
            // arrive; without it the longest stall could go unseen.
            QTimer::singleShot(20, &loop, &QEventLoop::quit);
            loop.exec();
            ticker.stop();
            releaseTab(300);
            qInfo().noquote() << QStringLiteral("%1: execute() on a tab holding %2 rows took %3 ms (target < 50: %4); "
                                                "longest GUI-thread stall during the run (the finish handler) "
                                                "%5 ms (target < 50: %6)")
                                     .arg(connection).arg(kRows).arg(executeMs, 0, 'f', 1).arg(verdict(executeMs < 50))
                                     .arg(longest, 0, 'f', 1).arg(verdict(longest < 50));
        }
    }

    void cancelLatencySqlite() { cancelLatency(QStringLiteral("SQLite, 5 M-row recursive CTE"), m_sqlite.name, kSqliteSource); }

    void cancelLatencyPostgres()
    {
        if (!m_pg)
            QSKIP("no PostgreSQL");
        cancelLatency(QStringLiteral("PostgreSQL, generate_series of 5 M rows with an md5 each"), QStringLiteral("pg"),
                      kPgCancelSource);
        // The second part measures how soon a run ends when the row limit cuts it off: 1,000 rows
        // are kept of a query that could deliver 5,000,000. The bare series is used here, as
        // nothing has to last long enough for a cancel.
        m_ex->setRowLimit(1000);
        QList<double> times;
        for (int i = 0; i < 5; ++i) {
            const Timed t = runOnce(*m_ex, -1, QStringLiteral("pg"), kPgSource);
            QVERIFY(t.success && t.rows == 1000);
            times << t.ms;
        }
        const double ms = median(times);
        qInfo().noquote() << QStringLiteral("PostgreSQL, row limit 1000 over 5 M rows: whole run %1 ms, median of 5 "
                                            "(target < 200 after the cap: %2)")
                                 .arg(ms, 0, 'f', 1).arg(verdict(ms < 200));
    }
};

int main(int argc, char **argv)
{
    // The process id keeps two runs at the same time out of each other's folder. applicationPid()
    // is static, so it works before the application object exists.
    g_root = QStringLiteral(VORLA_BUILD_DIR "/bench-query-%1").arg(QCoreApplication::applicationPid());
    QDir().mkpath(g_root);
    const QByteArray root = g_root.toLocal8Bit();
    // Set before the application object and anything that looks up a standard path, so that
    // settings and data go to the run's folder and not to the user's. psql and mariadb are started
    // with this environment too, so they do not pick up option files from the user's home.
    setenv("HOME", root.constData(), 1);
    setenv("XDG_DATA_HOME", (root + "/data").constData(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/config").constData(), 1);
    // A fixed zone makes conversions to and from local time the same on every machine, including
    // the local timestamps of modelRows().
    setenv("TZ", "Europe/Berlin", 1);
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("vorla"));
    QCoreApplication::setApplicationName(QStringLiteral("vorla"));
    int rc = 0;
    {
        // The inner block destroys the test object, and the log it still owns, before the folder
        // is removed.
        BenchQuery bench;
        rc = QTest::qExec(&bench, argc, argv);
    }
    QDir(g_root).removeRecursively();
    return rc;
}

#include "bench_query.moc"
