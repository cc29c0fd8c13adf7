// Result export benchmarks over 500,000 rows x 10 columns, each beside a peer
// measured in the same run: CSV against the sqlite3 shell, XLSX against
// Python's xlsxwriter (default and constant_memory), and the full-result
// export of a 600,000-row query against the shell running it to a file.
// Times are medians of 5; memory is the peak resident growth of the export.
//
//   build/bench/query/bench_exports              all of them
//   build/bench/query/bench_exports xlsx         one of them
#include "adapterprovider.h"
#include "benchsupport.h"
#include "queryexecutor.h"
#include "qtsqladapter.h"
#include "resultmodel.h"
#include "workpool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Both the table and the model hold this many rows. The report texts and the LIMIT in fullExport
// spell out 500,000 on their own, so a change here has to be made there too.
constexpr int kRows = 500000;
// Every path that file() and url() build starts here. main passes its address to runBench, and it
// has to be filled before initTestCase opens the database.
QString g_root;

QString verdict(bool met)
{
    return met ? QStringLiteral("met") : QStringLiteral("MISSED");
}

QString num(double v, int decimals = 1)
{
    return QString::number(v, 'f', decimals);
}

// Gives a QueryExecutor one open connection without the program's own connection handling: the
// name asked for is ignored and the same adapter comes back each time. It owns the adapter, so it
// must outlive an executor that was given its address.
class OneAdapter : public AdapterProvider
{
public:
    ~OneAdapter() override { delete m_adapter; }
    // Called once per instance, before the executor asks for an adapter; until then adapter()
    // returns null. The adapter is kept even when opening fails, and the destructor deletes it.
    bool open(const ConnectionParams &p)
    {
        m_adapter = new QtSqlAdapter;
        return m_adapter->open(p);
    }
    DatabaseAdapter *adapter(const QString &) override { return m_adapter; }
    void invalidateSchema(const QString &) override {}

private:
    QtSqlAdapter *m_adapter = nullptr;
};

struct Measured
{
    double ms = 0;      // median of the runs
    double cpuMs = 0;   // the GUI thread's CPU time, median
    double peakMb = 0;  // largest growth of the peak resident size over the start
};

// Calls `run` the given number of times and takes medians of the times but the maximum of the
// memory growth. A run that returns false only logs a warning; its figures still count.
template<typename F>
Measured measure(F &&run, int runs = 5)
{
    QList<double> times, cpu;
    Measured m;
    for (int i = 0; i < runs; ++i) {
        const double cpuStart = threadCpuMs();
        // The baseline is the resident size just before the run, so what the process already
        // holds, the filled model included, is not charged to the export.
        const qint64 before = statusKb("VmRSS:");
        resetPeakRss();
        // The wall clock starts after the /proc figures are read, so reading them is not timed.
        // The CPU figure was started earlier and does include that small cost.
        QElapsedTimer t;
        t.start();
        if (!run())
            qWarning("export failed");
        times << t.nsecsElapsed() / 1e6;
        cpu << threadCpuMs() - cpuStart;
        // Both figures are in kB: 200,000 before and a peak of 215,360 give 15 MB. Since the field
        // starts at 0, a run whose peak stays below its baseline cannot make it negative.
        m.peakMb = std::max(m.peakMb, (statusKb("VmHWM:") - before) / 1024.0);
    }
    m.ms = statsOf(times).median;
    m.cpuMs = statsOf(cpu).median;
    return m;
}

} // namespace

class BenchExports : public QObject
{
    Q_OBJECT

private:
    QString m_db;
    ResultModel m_model;

    QString file(const QString &name) const { return g_root + QLatin1Char('/') + name; }
    QUrl url(const QString &name) const { return QUrl::fromLocalFile(file(name)); }

    // Bytes over 1024 x 1024, the same unit as the memory growth, so that xlsx() can divide one by
    // the other.
    static double fileMb(const QString &path) { return QFileInfo(path).size() / 1048576.0; }

    // Wall time of the sqlite3 shell writing `sql` as CSV into `out`.
    double sqliteCsvMs(const QString &sql, const QString &out) const
    {
        QList<double> times;
        for (int i = 0; i < 5; ++i) {
            QProcess p;
            // The shell writes straight into the file; its output does not pass through a pipe and
            // this process, which would add our reading to its time.
            p.setStandardOutputFile(out);
            QElapsedTimer t;
            t.start();
            // Starting the process falls inside the measured time, as the timer is already
            // running.
            p.start(QStringLiteral("sqlite3"), {QStringLiteral("-csv"), QStringLiteral("-header"), m_db, sql});
            // A shell that cannot start, runs over ten minutes or exits with an error ends the
            // series at once with -1.
            if (!p.waitForFinished(600000) || p.exitCode() != 0)
                return -1;
            times << t.nsecsElapsed() / 1e6;
        }
        return statsOf(times).median;
    }

private slots:
    // Builds the data once for all benchmarks: each generated row goes into the SQLite table,
    // which the peers read, and into the model, which our exports read, so both sides write the
    // same values.
    void initTestCase()
    {
        m_db = file(QStringLiteral("exports.db"));
        // A database left by an earlier run would make CREATE TABLE fail.
        QFile::remove(m_db);
        QueryResult r;
        r.success = true;
        r.columns = QStringList{"id", "big", "amount", "code", "note", "stamp", "day", "flag", "category", "score"};
        r.rows.reserve(kRows);
        {
            // The inner block destroys the query and the database handle before removeDatabase
            // below; Qt warns and leaves the queries unusable if a connection is removed while
            // still in use.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
            db.setDatabaseName(m_db);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE t (id INTEGER, big INTEGER, amount REAL, code TEXT, note TEXT, "
                                          "stamp TEXT, day TEXT, flag INTEGER, category TEXT, score REAL)")));
            // One transaction around all the inserts. Without it SQLite would commit, and sync to
            // disk, once per row.
            db.transaction();
            QVERIFY(q.prepare(QStringLiteral("INSERT INTO t VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")));
            const QDateTime start(QDate(2024, 1, 1), QTime(0, 0));
            for (int i = 0; i < kRows; ++i) {
                // 5 % NULLs, spread over the columns.
                auto maybe = [i](int column, const QVariant &v) {
                    // Column c is NULL in the rows where i % 20 equals c: for column 1, row 1
                    // gives 7 + 13 = 20, and rows 21 and 41 follow. The id has no NULLs. The NULL
                    // keeps the value's type, which the binding below looks at.
                    return (i * 7 + column * 13) % 20 == 0 ? QVariant(v.metaType()) : v;
                };
                // The order must match the column list and the INSERT, since binding goes by
                // position. `big` starts at 2^53 + 1, past the range in which a double holds every
                // integer, so an export that went through double would change digits.
                const QVariantList row{
                    i,
                    maybe(1, qlonglong(i) * 1000003LL + 9007199254740993LL),
                    maybe(2, i * 0.37 - 1000.5),
                    maybe(3, QStringLiteral("C-%1").arg(i, 10, 10, QLatin1Char('0'))),
                    maybe(4, QStringLiteral("a note of forty characters, number %1").arg(i % 100000, 5, 10, QLatin1Char('0'))),
                    maybe(5, start.addSecs(i * 37LL)),
                    maybe(6, start.date().addDays(i % 3650)),
                    maybe(7, i % 3 == 0),
                    maybe(8, QStringLiteral("category %1").arg(i % 50)),
                    maybe(9, (i % 1000) / 8.0),
                };
                // The table gets dates as the text the model displays and bools as 1 or 0, so the
                // shell prints plain stored values. A NULL is rebound with the type of that stored
                // form.
                for (const QVariant &v : row) {
                    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
                        q.addBindValue(v.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(ResultModel::displayText(v)));
                    else if (v.typeId() == QMetaType::Bool)
                        q.addBindValue(v.isNull() ? QVariant(QMetaType::fromType<int>()) : QVariant(v.toBool() ? 1 : 0));
                    else
                        q.addBindValue(v);
                }
                QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
                // The model keeps the original typed values, not the converted ones bound above.
                r.rows.append(row);
            }
            db.commit();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fill"));
        m_model.setResult(r);
    }

    void csv()
    {
        const Measured ours = measure([this] { return m_model.exportCsv(url("ours.csv")); });
        const double peer = sqliteCsvMs(QStringLiteral("SELECT * FROM t"), file("peer.csv"));
        const double ratio = ours.ms / peer;
        // Placeholders go by argument number, not by place in the text: %9 near the front takes
        // the last argument, the CPU time.
        qInfo().noquote() << QStringLiteral("CSV, 500,000 x 10: %1 ms (target < 3000: %2; CPU %9 ms), sqlite3 -csv %3 ms, ratio %4 "
                                            "(target <= 2: %5); peak RSS growth %6 MB (target < 20: %7), file %8 MB")
                                 .arg(num(ours.ms), verdict(ours.ms < 3000), num(peer), num(ratio, 2),
                                      verdict(ratio <= 2), num(ours.peakMb), verdict(ours.peakMb < 20),
                                      num(fileMb(file("ours.csv"))), num(ours.cpuMs));
    }

    void tsvAndSql()
    {
        // These two formats have no peer; the only target is that memory stays flat, taken as less
        // than 20 MB of growth.
        const Measured tsv = measure([this] { return m_model.exportTsv(url("ours.tsv")); });
        const Measured sql = measure([this] {
            return m_model.exportSql(url("ours.sql"), QStringLiteral("t"), QStringLiteral("QPSQL"));
        });
        qInfo().noquote() << QStringLiteral("TSV: %1 ms, peak RSS growth %2 MB (flat: %3); SQL: %4 ms, peak RSS growth "
                                            "%5 MB (flat: %6), file %7 MB")
                                 .arg(num(tsv.ms), num(tsv.peakMb), verdict(tsv.peakMb < 20), num(sql.ms),
                                      num(sql.peakMb), verdict(sql.peakMb < 20), num(fileMb(file("ours.sql"))));
    }

    void json()
    {
        // Three runs instead of five, and figures without a target: the document is built whole in
        // memory, so its growth follows the size of the result.
        const Measured json = measure([this] { return m_model.exportJson(url("ours.json")); }, 3);
        qInfo().noquote() << QStringLiteral("JSON (built whole): %1 ms, peak RSS growth %2 MB, file %3 MB")
                                 .arg(num(json.ms), num(json.peakMb), num(fileMb(file("ours.json"))));
    }

    void xlsx()
    {
        const Measured ours = measure([this] { return m_model.exportXlsx(url("ours.xlsx")); });
        const double size = fileMb(file("ours.xlsx"));
        // xlsxwriter writes the same values, read from the file beforehand
        // (dates and bools as the texts the grid shows, as ours does).
        const QString script = QStringLiteral(
            "import sqlite3, sys, time, xlsxwriter\n"
            "rows = sqlite3.connect(sys.argv[1]).execute('SELECT * FROM t').fetchall()\n"
            "def write(path, options):\n"
            "    start = time.perf_counter()\n"
            "    wb = xlsxwriter.Workbook(path, options)\n"
            "    ws = wb.add_worksheet()\n"
            "    for r, row in enumerate(rows):\n"
            "        for c, v in enumerate(row):\n"
            "            if v is not None:\n"
            "                ws.write(r, c, v)\n"
            "    wb.close()\n"
            "    return (time.perf_counter() - start) * 1000\n"
            "for options in ({}, {'constant_memory': True}):\n"
            "    print(write(sys.argv[2], options))\n");
        // With -c, sys.argv[1] is the database and sys.argv[2] the output path. Both modes write
        // to that path, the second replacing the first. The rows are fetched before the script's
        // clock starts, so reading SQLite is not in the peer's time.
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, m_db, file("peer.xlsx")});
        QVERIFY(p.waitForFinished(1800000));
        const QList<QByteArray> lines = p.readAllStandardOutput().trimmed().split('\n');
        // The script prints one time per mode. If it fails, for instance because xlsxwriter is not
        // installed, the count is not two and the test stops with Python's error text.
        QVERIFY2(lines.size() == 2, p.readAllStandardError().constData());
        const double defaultMode = lines.at(0).toDouble();
        const double constantMemory = lines.at(1).toDouble();
        const double ratio = ours.ms / defaultMode;
        // Memory growth as a multiple of the file written: 60 MB for a 20 MB file gives 3, within
        // the target of 4.
        const double factor = ours.peakMb / size;
        qInfo().noquote() << QStringLiteral("XLSX: %1 ms (target < 5000: %2; GUI-thread CPU %11 ms), xlsxwriter (one run each) default %3 ms, constant_memory "
                                            "%4 ms; ratio to default %5 (target <= 0.5: %6); peak RSS growth %7 MB = "
                                            "%8 x the %9 MB file (target <= 4: %10)")
                                 .arg(num(ours.ms), verdict(ours.ms < 5000), num(defaultMode), num(constantMemory),
                                      num(ratio, 2), verdict(ratio <= 0.5), num(ours.peakMb), num(factor, 2),
                                      num(size), verdict(factor <= 4))
                                 .arg(num(ours.cpuMs));
    }

    void fullExport()
    {
        // Declared before the executor, so that it is destroyed after it.
        OneAdapter adapters;
        ConnectionParams p;
        p.name = QStringLiteral("bench");
        p.driver = QStringLiteral("QSQLITE");
        p.database = m_db;
        QVERIFY(adapters.open(p));
        QueryExecutor executor(&adapters, nullptr);
        const QString sql = QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 600000) "
                                           "SELECT x, 'row ' || x AS label, x / 7.0 AS q FROM c");
        QSignalSpy finished(&executor, &QueryExecutor::executionFinished);
        // The query has to run to its end first: exportFull below is given only the tab id -1,
        // neither connection nor SQL, and so depends on this run under the same id.
        executor.execute(-1, p.name, sql);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 120000);

        QSignalSpy done(&executor, &QueryExecutor::exportFinished);
        QList<double> times, gui;
        // Pool work left over from the first run could still hold or free memory and blur the heap
        // baseline; the second wait, after the loop, does the same for the closing figure.
        WorkPool::instance()->waitForDone();
        const size_t heapBefore = heapInUse();
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer t;
            t.start();
            const double cpu = threadCpuMs();
            QVERIFY(executor.exportFull(-1, QStringLiteral("csv"), url("full.csv"), QString(), QString()));
            // The spy lives across the loop and its count adds up, so run i is over when it
            // reaches i + 1. Waiting runs the event loop, whose CPU time on this thread is part of
            // the GUI figure.
            QTRY_COMPARE_WITH_TIMEOUT(done.count(), i + 1, 120000);
            times << t.nsecsElapsed() / 1e6;
            gui << threadCpuMs() - cpu;
        }
        WorkPool::instance()->waitForDone();
        const size_t heapAfter = heapInUse();
        const double ours = statsOf(times).median;
        // The export stops at 500,000 of the 600,000 rows, so the shell gets the same limit and
        // both write equally many.
        const double peer = sqliteCsvMs(sql + QStringLiteral(" LIMIT 500000"), file("full-peer.csv"));
        const double ratio = ours / peer;
        const double guiMs = statsOf(gui).median;
        // Converted to double before subtracting, as size_t would wrap around when the heap
        // shrinks. 100 MB before and 95 MB after give -0.05, printed as -5 %, and its absolute
        // value is within the 0.10 allowed.
        const double heapChange = (double(heapAfter) - double(heapBefore)) / double(heapBefore);
        qInfo().noquote() << QStringLiteral("Full export, 600,000-row CTE to CSV (500,000 written): %1 ms, sqlite3 -csv "
                                            "%2 ms, ratio %3 (target <= 2.5: %4); GUI-thread CPU %5 ms (%6 1 s); heap "
                                            "in use %7 MB before, %8 MB after (%9 %, target within 10: %10)")
                                 .arg(num(ours), num(peer), num(ratio, 2), verdict(ratio <= 2.5), num(guiMs),
                                      guiMs > 1000 ? QStringLiteral("over") : QStringLiteral("under"),
                                      num(heapBefore / 1048576.0), num(heapAfter / 1048576.0), num(heapChange * 100),
                                      verdict(std::abs(heapChange) <= 0.10));
    }

    // QMYSQL buffers a whole result in the client library, so the rerun holds
    // it there and in the rows at once for a moment: the peak, recorded.
    void fullExportMariaDb()
    {
        const QString host = QString::fromLocal8Bit(qgetenv("VORLA_TEST_MARIADB_HOST"));
        if (host.isEmpty())
            QSKIP("no MariaDB test service (source build/test-services/env)");
        OneAdapter adapters;
        ConnectionParams p;
        p.name = QStringLiteral("maria");
        p.driver = QStringLiteral("QMARIADB");
        p.host = host;
        p.port = qgetenv("VORLA_TEST_MARIADB_PORT").toInt();
        p.username = QString::fromLocal8Bit(qgetenv("VORLA_TEST_MARIADB_USER"));
        p.password = QString::fromLocal8Bit(qgetenv("VORLA_TEST_MARIADB_PASSWORD"));
        p.database = QString::fromLocal8Bit(qgetenv("VORLA_TEST_MARIADB_DATABASE"));
        QVERIFY(adapters.open(p));
        QueryExecutor executor(&adapters, nullptr);
        // seq_1_to_600000 is a virtual table of MariaDB's Sequence engine, so the server needs no
        // prepared data.
        const QString sql = QStringLiteral("SELECT seq AS x, CONCAT('row ', seq) AS label, seq / 7 AS q FROM seq_1_to_600000");
        QSignalSpy finished(&executor, &QueryExecutor::executionFinished);
        executor.execute(-1, p.name, sql);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 120000);
        // The first run's work must be finished before the resident size is read, or its memory
        // would mix with the export's.
        WorkPool::instance()->waitForDone();
        QSignalSpy done(&executor, &QueryExecutor::exportFinished);
        // One run without a peer or a target. The same steps as in measure(), written out because
        // the export ends with a signal and not with the call's return.
        const qint64 before = statusKb("VmRSS:");
        resetPeakRss();
        QElapsedTimer t;
        t.start();
        QVERIFY(executor.exportFull(-1, QStringLiteral("csv"), url("maria.csv"), QString(), QString()));
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 300000);
        const double ms = t.nsecsElapsed() / 1e6;
        const double peakMb = (statusKb("VmHWM:") - before) / 1024.0;
        qInfo().noquote() << QStringLiteral("Full export on MariaDB, 600,000 rows (500,000 written): %1 ms, peak RSS "
                                            "growth %2 MB, file %3 MB")
                                 .arg(num(ms), num(peakMb), num(fileMb(file("maria.csv"))));
    }
};

int main(int argc, char **argv)
{
    // Set before Qt first reads the time zone. The fixture's stamps are local times that cross the
    // change to summer time in March, so their texts would differ between machines. The final 1
    // replaces a TZ already set, while the 0 below keeps a timeout chosen by the caller.
    setenv("TZ", "Europe/Berlin", 1);
    // The peers take minutes over 5 million cells.
    setenv("QTEST_FUNCTION_TIMEOUT", "3600000", 0);
    return runBench<BenchExports>(argc, argv, QStringLiteral(VORLA_BUILD_DIR), QStringLiteral("exports"), &g_root);
}

#include "bench_exports.moc"
