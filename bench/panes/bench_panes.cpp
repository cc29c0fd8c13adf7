// The result analysis panes in the whole window (offscreen, software scene
// graph), over results the executor fetched from a SQLite file:
//   - one filter keystroke on 100,000 x 10 (and 500,000 x 10) with the grid
//     on screen and all five panes alive (chart, profile, pivot, 10 checks,
//     diff against a baseline of the whole result), against the same
//     keystroke with the panes detached; the share of the diff's call spent
//     converting the baseline between script and C++;
//   - the chart pane at 100,000 and 500,000 rows: a new result, a change of
//     Y, a distinct X per row, Line, Scatter and a filter keystroke, each to
//     the painted chart with the longest frame gap meanwhile, against the
//     same series worked out alone on a worker, and against a bare Canvas
//     handed the same column as script arrays that reduces it to its pixels
//     itself and paints it;
//   - the profile of 100,000 x 20 to its cards (worked out on the pool);
//   - the pivot's 200 x 52 grid to the frame once its answer landed, against a bare
//     repeater grid of the same rectangles and texts;
//   - the regex check `^(a+)+$` over 10,000 values of thirty "a" and a "b";
//   - the diff's 2,000-row listing from a ready report;
//   - framesPerAction: at 100,000 and 500,000 rows, the window's longest gap
//     between frames and the GUI thread's longest stall (a frame asked for
//     after each frame, a 5 ms heartbeat; targets <= 100 ms) over a switch
//     to each pane, a filter keystroke with it on screen, a change of the
//     chart's Y column and of the pivot's columns, each to the pane's result,
//     against the pane's analysis alone on a worker; BENCH_PANES names the
//     panes to record (all when unset); and a garbage collection of the
//     whole window (the median of five, once every analysis has landed),
//     what any script garbage costs at once, against the same window with
//     the panes detached and with each pane alone on the rows (its items
//     counted). QV4_MM_STATS=1 QT_LOGGING_RULES="qt.qml.gc.*=true" prints
//     the script objects each collection marks. Run it with
//     QTEST_FUNCTION_TIMEOUT=1800000: it takes longer than Qt Test's five
//     minutes a function.
//
//   build/bench/panes/bench_panes
#include "apphost.h"
#include "workspacebench.h"
#include "benchsupport.h"
#include "framegaps.h"
#include "libraryfonts.h"
#include "quickbench.h"
#include "testenv.h"

#include <algorithm>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlExpression>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtConcurrent>
#include <QtTest>

#include "chartseries.h"
#include "resultmodel.h"

#include <QtConcurrent>

using namespace apphost;

namespace {

constexpr int kRuns = 5;

double median(QList<double> values)
{
    return statsOf(std::move(values)).median;
}

// Ten columns: a key, a text of 240 values and a number of 60 (both past the
// pivot's caps), numbers, texts, and a code of 300 values.
QString tenColumns(const QString &table, int rows)
{
    return QStringLiteral(
               "CREATE TABLE %1 AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < %2) "
               "SELECT x AS id, 'cat ' || (x % 240) AS cat, x % 60 AS week, x * 0.25 AS amount, x % 97 AS qty, "
               "'note ' || x AS note, x % 2 AS flag, 'k' || (x % 300) AS code, x / 3.0 AS price, 't' || x AS tag FROM n")
        .arg(table)
        .arg(rows);
}

QString twentyColumns()
{
    QStringList cols;
    for (int i = 0; i < 10; ++i)
        cols << QStringLiteral("x * %1 %% 1000 AS n%1").arg(i + 1) << QStringLiteral("'v' || (x %% %1) AS s%1").arg(i * 50 + 7);
    return QStringLiteral("CREATE TABLE wide AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n "
                          "WHERE x < 100000) SELECT %1 FROM n")
        .arg(cols.join(QStringLiteral(", ")))
        .replace(QStringLiteral("%%"), QStringLiteral("%"));
}

QVariant eval(QObject *scope, const QString &expression)
{
    QQmlExpression e(qmlContext(scope), scope, expression);
    const QVariant v = e.evaluate();
    if (e.hasError())
        qWarning().noquote() << expression << e.error().toString();
    return v;
}

QObject *canvasIn(QQuickItem *from)
{
    if (from->inherits("QQuickCanvasItem"))
        return from;
    const auto children = from->childItems();
    for (QQuickItem *c : children)
        if (QObject *hit = canvasIn(c))
            return hit;
    return nullptr;
}

// Set by a canvas's painted() signal.
class PaintFlag : public QObject
{
    Q_OBJECT
public:
    bool painted = false;
public slots:
    void hit() { painted = true; }
};

// From the call of `act` to the first frame drawn after the canvas that
// `act` makes or changes below `container()` has painted, in ms.
double toPaintedFrame(QQuickWindow *window, const std::function<QQuickItem *()> &container,
                      const std::function<void()> &act)
{
    QElapsedTimer t;
    PaintFlag flag;
    qint64 at = -1;
    QObject *watched = nullptr;
    const QMetaObject::Connection frame = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        if (flag.painted && at < 0)
            at = t.nsecsElapsed();
    });
    t.start();
    act();
    QDeadlineTimer deadline(30000);
    while (at < 0 && !deadline.hasExpired()) {
        if (!watched) {
            QQuickItem *c = container();
            watched = c ? canvasIn(c) : nullptr;
            if (watched)
                QObject::connect(watched, SIGNAL(painted()), &flag, SLOT(hit()));
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    QObject::disconnect(frame);
    return at < 0 ? 1e9 : at / 1e6;
}

// From the call of `act` to the first frame drawn once `done` holds (an
// answer worked out on the pool has landed), in ms.
double frameOnceDone(QQuickWindow *window, const std::function<void()> &act, const std::function<bool()> &done)
{
    QElapsedTimer t;
    qint64 doneAt = -1;
    qint64 at = -1;
    const QMetaObject::Connection frame = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        if (doneAt >= 0 && at < 0)
            at = t.nsecsElapsed();
    });
    t.start();
    act();
    QDeadlineTimer deadline(60000);
    while (at < 0 && !deadline.hasExpired()) {
        if (doneAt < 0 && done()) {
            doneAt = t.nsecsElapsed();
            window->update();
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    QObject::disconnect(frame);
    return at < 0 ? 1e9 : at / 1e6;
}

// The chart pane's peer: a bare Canvas over the plot handed the same
// column (and X texts or numbers) as script arrays made beforehand, which
// reduces it to its pixels as a careful host would (a bar per distinct X
// summed, each pixel column's highest and lowest bar; a line through each
// column's lowest and highest value; scatter points one a cell of a grid
// that doubles until 10,000 remain) and paints it with a few labels.
const char *kChartPeer = R"(
import QtQuick
Canvas {
    property string mode: "bar"
    property var xs: []
    property var ys: []
    property var drawnXs: []
    property var drawnYs: []
    function make(kind, x, y) { mode = kind; xs = x; ys = y }
    function assign() { drawnXs = xs; drawnYs = ys; requestPaint() }
    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        ctx.clearRect(0, 0, width, height)
        const pw = Math.max(1, width - 60), ph = Math.max(1, height - 40), cols = Math.ceil(pw)
        const ys = drawnYs, xs = drawnXs, n = ys.length
        ctx.fillStyle = "#3366ff"
        ctx.strokeStyle = "#3366ff"
        if (mode === "bar") {
            // An object as the index: the engine's Map searches its keys.
            const index = Object.create(null), names = [], sums = []
            for (let i = 0; i < n; ++i) {
                const k = xs[i]
                let b = index[k]
                if (b === undefined) { b = sums.length; index[k] = b; names.push(k); sums.push(0) }
                sums[b] += ys[i]
            }
            let lo = 0, hi = 1
            for (const v of sums) { lo = Math.min(lo, v); hi = Math.max(hi, v) }
            const y = v => 12 + ph - (v - lo) / (hi - lo) * ph
            const m = sums.length
            if (m <= cols) {
                const gw = pw / m
                for (let b = 0; b < m; ++b) ctx.fillRect(44 + b * gw, Math.min(y(sums[b]), y(0)), Math.max(1, gw * 0.7), Math.abs(y(sums[b]) - y(0)))
            } else {
                const top = new Array(cols).fill(-1), bottom = new Array(cols).fill(-1)
                for (let b = 0; b < m; ++b) {
                    const c = Math.min(cols - 1, Math.floor(b * cols / m))
                    if (top[c] < 0 || sums[b] > sums[top[c]]) top[c] = b
                    if (bottom[c] < 0 || sums[b] < sums[bottom[c]]) bottom[c] = b
                }
                for (let c = 0; c < cols; ++c)
                    for (const b of [top[c], bottom[c]])
                        ctx.fillRect(44 + c, Math.min(y(sums[b]), y(0)), 1, Math.abs(y(sums[b]) - y(0)))
            }
            ctx.fillStyle = "#999999"
            ctx.textAlign = "center"
            for (let b = 0, step = Math.max(1, Math.ceil(m * 60 / pw)); b < m; b += step)
                ctx.fillText(String(names[b]), 44 + (b + 0.5) * pw / m, 12 + ph + 16)
        } else if (mode === "line") {
            const lo = new Array(cols).fill(Infinity), hi = new Array(cols).fill(-Infinity)
            let min = Infinity, max = -Infinity
            for (let i = 0; i < n; ++i) {
                const c = Math.min(cols - 1, Math.floor(i / (n - 1) * cols))
                const v = ys[i]
                if (v < lo[c]) lo[c] = v
                if (v > hi[c]) hi[c] = v
                if (v < min) min = v
                if (v > max) max = v
            }
            const y = v => 12 + ph - (v - min) / (max - min || 1) * ph
            ctx.beginPath()
            for (let c = 0; c < cols; ++c) {
                if (c === 0) ctx.moveTo(44, y(lo[0])); else ctx.lineTo(44 + c, y(lo[c]))
                ctx.lineTo(44 + c, y(hi[c]))
            }
            ctx.lineWidth = 2
            ctx.stroke()
            ctx.fillStyle = "#999999"
            ctx.textAlign = "center"
            for (let i = 0, step = Math.max(1, Math.ceil(n * 60 / pw)); i < n; i += step)
                ctx.fillText(String(xs[i]), 44 + i / (n - 1) * pw, 12 + ph + 16)
        } else {
            let x0 = Infinity, x1 = -Infinity, y0 = Infinity, y1 = -Infinity
            for (let i = 0; i < n; ++i) { x0 = Math.min(x0, xs[i]); x1 = Math.max(x1, xs[i]); y0 = Math.min(y0, ys[i]); y1 = Math.max(y1, ys[i]) }
            const px = i => (xs[i] - x0) / (x1 - x0 || 1) * pw, py = i => ph - (ys[i] - y0) / (y1 - y0 || 1) * ph
            let kept = []
            for (let i = 0; i < n; ++i) kept.push(i)
            for (let cell = 1; kept.length > 10000; cell *= 2) {
                const gw = Math.ceil(pw / cell) + 1, taken = new Uint8Array(gw * (Math.ceil(ph / cell) + 1))
                const next = []
                for (const i of kept) {
                    const at = Math.floor(py(i) / cell) * gw + Math.floor(px(i) / cell)
                    if (!taken[at]) { taken[at] = 1; next.push(i) }
                }
                kept = next
            }
            ctx.globalAlpha = 0.75
            for (const i of kept) {
                ctx.beginPath()
                ctx.arc(44 + px(i), 12 + py(i), 4, 0, 2 * Math.PI)
                ctx.fill()
            }
        }
    }
}
)";

} // namespace

class BenchPanes : public QObject, WorkspaceBench
{
    Q_OBJECT

    QTemporaryDir m_dir{QStringLiteral(VORLA_BUILD_DIR "/bench-panes-XXXXXX")};
    QString m_file;
    int m_mainTab = -1;

    // The filter as the filter bar sends it, once its rows are in view (many
    // rows are filtered on the pool).
    void filterNow(const QString &text)
    {
        model()->setFilterText(text);
        QVERIFY(QTest::qWaitFor([&] { return !model()->viewBusy(); }, 60000));
    }

    // The filter keystroke as the filter bar sends it, from an empty filter,
    // to the first frame after its rows land.
    QList<double> keystrokes(const QString &text, QList<double> *cpu)
    {
        QList<double> wall;
        for (int i = 0; i < kRuns; ++i) {
            model()->setFilterText(QString());
            settle();
            double c = 0;
            wall << frameAfter(m_app.window, [&] { filterNow(text); }, &c);
            *cpu << c;
        }
        model()->setFilterText(QString());
        settle();
        return wall;
    }

    // The small item FrameGaps turns after each frame, in the window's corner.
    std::unique_ptr<QQuickItem> makeSpinner()
    {
        QQmlComponent spin(m_app.engine.get());
        spin.setData("import QtQuick\nRectangle { x: 1380; y: 4; z: 1000; width: 12; height: 12; color: \"steelblue\" }",
                     QUrl());
        std::unique_ptr<QQuickItem> spinner(qobject_cast<QQuickItem *>(spin.create()));
        if (spinner)
            spinner->setParentItem(m_app.window->contentItem());
        return spinner;
    }

    void setBaseline()
    {
        // As the pane's button takes it: many rows on the pool.
        QQuickItem *diff = pane("diffView");
        const QVariant before = diff->property("baselineSnap");
        eval(diff, QStringLiteral("_analysis.startHold(model)"));
        QTRY_VERIFY_WITH_TIMEOUT(diff->property("baselineSnap") != before, 120000);
        settle();
    }

    // All five panes on the current tab's model (`only` empty), one of them,
    // or none (`on` false).
    void attachPanes(bool on, const QString &only = QString())
    {
        for (const char *name : {"chartView", "profilePanel", "pivotView", "expectationsView", "diffView"}) {
            const bool attach = on && (only.isEmpty() || only == QLatin1String(name));
            pane(name)->setProperty("model", QVariant::fromValue<QObject *>(attach ? model() : nullptr));
        }
        if (on && (only.isEmpty() || only == QLatin1String("pivotView")))
            eval(pane("pivotView"), QStringLiteral("_rowCol = 1, _colCol = 2"));
        settle();
    }

    void filterWithPanes(const QString &table, int rows, bool detail)
    {
        QVERIFY(run(QStringLiteral("SELECT * FROM %1").arg(table)));
        QCOMPARE(model()->rowCount(), rows);
        attachPanes(true);
        setBaseline();
        QList<double> cpuAll, cpuGrid;
        const QList<double> all = keystrokes(QStringLiteral("7"), &cpuAll);
        filterNow(QStringLiteral("7"));
        const int shown = model()->rowCount();
        model()->setFilterText({});

        // The diff's call from script with the stored baseline, against the
        // same call from C++ with the baseline as C++ holds it.
        QObject *diff = pane("diffView");
        const QVariantMap baseline = model()->snapshot();
        filterNow(QStringLiteral("7"));
        QList<double> viaScript, direct;
        for (int i = 0; detail && i < 3; ++i) {
            QElapsedTimer t;
            t.start();
            eval(diff, QStringLiteral("model.diffAgainst(baselineSnap.snapshot, _safeKey).summary.added"));
            viaScript << t.nsecsElapsed() / 1e6;
            t.restart();
            const QVariantMap report = model()->diffAgainst(baseline, -1);
            direct << t.nsecsElapsed() / 1e6;
            QVERIFY(report.contains(QStringLiteral("summary")));
        }
        model()->setFilterText({});
        settle();

        attachPanes(false);
        const QList<double> grid = keystrokes(QStringLiteral("7"), &cpuGrid);
        // Each pane on screen in the grid's place, the others hidden: what a
        // keystroke costs when the user looks at that pane.
        QStringList each;
        attachPanes(true);
        setBaseline();
        const QList<QPair<const char *, int>> panes{
            {"chart", 2}, {"profile", 3}, {"pivot", 5}, {"checks", 6}, {"diff", 7}};
        for (const auto &[label, index] : panes) {
            if (!detail)
                break;
            show(index);
            QList<double> cpu;
            each << QStringLiteral("%1 %2").arg(QLatin1String(label)).arg(median(keystrokes(QStringLiteral("7"), &cpu)), 0, 'f', 0);
        }
        show(0);

        const double inPanes = median(all) - median(grid);
        const double conversion = median(viaScript) - median(direct);
        const bool target = rows <= 100000;
        qInfo("BENCH filter keystroke on %d x 10 (%d rows stay), grid on screen: all five panes %.0f ms (GUI CPU %.0f), "
              "panes detached %.0f ms (GUI CPU %.0f); time in the panes %.0f ms%s",
              rows, shown, median(all), median(cpuAll), median(grid), median(cpuGrid), inPanes,
              target ? qPrintable(QStringLiteral(" (target < 200 ms): %1").arg(QLatin1String(metOrMissed(inPanes < 200))))
                     : " (reported)");
        if (detail)
            qInfo("BENCH diff call on %d rows: from script with the stored baseline %.0f ms, from C++ %.0f ms; "
              "baseline and report conversion %.0f ms = %.0f%% of the call",
              rows, median(viaScript), median(direct), conversion, 100.0 * conversion / median(viaScript));
        if (detail)
            qInfo("BENCH the same keystroke with one pane on screen instead of the grid, ms to the frame: %s", qPrintable(each.join(QStringLiteral(", "))));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("panes.sqlite"));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("benchpanes"));
            db.setDatabaseName(m_file);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY2(q.exec(tenColumns(QStringLiteral("r100k"), 100000)), qPrintable(q.lastError().text()));
            QVERIFY2(q.exec(tenColumns(QStringLiteral("r500k"), 500000)), qPrintable(q.lastError().text()));
            QVERIFY2(q.exec(twentyColumns()), qPrintable(q.lastError().text()));
            QVERIFY2(q.exec(QStringLiteral("CREATE TABLE aaa AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 "
                                           "FROM n WHERE x < 10000) SELECT '%1b' AS v FROM n")
                                .arg(QString(30, QLatin1Char('a')))),
                     qPrintable(q.lastError().text()));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("benchpanes"));
        QVERIFY(m_app.start());
        m_app.window->resize(1400, 900);
        m_ws = m_app.workspace();
        QVERIFY(m_ws);
        m_app.window->setProperty("_page", 1);
        QVERIFY(connectInWorkspace(m_app, m_ws, {{"name", "bench-panes"}, {"driver", "QSQLITE"}, {"database", m_file}}));
        call(wsPart(m_ws, "pipeline"), "pickLimit", 0);
        m_mainTab = m_ws->property("_currentTabId").toInt();
        QVERIFY(run(QStringLiteral("SELECT * FROM r100k")));
        // Every pane made once, as a user opening each of them would.
        for (int index : {2, 3, 5, 6, 7})
            show(index);
        for (const char *name : {"chartView", "profilePanel", "pivotView", "expectationsView", "diffView"})
            QVERIFY2(pane(name), name);
        eval(m_ws, QStringLiteral(
            "workspaceTabs.setField(_currentTabId, 'expectations', ["
            "{ column: 'id', check: 'not_null', arg: '' }, { column: 'id', check: 'unique', arg: '' },"
            "{ column: 'note', check: 'not_empty', arg: '' }, { column: 'amount', check: 'positive', arg: '' },"
            "{ column: 'qty', check: 'non_negative', arg: '' }, { column: 'week', check: 'range', arg: '0,59' },"
            "{ column: 'code', check: 'max_length', arg: '20' }, { column: 'tag', check: 'matches', arg: '^t[0-9]+$' },"
            "{ column: 'cat', check: 'not_null', arg: '' }, { column: 'code', check: 'unique', arg: '' }])"));
        QCOMPARE(pane("expectationsView")->property("rules").toList().size(), 10);
        show(0);
    }

    void filterKeystroke() { filterWithPanes(QStringLiteral("r100k"), 100000, true); }

    void filterKeystroke500k()
    {
        filterWithPanes(QStringLiteral("r500k"), 500000, false);
        qInfo("BENCH peak resident memory after 500,000 rows with a baseline: %lld MB", statusKb("VmHWM:") / 1024);
        QVERIFY(run(QStringLiteral("SELECT * FROM r100k")));
        attachPanes(true);
        setBaseline();
    }

private:
    // From `act` to the first frame after the chart below chartPlot painted
    // the series it asked for (on the pool or at once), with the longest gap
    // between ticks of a 16 ms frame timer meanwhile and the time `act` held
    // the GUI thread.
    struct Reach
    {
        double total = 0;
        double maxGap = 0;
        double stall = 0;
    };
    Reach toChart(QQuickItem *view, const std::function<void()> &act)
    {
        QQuickItem *plot = m_app.findItem(view, QStringLiteral("chartPlot"));
        Reach out;
        PaintFlag flag;
        QObject *watched = nullptr;
        qint64 at = -1;
        QElapsedTimer t, sinceTick;
        QTimer ticks;
        ticks.setTimerType(Qt::PreciseTimer);
        ticks.setInterval(16);
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            out.maxGap = std::max(out.maxGap, sinceTick.nsecsElapsed() / 1e6);
            sinceTick.restart();
        });
        const QMetaObject::Connection frame = QObject::connect(m_app.window, &QQuickWindow::frameSwapped, m_app.window, [&] {
            if (flag.painted && at < 0 && !view->property("_working").toBool())
                at = t.nsecsElapsed();
        });
        t.start();
        sinceTick.start();
        ticks.start();
        act();
        out.stall = t.nsecsElapsed() / 1e6;
        out.maxGap = out.stall;
        QDeadlineTimer deadline(60000);
        while (at < 0 && !deadline.hasExpired()) {
            QObject *c = plot && !plot->childItems().isEmpty() ? canvasIn(plot->childItems().constFirst()) : nullptr;
            if (c && c != watched) {
                watched = c;
                QObject::connect(watched, SIGNAL(painted()), &flag, SLOT(hit()));
            }
            // Only a paint of the series asked for counts.
            if (view->property("_working").toBool())
                flag.painted = false;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
        QObject::disconnect(frame);
        ticks.stop();
        out.maxGap = std::max(out.maxGap, sinceTick.nsecsElapsed() / 1e6);
        out.total = at < 0 ? 1e9 : at / 1e6;
        return out;
    }

    // The same series worked out alone on a worker, in ms.
    double pureSeries(QQuickItem *view)
    {
        const QVariantList args = eval(view, QStringLiteral("_analysis.args")).toList();
        const ResultModel::View rows = model()->view();
        QElapsedTimer t;
        t.start();
        QtConcurrent::run([&] {
            const ResultModel worker(rows, std::make_shared<ResultModel::Work>());
            ChartSeries::analyse(worker, QStringLiteral("chart"), args, nullptr);
        }).waitForFinished();
        return t.nsecsElapsed() / 1e6;
    }

    // The peer's time from the assignment of the same column, already
    // script arrays, to the frame that shows it drawn over the plot.
    double peerSeries(QQuickItem *view)
    {
        const QVariantList args = eval(view, QStringLiteral("_analysis.args")).toList();
        const QString kind = args.at(0).toString();
        const int xCol = args.at(1).toInt(), yCol = args.at(2).toInt();
        QQuickItem *plot = m_app.findItem(view, QStringLiteral("chartPlot"));
        QQmlComponent component(m_app.engine.get());
        component.setData(kChartPeer, QUrl(QStringLiteral("qrc:/bench/ChartPeer.qml")));
        std::unique_ptr<QQuickItem> peer(qobject_cast<QQuickItem *>(component.create()));
        if (!peer) {
            qWarning() << component.errors();
            return 1e9;
        }
        peer->setParentItem(plot);
        peer->setSize(plot->size());
        peer->setZ(10);
        QVariantList ys;
        for (const QVariant &v : model()->columnValues(yCol))
            ys.append(ChartSeries::scriptNumber(v));
        QVariantList xs;
        if (kind == QLatin1String("scatter")) {
            for (const QVariant &v : model()->columnValues(xCol))
                xs.append(ChartSeries::scriptNumber(v));
        } else {
            for (const QString &t : model()->columnTexts(xCol))
                xs.append(t);
        }
        QMetaObject::invokeMethod(peer.get(), "make", Q_ARG(QVariant, kind), Q_ARG(QVariant, QVariant(xs)),
                                  Q_ARG(QVariant, QVariant(ys)));
        settle();
        const double ms = toPaintedFrame(m_app.window, [&] { return peer.get(); },
                                         [&] { QMetaObject::invokeMethod(peer.get(), "assign"); });
        peer.reset();
        settle();
        return ms;
    }

    void chartAt(const QString &table, int rows)
    {
        QVERIFY(run(QStringLiteral("SELECT * FROM %1").arg(table)));
        QCOMPARE(model()->rowCount(), rows);
        attachPanes(true, QStringLiteral("chartView"));
        show(2);
        QQuickItem *view = pane("chartView");
        QTRY_COMPARE_WITH_TIMEOUT(view->property("_yCol").toInt(), 0, 60000);
        QQuickItem *yDrop = m_app.findItem(view, QStringLiteral("chartY"));
        QObject *typeSeg = m_app.findItem(view, QStringLiteral("chartType"));
        QVERIFY(yDrop && typeSeg);
        const auto setType = [&](int type) { QMetaObject::invokeMethod(typeSeg, "selectionChanged", Q_ARG(int, type)); };
        struct Action
        {
            const char *what;
            std::function<void()> prepare;
            std::function<void()> act;
        };
        const std::vector<Action> actions{
            {"new result to a bar chart (240 distinct X)",
             [&] { setType(0); view->setProperty("model", QVariant::fromValue<QObject *>(nullptr)); },
             [&] { view->setProperty("model", QVariant::fromValue<QObject *>(model())); }},
            {"change of Y in the bar chart", [&] { setType(0); yDrop->setProperty("currentIndex", 0); },
             [&] { yDrop->setProperty("currentIndex", 3); }},
            {"bar chart of a distinct X per row",
             [&] { setType(0); m_app.findItem(view, QStringLiteral("chartX"))->setProperty("currentIndex", 1); },
             [&] { m_app.findItem(view, QStringLiteral("chartX"))->setProperty("currentIndex", 5); }},
            {"switch to Line", [&] { m_app.findItem(view, QStringLiteral("chartX"))->setProperty("currentIndex", 1); setType(0); },
             [&] { setType(1); }},
            {"switch to Scatter (id against amount)",
             [&] { m_app.findItem(view, QStringLiteral("chartX"))->setProperty("currentIndex", 0); setType(0); },
             [&] { setType(3); }},
            {"filter keystroke with the bar chart on screen",
             [&] { setType(0); model()->setFilterText(QString()); }, [&] { model()->setFilterText(QStringLiteral("7")); }},
        };
        for (const Action &a : actions) {
            QList<double> total, gap, stall, pure, bare;
            for (int i = 0; i < 3; ++i) {
                a.prepare();
                QTRY_VERIFY_WITH_TIMEOUT(!view->property("_working").toBool(), 60000);
                settle();
                const Reach r = toChart(view, a.act);
                total << r.total;
                gap << r.maxGap;
                stall << r.stall;
                pure << pureSeries(view);
                bare << peerSeries(view);
            }
            qInfo("BENCH chart pane at %d rows, %s: to the painted chart %.0f ms (target <= 200 ms: %s), GUI stall "
                  "%.0f ms, longest frame gap %.0f ms (target <= 100 ms: %s); the series alone on a worker %.0f ms; "
                  "a bare Canvas handed the same column and reducing it to its pixels %.0f ms to its frame (%.2f x)",
                  rows, a.what, median(total), metOrMissed(median(total) <= 200), median(stall), median(gap),
                  metOrMissed(median(gap) <= 100), median(pure), median(bare), median(total) / qMax(median(bare), 0.001));
        }
        model()->setFilterText(QString());
        show(0);
    }

private slots:
    void chart()
    {
        chartAt(QStringLiteral("r100k"), 100000);
        chartAt(QStringLiteral("r500k"), 500000);
        QVERIFY(run(QStringLiteral("SELECT * FROM r100k")));
        attachPanes(true);
        setBaseline();
        show(0);
    }

    void profile()
    {
        call(m_ws, "_newQueryTab", QStringLiteral("bench-panes"));
        QVERIFY(run(QStringLiteral("SELECT * FROM wide")));
        QCOMPARE(model()->columnCount(), 20);
        show(3);
        QQuickItem *view = pane("profilePanel");
        // Asked of the analysis itself: an expression made anew on each poll
        // would be compiled on the GUI thread every few milliseconds, and
        // charged to the cards.
        QObject *analysis = eval(view, QStringLiteral("_analysis")).value<QObject *>();
        QVERIFY(analysis);
        // Cards past the first screenful are made over the next turns of
        // the event loop: the profile is on screen once all twenty are.
        const auto cardsMade = [view] {
            int cards = 0;
            std::function<void(QQuickItem *)> count = [&](QQuickItem *item) {
                cards += item->objectName() == QLatin1String("profileCard");
                for (QQuickItem *c : item->childItems())
                    count(c);
            };
            count(view);
            return cards;
        };
        const auto profiled = [&] { return !analysis->property("working").toBool() && cardsMade() == 20; };
        QList<double> built;
        for (int i = 0; i < kRuns; ++i) {
            view->setProperty("model", QVariant::fromValue<QObject *>(nullptr));
            settle();
            built << frameOnceDone(
                m_app.window, [&] { view->setProperty("model", QVariant::fromValue<QObject *>(model())); }, profiled);
        }
        // The GUI thread meanwhile: the longest stall, with a frame asked
        // for after each frame.
        std::unique_ptr<QQuickItem> spinner = makeSpinner();
        QVERIFY(spinner);
        QList<double> stalls;
        for (int i = 0; i < kRuns; ++i) {
            view->setProperty("model", QVariant::fromValue<QObject *>(nullptr));
            settle();
            stalls << FrameGaps::record(*m_app.window, spinner.get(), [&] {
                          view->setProperty("model", QVariant::fromValue<QObject *>(model()));
                      }, profiled).longestStall;
        }
        spinner.reset();
        QCOMPARE(cardsMade(), 20);
        QList<double> backEnd, histograms;
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer t;
            t.start();
            QCOMPARE(model()->profile().size(), 20);
            backEnd << t.nsecsElapsed() / 1e6;
            t.restart();
            for (int c = 0; c < 20; c += 2)
                ChartSeries::analyse(*model(), QStringLiteral("histogram"), {c, 12}, nullptr);
            histograms << t.nsecsElapsed() / 1e6;
        }
        qInfo("BENCH profile of 100,000 x 20 to its 20 cards on screen (the histograms land after): median %.0f ms "
              "(target < 300 ms): %s; of which the model's profile %.0f ms and the ten histograms counted %.0f ms; "
              "GUI stall meanwhile %.1f ms (target <= 100: %s)",
              median(built), metOrMissed(median(built) < 300), median(backEnd), median(histograms), median(stalls),
              metOrMissed(median(stalls) <= 100));
        call(m_ws, "_switchQueryTab", 0);
        QCOMPARE(m_ws->property("_currentTabId").toInt(), m_mainTab);
        QCOMPARE(model()->rowCount(), 100000);
        attachPanes(true);
        setBaseline();
        show(0);
    }

    void pivot()
    {
        show(5);
        QQuickItem *view = pane("pivotView");
        QCOMPARE(model()->rowCount(), 100000);
        QList<double> total, answer;
        int rowCol = 1;
        for (int i = 0; i < kRuns; ++i) {
            rowCol = rowCol == 1 ? 7 : 1;
            const QString set = QStringLiteral("_rowCol = %1").arg(rowCol);
            total << frameOnceDone(m_app.window, [&] { eval(view, set); },
                                   [&] { return !eval(view, QStringLiteral("_analysis.working")).toBool(); });
            settle();
            QElapsedTimer t;
            t.start();
            const QVariantMap p = model()->pivot(rowCol, 2, -1, QStringLiteral("count"));
            answer << t.nsecsElapsed() / 1e6;
            QCOMPARE(p.value(QStringLiteral("rows")).toList().size(), 200);
            QCOMPARE(p.value(QStringLiteral("colKeys")).toList().size(), 50);
        }
        const double grid = median(total) - median(answer);

        const QByteArray bare =
            "import QtQuick\nColumn { Repeater { model: 202; Row { Repeater { model: 52; Rectangle {"
            " width: 104; height: 28; border.width: 1; border.color: '#d0d0d0'; Text { anchors.fill: parent;"
            " anchors.margins: 6; verticalAlignment: Text.AlignVCenter; horizontalAlignment: Text.AlignRight;"
            " textFormat: Text.PlainText; maximumLineCount: 1; elide: Text.ElideRight; font.pixelSize: 12;"
            " text: String(index * 7) } } } } } }";
        const FirstFrame peer = firstFrame(*m_app.engine, m_app.window, bare, kRuns);
        qInfo("BENCH pivot 200 x 52 grid: new field to frame median %.0f ms, of which the answer %.0f ms; grid from "
              "the ready answer %.0f ms (target < 300 ms): %s; bare repeater grid of the same cells %.0f ms; ratio %.2f",
              median(total), median(answer), grid, metOrMissed(grid < 300), peer.ms, grid / peer.ms);
        eval(view, QStringLiteral("_rowCol = 1"));
        show(0);
    }

    void diffListing()
    {
        show(7);
        QQuickItem *view = pane("diffView");
        // The baseline of the whole result, as the functions before take it;
        // run alone, this one takes it itself.
        if (!eval(view, QStringLiteral("!!baselineSnap")).toBool())
            setBaseline();
        QVERIFY(eval(view, QStringLiteral("!!baselineSnap")).toBool());
        // From a ready report: the comparison of 100,000 rows with their
        // baseline runs on the pool, and the listing is measured once it
        // has landed.
        QTRY_VERIFY_WITH_TIMEOUT(eval(view, QStringLiteral("!_analysis.working && !!_analysis.result")).toBool(), 120000);
        settle();
        QList<double> listing;
        for (int i = 0; i < kRuns; ++i) {
            view->setProperty("_diffOnly", true);
            settle();
            listing << frameAfter(m_app.window, [&] { view->setProperty("_diffOnly", false); });
            QVERIFY(view->property("_capped").toBool());
        }
        qInfo("BENCH diff listing of 2,000 rows from a ready report of 100,000: median %.1f ms (target < 20 ms): %s",
              median(listing), metOrMissed(median(listing) < 20));
        view->setProperty("_diffOnly", true);
        show(0);
    }

    void hardPattern()
    {
        call(m_ws, "_newQueryTab", QStringLiteral("bench-panes"));
        QVERIFY(run(QStringLiteral("SELECT v FROM aaa")));
        QCOMPARE(model()->rowCount(), 10000);
        show(6);
        const double ms = frameAfter(m_app.window, [&] {
            eval(m_ws, QStringLiteral("workspaceTabs.setField(_currentTabId, 'expectations', "
                                      "[{ column: 'v', check: 'matches', arg: '^(a+)+$' }])"));
        });
        const QVariantList results = pane("expectationsView")->property("_results").toList();
        QCOMPARE(results.size(), 1);
        qInfo("BENCH check ^(a+)+$ over 10,000 values of thirty \"a\" and a \"b\": %.0f ms to the verdict on screen "
              "(it must end): %s", ms, metOrMissed(ms < 1e9));
    }

    void framesPerAction()
    {
        std::unique_ptr<QQuickItem> spinner = makeSpinner();
        QVERIFY(spinner);
        struct Pane
        {
            int index;
            const char *name;
            const char *kind; // the analysis, for the worker alone; "" for the chart
        };
        const QList<Pane> panes{{2, "chartView", ""}, {3, "profilePanel", "profile"}, {5, "pivotView", "pivot"},
                                {6, "expectationsView", "checks"}, {7, "diffView", "diff"}};
        const auto line = [](const QString &action, int rows, const FrameGaps &g, double alone) {
            qInfo("BENCH %s, %d x 10: GUI stall %.1f ms (its own CPU %.1f ms) (target <= 100: %s), frame gap %.1f ms (target <= 100: %s), "
                  "to the result %.1f ms; alone on a worker %s",
                  qPrintable(action), rows, g.longestStall, g.stallCpu, metOrMissed(g.longestStall <= 100), g.longestGap,
                  metOrMissed(g.longestGap <= 100), g.toDone,
                  alone < 0 ? "-" : qPrintable(QString::number(alone, 'f', 1) + QStringLiteral(" ms")));
            // BENCH_STALL_AT=1: where the longest stall lay, to read it in a
            // profile stamped with the monotonic clock.
            if (qEnvironmentVariableIsSet("BENCH_STALL_AT"))
                qInfo("BENCH   its longest stall from %.6f s to %.6f s (monotonic)", g.stallFromNs / 1e9,
                      g.stallToNs / 1e9);
        };
        for (const auto &[table, rows] : {std::pair{QStringLiteral("r100k"), 100000}, std::pair{QStringLiteral("r500k"), 500000}}) {
            show(0);
            QVERIFY(run(QStringLiteral("SELECT * FROM %1").arg(table)));
            QCOMPARE(model()->rowCount(), rows);
            attachPanes(true);
            setBaseline();
            show(0);
            {
                // What any script garbage costs the GUI thread at once: the
                // collector marks the whole window in one go (Qt 6.4 has no
                // incremental collection), so every object a pane keeps
                // counts; against the same window with the panes detached,
                // and with each pane alone on the rows.
                const auto collections = [&] {
                    // Each pane's analysis landed (at 500,000 rows some run
                    // on the pool for seconds).
                    for (const Pane &p : panes)
                        if (!QTest::qWaitFor([&] { return !eval(pane(p.name), QStringLiteral("_analysis.working")).toBool(); },
                                             120000))
                            qWarning("%s is still working: its collection is timed with the analysis running", p.name);
                    settle();
                    QList<double> gc;
                    for (int i = 0; i < kRuns; ++i) {
                        QElapsedTimer t;
                        t.start();
                        m_app.engine->collectGarbage();
                        gc << t.nsecsElapsed() / 1e6;
                    }
                    return gc;
                };
                const QList<double> all = collections();
                qInfo("BENCH a garbage collection with every pane alive, %d x 10: median %.1f ms, longest %.1f ms "
                      "(target <= 50 ms: %s; the budget 100 ms)",
                      rows, median(all), *std::max_element(all.cbegin(), all.cend()), metOrMissed(median(all) <= 50));
                attachPanes(false);
                const double none = median(collections());
                QStringList each;
                for (const Pane &p : panes) {
                    attachPanes(true, QLatin1String(p.name));
                    if (p.index == 7)
                        setBaseline();
                    const double gc = median(collections()) - none;
                    int items = 0;
                    std::function<void(QQuickItem *)> count = [&](QQuickItem *item) {
                        ++items;
                        for (QQuickItem *c : item->childItems())
                            count(c);
                    };
                    count(pane(p.name));
                    each << QStringLiteral("%1 +%2 ms (%3 items)")
                                .arg(QLatin1String(p.name))
                                .arg(gc, 0, 'f', 1)
                                .arg(items);
                    attachPanes(false);
                }
                qInfo("BENCH the same collection with the panes detached %.1f ms; each pane alone on the rows: %s", none,
                      qPrintable(each.join(QStringLiteral(", "))));
                attachPanes(true);
                setBaseline();
            }
            // A run that lands in the whole window: the rows go, the new ones
            // land, the grid, the status bar and the pane on screen follow.
            QueryExecutor &executor = m_app.services->queryExecutor();
            const auto landing = [&](const QString &on, const std::function<bool()> &paneDone) {
                settle();
                QSignalSpy finished(&executor, &QueryExecutor::executionFinished);
                const FrameGaps g = FrameGaps::record(*m_app.window, spinner.get(), [&] { call(m_ws, "_runQuery"); },
                                                      [&] { return finished.size() > 0 && !executor.running() && paneDone(); }, 120000);
                line(QStringLiteral("a run landing with %1 on screen").arg(on), rows, g, -1);
            };
            landing(QStringLiteral("the grid alone"), [] { return true; });
            for (const Pane &p : panes) {
                // BENCH_PANES=diffView,pivotView: those panes alone.
                const QByteArray only = qgetenv("BENCH_PANES");
                if (!only.isEmpty() && !only.split(',').contains(QByteArray(p.name)))
                    continue;
                QQuickItem *item = pane(p.name);
                const bool pooled = *p.kind != 0;
                // Every pane, the chart too, is done once its analysis has
                // landed. Asked in one compiled expression: a new expression
                // on each poll makes garbage, and the collections it brings
                // about (over 100 ms each in this window) would be charged to
                // the action.
                QQmlExpression working(qmlContext(item), item, QStringLiteral("_analysis.working"));
                const auto idle = [&] { return !working.evaluate().toBool(); };
                const auto alone = [&] {
                    if (!pooled)
                        return -1.0;
                    const QVariantList args = eval(item, QStringLiteral("_analysis.args")).toList();
                    const ResultModel::View view = model()->view();
                    QElapsedTimer t;
                    t.start();
                    QtConcurrent::run([&] { ResultModel(view, nullptr).analyse(QString::fromLatin1(p.kind), args); })
                        .waitForFinished();
                    return t.nsecsElapsed() / 1e6;
                };
                const double pure = alone();
                // The arguments read for the worker were made script values;
                // their garbage is the benchmark's, not the action's.
                m_app.engine->collectGarbage();
                settle();
                FrameGaps g = FrameGaps::record(*m_app.window, spinner.get(),
                                                [&] { m_ws->setProperty("_resultsPane", p.index); }, idle);
                line(QStringLiteral("switch to %1").arg(QLatin1String(p.name)), rows, g, pure);
                if (p.index != 7)
                    landing(QLatin1String(p.name), idle);
                // Many rows are filtered on the pool: the pane asks once
                // they land.
                g = FrameGaps::record(*m_app.window, spinner.get(), [&] { model()->setFilterText(QStringLiteral("7")); },
                                      [&] { return !model()->viewBusy() && idle(); });
                line(QStringLiteral("filter keystroke on %1").arg(QLatin1String(p.name)), rows, g, -1);
                model()->setFilterText(QString());
                QTRY_VERIFY_WITH_TIMEOUT(!model()->viewBusy() && idle(), 60000);
                settle();
                if (p.index == 2) {
                    const int y = eval(item, QStringLiteral("_yCol")).toInt();
                    g = FrameGaps::record(*m_app.window, spinner.get(),
                                          [&] { item->setProperty("_yCol", y == 3 ? 4 : 3); }, idle);
                    line(QStringLiteral("chart Y column change"), rows, g, -1);
                }
                if (p.index == 7) {
                    // "Set baseline" with the pane on screen, to the baseline
                    // held and compared; then a run with it set, to its diff.
                    const ResultModel::View view = model()->view();
                    QElapsedTimer t;
                    t.start();
                    QtConcurrent::run([&] { ResultModel(view, nullptr).snapshot(); }).waitForFinished();
                    const double snapshot = t.nsecsElapsed() / 1e6;
                    QQmlExpression holding(qmlContext(item), item, QStringLiteral("_analysis.holdTask.running"));
                    g = FrameGaps::record(*m_app.window, spinner.get(),
                                          [&] { QMetaObject::invokeMethod(App::findItem(item, QStringLiteral("diffBaseline")), "clicked"); },
                                          [&] { return !holding.evaluate().toBool() && idle(); });
                    line(QStringLiteral("\"Set baseline\""), rows, g, snapshot);
                    QueryExecutor &exec = m_app.services->queryExecutor();
                    QSignalSpy finished(&exec, &QueryExecutor::executionFinished);
                    g = FrameGaps::record(*m_app.window, spinner.get(), [&] { call(m_ws, "_runQuery"); },
                                          [&] { return finished.size() > 0 && !exec.running() && idle(); }, 120000);
                    line(QStringLiteral("a run with the baseline set"), rows, g, -1);
                    // The same run without a baseline, for what the baseline adds.
                    eval(item, QStringLiteral("baselineRequested(null)"));
                    settle();
                    finished.clear();
                    g = FrameGaps::record(*m_app.window, spinner.get(), [&] { call(m_ws, "_runQuery"); },
                                          [&] { return finished.size() > 0 && !exec.running() && idle(); }, 120000);
                    line(QStringLiteral("  the same run without a baseline"), rows, g, -1);
                    setBaseline();
                }
                if (p.index == 5) {
                    g = FrameGaps::record(*m_app.window, spinner.get(),
                                          [&] { eval(item, QStringLiteral("_rowCol = 7, _colCol = 2")); }, idle);
                    line(QStringLiteral("pivot columns change"), rows, g, alone());
                    eval(item, QStringLiteral("_rowCol = 1, _colCol = 2"));
                }
                settle();
                show(0);
            }
            attachPanes(false);
        }
    }
};

int main(int argc, char *argv[])
{
    TestEnv::prepare();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("vorla"));
    QCoreApplication::setApplicationName(QStringLiteral("vorla"));
    LibraryFonts::registerAll();
    BenchPanes bench;
    return QTest::qExec(&bench, argc, argv);
}
#include "bench_panes.moc"
