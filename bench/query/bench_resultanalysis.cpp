// Result analysis benchmarks over 500,000 rows x 10 columns (4 numeric, 3
// text, a 200-value and a 50-value category, 5 % NULLs) held in a
// ResultModel and, for the peers, in a SQLite file: profile and pivot against
// the sqlite3 shell computing the same figures, numericColumns, the checks,
// columnStats, snapshot, diffAgainst against the shell's EXCEPT in both
// directions, and the snapshot store with 100,000 rows. Medians of 5 on the
// GUI thread (wall time; the thread's CPU time beside it). Then each of them
// and the exports as the panes and the results bar run them, on the thread
// pool at 100,000 and 500,000 rows: the longest GUI-thread stall, the longest
// gap between ticks of a 16 ms frame timer on the GUI thread while it runs,
// and its time to the result, against the same work on a worker alone.
//
//   build/bench/query/bench_resultanalysis              all of them
//   build/bench/query/bench_resultanalysis pivot        one of them
#include "benchsupport.h"
#include "resultmodel.h"
#include "resultsnapshotmanager.h"
#include "resulttask.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtConcurrent>
#include <QtTest>

#include <functional>

namespace {

// Builds two related results from one row formula, keeps them both in models and in the SQLite
// tables t and u, and prints timings of the models' work with a verdict per target. initTestCase
// must run first, since the test functions read the models and the file it fills. A missed target
// is only printed as MISSED and fails no test; failures come from the QVERIFY calls around setup
// and capture. The blocking measurements go through median5 and shellMs, while offThread starts
// the same kinds of work asynchronously and watches the event loop meanwhile.
constexpr int kRows = 500000;
// Folder of the database, the exports and the store; main hands its address to runBench, and
// file() is of no use before it is set.
QString g_root;

QString verdict(bool met)
{
    return met ? QStringLiteral("met") : QStringLiteral("MISSED");
}

QString num(double v, int decimals = 1)
{
    return QString::number(v, 'f', decimals);
}

struct Timing
{
    double wall = 0;
    double cpu = 0;
};

// Runs work five times with no warm-up, so a slow first run counts but the median hides it: 90,
// 50, 51, 52, 50 gives 51. The wall and CPU medians are taken separately and may come from
// different runs.
template<typename F>
Timing median5(F &&work)
{
    QList<double> wall, cpu;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        const double c = threadCpuMs();
        work();
        cpu << threadCpuMs() - c;
        wall << t.nsecsElapsed() / 1e6;
    }
    return {statsOf(wall).median, statsOf(cpu).median};
}

// Row i is a pure function of i and changed, so both results and the SQL tables agree without
// being compared. Only amount depends on changed, which adds 1 to it. The id in column 0 is never
// NULL and so can serve as the diff's key.
QVariantList row(int i, bool changed)
{
    // Since 7 and 20 share no factor, column c is NULL exactly where i % 20 == c, one row in
    // twenty. For column 1 and i = 21: 147 + 13 = 160, a multiple of 20, so amount is NULL. The
    // NULL keeps the value's type instead of being an invalid QVariant.
    auto maybe = [i](int column, const QVariant &v) {
        return (i * 7 + column * 13) % 20 == 0 ? QVariant(v.metaType()) : v;
    };
    return {i,
            maybe(1, i * 0.37 - 1000.5 + (changed ? 1 : 0)),
            maybe(2, qlonglong(i) * 31 % 100003),
            maybe(3, (i % 1000) / 8.0),
            maybe(4, QStringLiteral("C-%1").arg(i, 10, 10, QLatin1Char('0'))),
            maybe(5, QStringLiteral("a note of forty characters, number %1").arg(i % 100000, 5, 10, QLatin1Char('0'))),
            maybe(6, QStringLiteral("word%1").arg(i % 5000)),
            maybe(7, QStringLiteral("cat200-%1").arg(i % 200)),
            maybe(8, QStringLiteral("cat50-%1").arg(i % 50)),
            maybe(9, QStringLiteral("tag%1").arg(i % 17))};
}

// The order must match the values in row() and the CREATE TABLE in fill(), because the tests
// address columns by index: 1 is amount, 7 is c200, 8 is c50.
const QStringList kColumns{"id", "amount", "n", "score", "code", "note", "word", "c200", "c50", "tag"};

} // namespace

class BenchResultAnalysis : public QObject
{
    Q_OBJECT

private:
    QString m_db;
    ResultModel m_model;
    ResultModel m_current; // the diff's second result
    // Filled from the same base rows as m_model, so that two row counts can be compared on equal
    // data.
    ResultModel m_small;   // the first 100,000 rows

    QString file(const QString &name) const { return g_root + QLatin1Char('/') + name; }

    // Creates the table and inserts the rows through one prepared statement. Returns false at the
    // first statement that fails, in which case commit is not reached. Each row must hold ten
    // values, one per placeholder.
    static bool fill(QSqlDatabase &db, const QString &table, const QList<QVariantList> &rows)
    {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("CREATE TABLE %1 (id INTEGER, amount REAL, n INTEGER, score REAL, code TEXT, note TEXT, "
                                   "word TEXT, c200 TEXT, c50 TEXT, tag TEXT)").arg(table)))
            return false;
        // One transaction around all inserts; otherwise SQLite would commit every single row by
        // itself, which is far slower for 500,000 of them.
        db.transaction();
        q.prepare(QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(table));
        for (const QVariantList &r : rows) {
            // Values bind by position; after exec() the next addBindValue starts again at the
            // first placeholder.
            for (const QVariant &v : r)
                q.addBindValue(v);
            if (!q.exec())
                return false;
        }
        return db.commit();
    }

    // The shell's median "real" time over 5 runs of `sql`.
    double shellMs(const QString &sql) const
    {
        // The result rows go to /dev/null so that printing them to a terminal or pipe does not
        // count. The timer reports per statement, so an sql text with two statements yields ten
        // times here, and the median is that of one statement.
        QString script = QStringLiteral(".timer on\n.output /dev/null\n");
        for (int i = 0; i < 5; ++i)
            script += sql + QStringLiteral(";\n");
        return statsOf(sqliteTimes(m_db, script, nullptr)).median;
    }

private slots:
    void initTestCase()
    {
        m_db = file(QStringLiteral("analysis.db"));
        QFile::remove(m_db);
        QueryResult base, current;
        base.success = current.success = true;
        base.columns = current.columns = kColumns;
        base.rows.reserve(kRows);
        current.rows.reserve(kRows);
        for (int i = 0; i < kRows; ++i) {
            // The rows left out of current are i = 1, 201, 401 and so on, 2,500 in all. The
            // changed ones are i = 3, 103, 203 and so on, 5,000 in all. The two sets never meet,
            // and a changed row has i % 20 == 3, where amount is not NULL, so the added 1 really
            // shows.
            base.rows << row(i, false);
            // 1 % changed, 0.5 % removed (left out) and 0.5 % added (new ids).
            if (i % 200 == 1)
                continue;
            current.rows << row(i, i % 100 == 3);
        }
        // New ids run from 500,000 to 502,499, as many as were left out, so both results have
        // 500,000 rows.
        for (int i = 0; i < kRows / 200; ++i)
            current.rows << row(kRows + i, false);
        {
            // The inner block destroys this handle before removeDatabase below; Qt warns that a
            // connection is still in use when a handle outlives it.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
            db.setDatabaseName(m_db);
            QVERIFY(db.open());
            QVERIFY(fill(db, QStringLiteral("t"), base.rows));
            QVERIFY(fill(db, QStringLiteral("u"), current.rows));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fill"));
        m_model.setResult(base);
        m_current.setResult(current);
        QueryResult small = base;
        small.rows = base.rows.mid(0, 100000);
        m_small.setResult(small);
    }

    void profile()
    {
        const Timing ours = median5([this] { m_model.profile(); });
        QStringList parts;
        // Five aggregates for each of the ten columns, 50 in one SELECT, so the shell computes
        // them all in a single statement.
        for (const QString &c : kColumns)
            parts << QStringLiteral("count(%1), count(DISTINCT %1), min(%1), max(%1), avg(%1)").arg(c);
        const double peer = shellMs(QStringLiteral("SELECT ") + parts.join(QStringLiteral(", ")) + QStringLiteral(" FROM t"));
        qInfo().noquote() << QStringLiteral("profile(): %1 ms (CPU %2; target < 1500: %3), sqlite3 %4 ms, ratio %5 "
                                            "(target <= 2: %6)")
                                 .arg(num(ours.wall), num(ours.cpu), verdict(ours.wall < 1500), num(peer),
                                      num(ours.wall / peer, 2), verdict(ours.wall / peer <= 2));
    }

    void pivot()
    {
        // The indexes stand for c200 as rows, c50 as columns and amount as the value, the same
        // grouping as the SQL below. Change both together or the ratio compares different work.
        const Timing ours = median5([this] { m_model.pivot(7, 8, 1, QStringLiteral("sum")); });
        const double peer = shellMs(QStringLiteral("SELECT c200, c50, sum(amount) FROM t GROUP BY c200, c50"));
        qInfo().noquote() << QStringLiteral("pivot(cat200, cat50, num, sum): %1 ms (CPU %2; target < 500: %3), sqlite3 "
                                            "GROUP BY %4 ms, ratio %5 (target <= 2: %6)")
                                 .arg(num(ours.wall), num(ours.cpu), verdict(ours.wall < 500), num(peer),
                                      num(ours.wall / peer, 2), verdict(ours.wall / peer <= 2));
    }

    void numericChecksAndStats()
    {
        const Timing numeric = median5([this] { m_model.numericColumns(); });
        // The data gives the rules both passing and failing rows: amount is negative up to i =
        // 2704, and score reaches 124.875, beyond the range's 100. The longest word, word4999, has
        // exactly the 8 characters allowed.
        const QVariantList rules{
            QVariantMap{{"column", "id"}, {"check", "not_null"}},
            QVariantMap{{"column", "note"}, {"check", "not_empty"}},
            QVariantMap{{"column", "code"}, {"check", "unique"}},
            QVariantMap{{"column", "amount"}, {"check", "positive"}},
            QVariantMap{{"column", "n"}, {"check", "non_negative"}},
            QVariantMap{{"column", "score"}, {"check", "range"}, {"arg", "0, 100"}},
            QVariantMap{{"column", "word"}, {"check", "max_length"}, {"arg", "8"}},
            QVariantMap{{"column", "tag"}, {"check", "matches"}, {"arg", "tag[0-9]+"}},
        };
        const Timing checks = median5([this, &rules] { m_model.checkExpectations(rules); });
        const Timing stats = median5([this] { m_model.columnStats(1); });
        qInfo().noquote() << QStringLiteral("numericColumns: %1 ms (CPU %2; target < 300: %3); checkExpectations, 8 "
                                            "rules: %4 ms (CPU %5; target < 1000: %6); columnStats of one column: %7 "
                                            "ms (reference, < 100: %8)")
                                 .arg(num(numeric.wall), num(numeric.cpu), verdict(numeric.wall < 300),
                                      num(checks.wall), num(checks.cpu), verdict(checks.wall < 1000), num(stats.wall),
                                      verdict(stats.wall < 100));
    }

    void snapshotAndDiff()
    {
        // The current memory is read first and the peak reset next, so that the peak read after
        // the runs belongs to the snapshots and not to the setup.
        const qint64 before = statusKb("VmRSS:");
        resetPeakRss();
        QVariantMap baseline;
        // The last run's snapshot stays in baseline for the diffs below. From the second run on,
        // the previous one is still held while the next is built, so the peak can cover both.
        const Timing snap = median5([this, &baseline] { baseline = m_model.snapshot(); });
        const double snapMb = (statusKb("VmHWM:") - before) / 1024.0;
        // Argument 0 matches rows by the id column; -1 names no key and compares whole rows.
        const Timing keyed = median5([this, &baseline] { m_current.diffAgainst(baseline, 0); });
        const Timing whole = median5([this, &baseline] { m_current.diffAgainst(baseline, -1); });
        // One more run outside the timing, only to print the summary beside the figures.
        const QVariantMap report = m_current.diffAgainst(baseline, 0);
        // Each EXCEPT is timed as its own statement, so the median is about one direction and
        // doubling it stands for both. Each direction finds 7,500 rows: 5,000 changed plus 2,500
        // removed or added.
        const double peer = shellMs(QStringLiteral("SELECT count(*) FROM (SELECT * FROM t EXCEPT SELECT * FROM u); "
                                                   "SELECT count(*) FROM (SELECT * FROM u EXCEPT SELECT * FROM t)"))
            * 2;
        qInfo().noquote() << QStringLiteral("snapshot(): %1 ms (CPU %2), peak RSS growth %3 MB while kept")
                                 .arg(num(snap.wall), num(snap.cpu), num(snapMb));
        qInfo().noquote() << QStringLiteral("diffAgainst keyed: %1 ms (CPU %2; target < 1000: %3), whole rows: %4 ms "
                                            "(CPU %5; target < 1000: %6); sqlite3 EXCEPT both ways %7 ms; ratios %8 / %9 "
                                            "(target <= 2: %10 / %11); summary %12")
                                 .arg(num(keyed.wall), num(keyed.cpu), verdict(keyed.wall < 1000), num(whole.wall),
                                      num(whole.cpu), verdict(whole.wall < 1000), num(peer), num(keyed.wall / peer, 2),
                                      num(whole.wall / peer, 2), verdict(keyed.wall / peer <= 2),
                                      verdict(whole.wall / peer <= 2))
                                 .arg(QString::fromUtf8(QJsonDocument::fromVariant(report.value("summary")).toJson(
                                     QJsonDocument::Compact)));
    }

private:
    // What the GUI thread sees of one piece of work run on the pool: the
    // start call, the frames meanwhile and the time to the result; `pure` is
    // the same work on a worker with nothing else.
    struct OffThread
    {
        double stall = 0;
        double maxGap = 0;
        int longGaps = 0;
        double total = 0;
        double pure = 0;
    };
    // Starts the work, runs a local event loop until the task reports its end, then times pure
    // alone. The task must signal through the event loop after start() returns: a quit() that
    // arrives before exec() is lost and the loop would not end. Cancelling ends the loop too, and
    // total is then the time to the cancellation.
    static OffThread offThread(ResultTask *task, const std::function<void()> &start,
                               const std::function<void()> &pure)
    {
        OffThread out;
        QEventLoop loop;
        QObject::connect(task, &ResultTask::finished, &loop, &QEventLoop::quit);
        QObject::connect(task, &ResultTask::cancelled, &loop, &QEventLoop::quit);
        QTimer frames;
        frames.setTimerType(Qt::PreciseTimer);
        frames.setInterval(16);
        QElapsedTimer sinceFrame;
        QObject::connect(&frames, &QTimer::timeout, [&] {
            // With a free event loop the gap stays near 16 ms; whatever blocks the thread delays
            // the tick and shows up as a longer gap.
            const double gap = sinceFrame.nsecsElapsed() / 1e6;
            out.maxGap = std::max(out.maxGap, gap);
            out.longGaps += gap > 100 ? 1 : 0;
            sinceFrame.restart();
        });
        QElapsedTimer t;
        t.start();
        // Started before start(), so the first tick's gap includes the time the start call itself
        // held the thread.
        sinceFrame.start();
        frames.start();
        start();
        out.stall = t.nsecsElapsed() / 1e6;
        out.maxGap = out.stall;
        loop.exec();
        out.total = t.nsecsElapsed() / 1e6;
        frames.stop();
        // The stretch since the last tick counts as well; otherwise a block just before the
        // result, with no tick after it, would go unseen. It enters maxGap but not longGaps.
        out.maxGap = std::max(out.maxGap, sinceFrame.nsecsElapsed() / 1e6);
        QElapsedTimer p;
        p.start();
        // Runs only after the watched work has ended, so the two do not compete for cores or write
        // the same export file at once.
        QtConcurrent::run(pure).waitForFinished();
        out.pure = p.nsecsElapsed() / 1e6;
        return out;
    }

    static void reportOff(const QString &action, int rows, const OffThread &o)
    {
        qInfo().noquote() << QStringLiteral("%1 at %2 rows: GUI stall %3 ms (target <= 100: %4), longest frame gap %5 "
                                            "ms (target <= 100: %6; %7 gaps past 100 ms), to the result %8 ms, on a "
                                            "worker alone %9 ms")
                                 .arg(action, QString::number(rows), num(o.stall), verdict(o.stall <= 100),
                                      num(o.maxGap), verdict(o.maxGap <= 100), QString::number(o.longGaps))
                                 .arg(num(o.total), num(o.pure));
    }

private slots:
    void offTheGuiThread()
    {
        // Taken from m_current, so the diff has real differences to find; against m_small most of
        // the baseline's ids have no partner.
        const QVariantMap baseline = m_current.snapshot();
        const QVariantList rules{QVariantMap{{"column", "code"}, {"check", "unique"}},
                                 QVariantMap{{"column", "amount"}, {"check", "positive"}}};
        struct Analysis
        {
            const char *label;
            QString kind;
            QVariantList args;
        };
        // The rules are wrapped in a QVariant so that args holds one element, the list, and not
        // the two rules as separate arguments.
        const QList<Analysis> analyses{{"columnStats (status bar)", "stats", {1}},
                                       {"profile pane", "profile", {}},
                                       {"checks pane, 2 rules", "checks", {QVariant(rules)}},
                                       {"pivot pane", "pivot", {7, 8, 1, "sum"}},
                                       {"diff pane, keyed", "diff", {baseline, 0}}};
        for (ResultModel *model : {&m_small, &m_model}) {
            const int rows = model->count();
            for (const Analysis &a : analyses) {
                ResultTask task;
                // The worker-alone run builds its own ResultModel on this view, so it does not
                // touch the model that lives on the GUI thread.
                const ResultModel::View view = model->view();
                reportOff(QString::fromLatin1(a.label), rows,
                          offThread(&task, [&] { task.analyse(model, a.kind, a.args); },
                                    [&] { ResultModel(view, nullptr).analyse(a.kind, a.args); }));
            }
            for (const char *format : {"csv", "json", "xlsx", "sql"}) {
                const QString f = QString::fromLatin1(format);
                const QUrl url = QUrl::fromLocalFile(file(QStringLiteral("off.") + f));
                const ResultModel::View view = model->view();
                // Unlike the analyses, which get a new ResultTask each, the exports share the
                // model's own task. The connections offThread makes to it end with its local event
                // loop, so they do not pile up over the formats.
                reportOff(QStringLiteral("export ") + f, rows,
                          offThread(model->exportTask(),
                                    [&] { model->startExport(f, url, QStringLiteral("t"), QStringLiteral("QSQLITE")); },
                                    [&] { ResultModel(view, nullptr).exportAs(f, url, "t", "QSQLITE"); }));
            }
        }
    }

    void snapshotStore()
    {
        QueryResult r;
        r.success = true;
        r.columns = kColumns;
        for (int i = 0; i < 100000; ++i)
            r.rows << row(i, false);
        ResultModel model;
        model.setResult(r);
        // Built before the memory is read, so the growth reported covers storing the snapshot and
        // not making it.
        const QVariantMap snap = model.snapshot();
        const QString path = file(QStringLiteral("store.db"));
        // The store has to start empty: the file size is divided by 5 below, one part for each
        // capture median5 makes.
        QFile::remove(path);
        ResultSnapshotManager store(path);
        const qint64 before = statusKb("VmRSS:");
        resetPeakRss();
        qlonglong id = -1;
        const Timing capture = median5([&] { id = store.capture(QStringLiteral("b"), QString(), QString(), snap); });
        const double peakMb = (statusKb("VmHWM:") - before) / 1024.0;
        // id starts at -1 and holds the last capture's result; loading is timed only with a
        // positive id.
        QVERIFY(id > 0);
        const Timing load = median5([&] { store.snapshotOf(id); });
        qInfo().noquote() << QStringLiteral("Snapshot store, 100,000 x 10: capture %1 ms (CPU %2; target < 1500: %3), "
                                            "snapshotOf %4 ms (CPU %5; target < 1000: %6); %7 MB stored per snapshot "
                                            "(file %8 MB for 5), peak RSS growth during capture %9 MB")
                                 .arg(num(capture.wall), num(capture.cpu), verdict(capture.wall < 1500), num(load.wall),
                                      num(load.cpu), verdict(load.wall < 1000))
                                 .arg(num(QFileInfo(path).size() / 1048576.0 / 5), num(QFileInfo(path).size() / 1048576.0),
                                      num(peakMb));
    }
};

int main(int argc, char **argv)
{
    // Replaces any zone set outside, so that local time conversions do not depend on the machine.
    setenv("TZ", "Europe/Berlin", 1);
    // The peers take minutes over 5 million cells.
    setenv("QTEST_FUNCTION_TIMEOUT", "3600000", 0);
    return runBench<BenchResultAnalysis>(argc, argv, QStringLiteral(VORLA_BUILD_DIR), QStringLiteral("resultanalysis"), &g_root);
}

#include "bench_resultanalysis.moc"
